/*
 * Sets up a run's global state, builds the scene and pauses play when the game leaves the
 * foreground. Build keeps the scene's references in the object it returns, and the pausing methods
 * look the table up through them on each call. When the table is still starting, OnFocusLost only
 * leaves a flag, which later Update calls turn into a pause or drop.
 */
#include "app/ProgramScene.h"

#include "app/Autoplay.h"
#include "app/StartPointBeh.h"
#include "game/GameConfig.h"
#include "platform/Engine.h"
#include "platform/HouseAds.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Trace.h"
#include "play/TableBeh.h"

namespace inlay {

std::unique_ptr<AdsSdk> ProgramScene::AdsFor(AdsChoice choice) {
    switch (choice) {
        case AdsChoice::House:
            return std::make_unique<HouseAds>(HouseAdsMode::House);
        case AdsChoice::Fail:
            return std::make_unique<HouseAds>(HouseAdsMode::Fail);
        case AdsChoice::None:
            break;
    }
    return nullptr;
}

void ProgramScene::BeginRun(const CommandLine& cl) {
    Configure(cl);
    Random::Seed(cl.seed);
    Trace::Enable(cl.trace);
    Log::AddSink([](LogLevel level, const std::string& msg) {
        Trace::Event(level == LogLevel::Error ? "error" : "info", {{"msg", msg}});
    });
    Trace::Event("seed", {{"value", std::to_string(cl.seed)}});
}

void ProgramScene::Configure(const CommandLine& cl) {
    // The reset comes first so that it cannot undo the two settings made below.
    GameConfig::ResetToDefaults();
    GameConfig::inDebug = cl.debug;
    GameConfig::dailyDateGiven = cl.dailyDate;
}

ProgramScene ProgramScene::Build(const CommandLine& cl, const content::ContentOptions& content) {
    ProgramScene program;
    program.refs = content::BuildGameScene(content);

    Scene& scene = Engine::Get().scene;
    if (cl.start != StartKind::Menu) {
        program.startPoint = scene.CreateObject("StartPoint");
        auto* start = scene.Get(program.startPoint)->AddComponent<StartPointBeh>();
        start->game = program.refs.game;
        start->start = cl.start;
        start->level = cl.startLevel;
    }
    if (cl.autoplay) {
        Autoplay* player = Autoplay::AddTo(program.refs, cl.autoplayInterval);
        program.player = player->ref();
        player->endless = cl.start == StartKind::Endless;
        player->daily = cl.start == StartKind::Daily;
        player->announceTaps = cl.announceTaps;
        // Asking for keys to be announced also makes the player use them.
        player->useKeys = cl.keys || cl.announceKeys;
        player->announceKeys = cl.announceKeys;
    }
    return program;
}

bool ProgramScene::PauseLevelInPlay() const {
    auto* table = Engine::Get().scene.Get<TableBeh>(refs.table);
    if (!table || table->GetState() != TableState::Playing) return false;
    table->PressButton(ButtonType::Pause);
    // Read back after the press, so true means the table really paused.
    return table->GetState() == TableState::Pause;
}

void ProgramScene::OnFocusLost() {
    if (PauseLevelInPlay()) return;
    auto* table = Engine::Get().scene.Get<TableBeh>(refs.table);
    // Assigned either way, so a wait left from an earlier loss of focus ends here unless the table
    // is starting.
    pauseWhenInPlay_ = table && table->GetState() == TableState::Starting;
}

void ProgramScene::Update(bool stillAway) {
    if (!pauseWhenInPlay_) return;
    if (!stillAway) {
        pauseWhenInPlay_ = false;
        return;
    }
    auto* table = Engine::Get().scene.Get<TableBeh>(refs.table);
    // The wait lasts only through Starting. Over frames of Starting, Starting, Playing, the first
    // two keep the flag; the third clears it and pauses once.
    if (!table || table->GetState() != TableState::Starting) pauseWhenInPlay_ = false;
    if (table && table->GetState() == TableState::Playing) PauseLevelInPlay();
}

}  // namespace inlay
