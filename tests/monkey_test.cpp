// A monkey plays the whole game: random taps anywhere and on whatever can be
// hit (tiles, buttons, sliders, menu controls), drags, back keys, lost focus
// and idle stretches, across every screen, with adverts that show, fail or
// are missing. When it quits from the menu the program is started again on
// the same preference file. After every frame:
//   - every state value lies in its enumeration;
//   - the rules' statistics equal the tiles on the boards, pool by pool and
//     shape by shape, and every board lists only its own live tiles, once;
//   - no object is orphaned: a menu-side screen that has settled (no fade
//     running, no advert up) holds exactly the objects it held the first
//     time it settled in this run, apart from the run-wide glow and advert
//     objects; a hidden part of it (a switched-off panel) holds what it held
//     the first time it was hidden from the same screen; the live count
//     stays under a ceiling;
//   - nothing is logged as an error.
// Seeded and deterministic. CTest runs 60 000 frames (also under the
// sanitizers in CI), and CI runs three more seeds; another seed is
//   INLAY_MONKEY_SEED=N build/inlay_tests --gtest_filter='Monkey*'
// and the long run is
//   INLAY_MONKEY_FRAMES=1000000 build/inlay_tests --gtest_filter='Monkey*'
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <unordered_set>
#include <vector>

#include "StateKit.h"
#include "board/BoardAreaBeh.h"
#include "board/BoardAreaScheme.h"
#include "board/TilesMoveChain.h"
#include "config/LevelRecords.h"
#include "content/GameScene.h"
#include "game/AdsGoogleBeh.h"
#include "game/GameBeh.h"
#include "game/GameConfig.h"
#include "game/HelpPagesBeh.h"
#include "game/MenuPanelBeh.h"
#include "levels/GameLevel.h"
#include "platform/HouseAds.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/PreferenceKeys.h"
#include "platform/Preferences.h"
#include "platform/Random.h"
#include "platform/headless/HeadlessHost.h"
#include "play/TableBeh.h"
#include "tiles/DestroyManager.h"
#include "tiles/GameRules.h"
#include "tiles/TileBeh.h"
#include "ui/SoundMngrBeh.h"
#include "ui/TextManager.h"

namespace inlay {
namespace {

using testing::GameKit;

constexpr long kDefaultFrames = 60000;
constexpr uint64_t kSeed = 20240611;
// Far above any screen of the game (a level holds a few hundred objects).
constexpr size_t kObjectCeiling = 4000;
// Seconds a menu-side screen must have been up before its objects are counted,
// and frames (at 60 a second) of a look around that lets it settle.
constexpr float kSettleTime = 1.0f;
constexpr int kSettleFrames = 70;
// Game seconds in a level after which the monkey presses back more often.
constexpr float kRestlessAfter = 60.0f;

uint64_t MonkeySeed() {
    const char* env = std::getenv("INLAY_MONKEY_SEED");
    return env && *env ? std::strtoull(env, nullptr, 10) : kSeed;
}

long MonkeyFrames() {
    const char* env = std::getenv("INLAY_MONKEY_FRAMES");
    const long frames = env ? std::atol(env) : 0;
    return frames > 0 ? frames : kDefaultFrames;
}

// A menu-side screen: state, open level, best score, language, help page (on the settings,
// whether the list of languages shows), the settings' two levels and three switches, the
// menu's question before quitting, and the records the menu and the statistics page show.
using ScreenKey = std::array<int, 12>;
// A part of a screen: the screen itself (""), or the objects under a hidden
// object of this name with the screen it was hidden from.
using PartKey = std::pair<std::string, ScreenKey>;
using NameCounts = std::map<std::string, int>;

template <class E>
bool InRange(E value, E first, E last) {
    return static_cast<int>(value) >= static_cast<int>(first) &&
           static_cast<int>(value) <= static_cast<int>(last);
}

// One run of the program, from start-up until the monkey quits from the menu.
struct Session {
    std::unique_ptr<HeadlessHost> host;
    content::GameSceneRefs refs;
    GameBeh* game = nullptr;
    TableBeh* table = nullptr;

    Scene& scene() { return host->engine().scene; }
};

class Monkey : public ::testing::Test {
  protected:
    Monkey() : seed(MonkeySeed()), rng(seed) {
        Log::SetEchoToStderr(false);
        prefsPath =
            std::filesystem::temp_directory_path() / ("inlay_monkey_" + std::to_string(::getpid()) + ".txt");
        std::filesystem::remove(prefsPath);
        logSink = Log::AddSink([this](LogLevel level, const std::string& msg) {
            if (level == LogLevel::Error) errors.insert(msg);
        });
    }
    ~Monkey() override {
        EndSession();
        Log::RemoveSink(logSink);
        Log::SetEchoToStderr(true);
        std::filesystem::remove(prefsPath);
    }

    // ---- sessions

    void StartSession() {
        ++sessions;
        // A player who has come some way: any level may be open.
        {
            std::ofstream prefs(prefsPath);
            prefs << "inlay-preferences 1\ncamp1openlevel=" << Pick(1, 40) << "\n";
        }
        GameConfig::ResetToDefaults();
        Random::Seed(seed + static_cast<uint64_t>(sessions));
        s.host = std::make_unique<HeadlessHost>();
        Engine& engine = s.host->engine();
        engine.SetPrefs(std::make_unique<FilePreferenceStore>(prefsPath.string()));
        switch (sessions % 3) {
            case 0:
                engine.SetAds(nullptr);
                break;
            case 1:
                engine.SetAds(std::make_unique<HouseAds>(HouseAdsMode::House));
                break;
            default:
                engine.SetAds(std::make_unique<HouseAds>(HouseAdsMode::Fail));
                break;
        }
        s.refs = content::BuildGameScene({});
        s.game = s.scene().Get<GameBeh>(s.refs.game);
        s.table = s.scene().Get<TableBeh>(s.refs.table);
        settledParts.clear();
        hiddenSince.clear();
        lastKey = {};
        stateSince = screenSince = 0.0f;
        lastState = actedIn = GameState::Starting;
        heldTouch = false;
        idleFrames = 0;
    }

    void EndSession() {
        if (!s.host) return;
        s.scene().DestroyAll();
        s.host.reset();
        GameConfig::ResetToDefaults();
    }

    // ---- the monkey's hands

    int Pick(int min, int maxInclusive) { return std::uniform_int_distribution<int>(min, maxInclusive)(rng); }
    float Uniform(float min, float max) { return std::uniform_real_distribution<float>(min, max)(rng); }

    Vec2 RandomScreenPoint() {
        const Camera& cam = s.host->engine().camera;
        return {Uniform(0.0f, static_cast<float>(cam.PixelWidth())),
                Uniform(0.0f, static_cast<float>(cam.PixelHeight()))};
    }

    // Somewhere a tap does something: an object with an enabled collider, or
    // a menu control while the panel is up.
    Vec2 RandomTarget() {
        Engine& engine = s.host->engine();
        std::vector<Vec3> targets;
        for (ObjectRef ref : s.scene().LiveObjects()) {
            GameObject* go = s.scene().Get(ref);
            if (go->collider && go->collider->enabled && go->ActiveInHierarchy())
                targets.push_back(go->Position());
        }
        if (auto* panel = s.scene().Get<MenuPanelBeh>(s.refs.menuPanel); panel && panel->IsShown()) {
            // Now and then the monkey goes where it has not yet looked around.
            if (const auto unseen = UnsettledControl(); unseen && Pick(0, 1) == 0)
                return engine.camera.WorldToScreenPoint(panel->GetControlPosition(*unseen));
            for (MenuControl c :
                 {MenuControl::Play, MenuControl::Endless, MenuControl::Daily, MenuControl::Settings,
                  MenuControl::Help, MenuControl::Exit, MenuControl::Statistics}) {
                targets.push_back(panel->GetControlPosition(c));
            }
        }
        if (targets.empty()) return RandomScreenPoint();
        const Vec3 at = targets[static_cast<size_t>(Pick(0, static_cast<int>(targets.size()) - 1))];
        return engine.camera.WorldToScreenPoint(at);
    }

    // The menu control that leads to a menu-side screen never seen settled, if any.
    std::optional<MenuControl> UnsettledControl() {
        const std::pair<GameState, MenuControl> ways[] = {{GameState::Settings, MenuControl::Settings},
                                                          {GameState::Help, MenuControl::Help},
                                                          {GameState::LevelsMap, MenuControl::Play},
                                                          {GameState::Statistics, MenuControl::Statistics}};
        for (const auto& [screen, control] : ways) {
            if (!settledScreens.count(static_cast<int>(screen))) return control;
        }
        return std::nullopt;
    }

    void Act() {
        Input& input = s.host->engine().input;
        // Half the time a new menu-side screen is read before anything is
        // tapped, and always one never seen settled yet.
        const GameState screen = s.game->GetState();
        if (screen != actedIn) {
            actedIn = screen;
            const bool unseen = !settledScreens.count(static_cast<int>(screen));
            if (screen != GameState::Level && screen != GameState::Starting && (unseen || Pick(0, 1) == 0))
                idleFrames = std::max(idleFrames, Pick(kSettleFrames, 150));
        }
        if (idleFrames > 0) {
            --idleFrames;
            return;
        }
        if (heldTouch) {  // a drag under way
            dragAt = {dragAt.x + Uniform(-40.0f, 40.0f), dragAt.y + Uniform(-10.0f, 10.0f)};
            input.QueueMouseMove(dragAt);
            if (Pick(0, 9) == 0) {
                input.QueueMouseUp(dragAt);
                heldTouch = false;
            }
            return;
        }
        // About five taps a second; after a long stay in a level the monkey
        // grows restless and presses back more often.
        const bool inLevel = s.game->GetState() == GameState::Level;
        const bool restless = inLevel && s.host->engine().time.time - stateSince > kRestlessAfter;
        const int roll = Pick(0, 999);
        if (roll < 30) {
            const Vec2 p = RandomScreenPoint();
            input.QueueMouseDown(p);
            input.QueueMouseUp(p);
        } else if (roll < 80) {
            const Vec2 p = RandomTarget();
            input.QueueMouseDown(p);
            input.QueueMouseUp(p);
        } else if (roll < (restless ? 100 : 86)) {
            input.QueueBack();
        } else if (roll < 110) {
            // The player looks away for a moment, or in a level now and then
            // long enough for a spring to overflow.
            idleFrames = inLevel && Pick(0, 5) == 0 ? Pick(1200, 6000) : Pick(1, 300);
        } else if (roll < 118) {
            dragAt = RandomTarget();
            input.QueueMouseDown(dragAt);
            heldTouch = true;
        } else if (roll < 121) {
            // Two fingers at once.
            input.QueueTouchDown(0, RandomTarget());
            input.QueueTouchDown(1, RandomTarget());
            input.QueueTouchUp(0, RandomScreenPoint());
            input.QueueTouchUp(1, RandomScreenPoint());
        } else if (roll < 124) {
            input.QueueCancelAll();  // the game loses focus
            heldTouch = false;
        }
    }

    // ---- invariants

    void CheckStates() {
        ASSERT_TRUE(InRange(s.game->GetState(), GameState::Starting, GameState::Statistics))
            << static_cast<int>(s.game->GetState());
        ASSERT_TRUE(InRange(s.table->GetState(), TableState::NotActive, TableState::Pause))
            << static_cast<int>(s.table->GetState());
        ASSERT_TRUE(InRange(s.table->GetLevelResult(), LevelResult::Exited, LevelResult::FailedRestart));
        for (ObjectRef a : s.table->GetBoardAreas()) {
            auto* area = s.scene().Get<BoardAreaBeh>(a);
            if (!area) continue;
            ASSERT_TRUE(InRange(area->GetState(), BoardAreaState::NotCreated, BoardAreaState::Done))
                << static_cast<int>(area->GetState());
            auto checkTile = [&](ObjectRef t) {
                if (auto* tile = s.scene().Get<TileBeh>(t)) {
                    ASSERT_TRUE(InRange(tile->GetState(), TileState::NotActive, TileState::Done))
                        << static_cast<int>(tile->GetState());
                }
            };
            for (ObjectRef t : area->GetTiles()) checkTile(t);
            for (const auto& chain : area->GetChains()) {
                for (ObjectRef t : chain->GetTiles()) checkTile(t);
                for (ObjectRef t : chain->GetRefillTiles()) checkTile(t);
            }
            for (ObjectRef t : area->GetDestroyer().GetDestTiles()) checkTile(t);
        }
    }

    // Counts per statistics pool: tiles, and holes / parts of every shape.
    struct PoolCount {
        int holes = 0;
        int parts = 0;
        std::map<int, std::pair<int, int>> shapes;  // area index -> (holes, parts)
    };

    void CheckStatistics() {
        if (s.table->GetBoardAreas().empty() || !GameConfig::level) return;
        const std::shared_ptr<GameRules>& rules = GameConfig::level->GetRules();
        if (!rules) return;
        std::map<int, PoolCount> counted;
        for (ObjectRef a : s.table->GetBoardAreas()) {
            auto* area = s.scene().Get<BoardAreaBeh>(a);
            ASSERT_NE(area, nullptr) << "the table lists a board area that is gone";
            if (!area->GetScheme()) continue;
            PoolCount& pool = counted[area->GetScheme()->GetPool()];
            std::unordered_set<ObjectRef> seen;
            for (ObjectRef t : area->GetTiles()) {
                auto* tile = s.scene().Get<TileBeh>(t);
                ASSERT_NE(tile, nullptr) << "a board lists a tile that is gone";
                ASSERT_TRUE(seen.insert(t).second) << "a board lists a tile twice";
                ASSERT_EQ(tile->GetBoardArea(), a) << "a board lists another board's tile";
                (tile->IsHole() ? pool.holes : pool.parts) += 1;
                // A tile whose removal has started counts the parts it had
                // then; a place still waiting for its gems counts them as
                // figures' parts, which they were.
                std::vector<int> own, opposite;
                if (tile->GetState() == TileState::Removing || tile->GetState() == TileState::Done) {
                    own = tile->GetLostParts();
                    opposite = tile->GetLostOpParts();
                } else {
                    tile->CollectParts(own, opposite);
                }
                for (int shape : own)
                    (tile->IsHole() ? pool.shapes[shape].first : pool.shapes[shape].second) += 1;
                for (int shape : opposite)
                    (tile->IsHole() ? pool.shapes[shape].second : pool.shapes[shape].first) += 1;
            }
        }
        for (const auto& [index, pool] : counted) {
            ASSERT_EQ(rules->GetStats().GetHoles(index), pool.holes) << "place tiles of pool " << index;
            ASSERT_EQ(rules->GetStats().GetParts(index), pool.parts) << "figure tiles of pool " << index;
            for (int shape = 0; shape < rules->Count(); ++shape) {
                const RulesArea* area = rules->GetArea(shape);
                const auto found = pool.shapes.find(shape);
                const std::pair<int, int> expected =
                    found == pool.shapes.end() ? std::pair{0, 0} : found->second;
                ASSERT_EQ(area->GetStats().GetHoles(index), expected.first) << "holes of shape " << shape;
                ASSERT_EQ(area->GetStats().GetParts(index), expected.second) << "parts of shape " << shape;
            }
        }
    }

    // What a menu-side screen shows depends on the state, the open level,
    // the best score (its digits are shown), the language, on the help
    // screen the page, on the settings the volumes (their digits are shown)
    // and the switches (an "OFF" instead), and on the menu whether it asks
    // before quitting; the menu and the statistics page show stored records (stars,
    // the day's best, counters), so their digits count too.
    ScreenKey CurrentScreenKey() {
        const GameState state = s.game->GetState();
        const int language = GameConfig::textMng ? static_cast<int>(GameConfig::textMng->GetLanguage()) : -1;
        int page = -1;
        if (state == GameState::Help) {
            for (ObjectRef b : GameKit::ScreenObjects(*s.game)) {
                if (auto* pages = s.scene().Get<HelpPagesBeh>(b)) page = pages->GetPage();
            }
        }
        if (state == GameState::Settings) page = GameKit::LanguageListShown(*s.game) ? 1 : 0;
        const auto* sound = s.scene().Get<SoundMngrBeh>(s.refs.sound);
        auto percent = [](float volume) { return static_cast<int>(std::lround(volume * 100.0f)); };
        return {static_cast<int>(state),
                GameConfig::openLevel,
                GameConfig::bestScore,
                language,
                page,
                sound ? percent(sound->GetSoundVolume()) : -1,
                sound ? percent(sound->GetMusicVolume()) : -1,
                GameConfig::enableSound,
                GameConfig::enableMusic,
                GameConfig::enableVibration,
                GameKit::Quitting(*s.game).IsAsking(),
                state == GameState::Menu || state == GameState::Statistics ? RecordsShown() : 0};
    }

    int RecordsShown() const {
        const PreferenceStore& prefs = s.host->engine().Prefs();
        unsigned hash = 17;
        for (const char* key : {PrefKeys::kDailyBest, PrefKeys::kDailyStreak, PrefKeys::kGamesTotal,
                                PrefKeys::kTilesCompleted, PrefKeys::kPlaySeconds})
            hash = hash * 31 + static_cast<unsigned>(prefs.GetInt(key, 0));
        return static_cast<int>(hash * 31 + static_cast<unsigned>(TotalStars(prefs)));
    }

    // The top-most switched-off object above (or at) an object, null when it is shown.
    ObjectRef HiddenRoot(ObjectRef ref) {
        ObjectRef root;
        for (GameObject* go = s.scene().Get(ref); go; go = s.scene().Get(go->Parent())) {
            if (!go->ActiveSelf()) root = go->ref();
        }
        return root;
    }

    // A hidden object keeps what it held when it was last shown: each hidden
    // root is known by the screen it was hidden from. Roots are looked for
    // when the screen changes (what the change hid was hidden from the screen
    // before) and on every frame that counts objects (from this screen).
    void TrackHiddenRoots(const std::vector<ObjectRef>& live, const ScreenKey& from) {
        std::unordered_map<ObjectRef, ScreenKey> now;
        for (ObjectRef ref : live) {
            if (s.scene().Get(ref)->ActiveSelf() || HiddenRoot(ref) != ref) continue;
            const auto was = hiddenSince.find(ref);
            now.emplace(ref, was == hiddenSince.end() ? from : was->second);
        }
        hiddenSince = std::move(now);
    }

    // A menu-side screen that has settled holds the objects it held the first
    // time it settled; so does each hidden part of it (a panel switched off)
    // for the screen it was hidden from. The run-wide objects are not counted.
    void CheckObjects() {
        const size_t liveCount = s.scene().LiveObjectCount();
        peakObjects = std::max(peakObjects, liveCount);
        ASSERT_LE(liveCount, kObjectCeiling) << "live objects grow without bound";

        const GameState state = s.game->GetState();
        const ScreenKey key = CurrentScreenKey();
        const float now = s.host->engine().time.time;
        if (state != lastState) {
            lastState = state;
            stateSince = now;
        }
        if (key != lastKey) {
            screenSince = now;
            TrackHiddenRoots(s.scene().LiveObjects(), lastKey);
            lastKey = key;
        }
        if (state == GameState::Starting || state == GameState::Level) return;
        if (now - screenSince < kSettleTime || s.scene().IsAlive(GameKit::FadeScreen(*s.game))) return;
        if (const AdsSdk* ads = s.host->engine().Ads(); ads && ads->IsShowingFullScreen()) return;

        const std::vector<ObjectRef> live = s.scene().LiveObjects();
        TrackHiddenRoots(live, key);
        const std::unordered_set<ObjectRef> runWide = RunWideObjects();
        std::unordered_map<ObjectRef, size_t> byRoot;  // the null root: shown objects
        for (ObjectRef ref : live) {
            if (!runWide.count(ref)) ++byRoot[HiddenRoot(ref)];
        }
        std::map<PartKey, size_t> parts;
        for (const auto& [root, count] : byRoot) parts[PartOf(root, key)] += count;
        for (const auto& [part, count] : parts) {
            const auto [first, isFirst] = settledParts.emplace(part, Settled{count, {}});
            if (isFirst) {
                first->second.names = NamesIn(part, key, runWide);
                if (part.first.empty()) ++settledScreens[static_cast<int>(state)];
            }
            ASSERT_EQ(count, first->second.count)
                << "objects on the settled " << GameStateName(state) << " screen"
                << (part.first.empty() ? "" : " hidden under " + part.first)
                << " differ from its first visit: "
                << Difference(first->second.names, NamesIn(part, key, runWide));
        }
    }

    PartKey PartOf(ObjectRef ref, const ScreenKey& screen) {
        const ObjectRef hidden = HiddenRoot(ref);
        return hidden ? PartKey{s.scene().Get(hidden)->name, hiddenSince.at(hidden)} : PartKey{"", screen};
    }

    // The objects of one part by name, for the message when they differ.
    NameCounts NamesIn(const PartKey& part, const ScreenKey& screen,
                       const std::unordered_set<ObjectRef>& skip) {
        NameCounts names;
        for (ObjectRef ref : s.scene().LiveObjects()) {
            if (!skip.count(ref) && PartOf(ref, screen) == part) ++names[s.scene().Get(ref)->name];
        }
        return names;
    }

    // Objects that come and go with the run rather than with a screen: the
    // selection glow, made with the first level's tiles, and the adverts
    // (the house banner once loaded, with its words, a banner's error text once it failed).
    std::unordered_set<ObjectRef> RunWideObjects() {
        std::unordered_set<ObjectRef> refs;
        std::function<void(ObjectRef, bool)> addWithChildren = [&](ObjectRef ref, bool withSelf) {
            GameObject* go = s.scene().Get(ref);
            if (!go) return;
            if (withSelf) refs.insert(ref);
            for (ObjectRef child : go->Children()) addWithChildren(child, true);
        };
        if (s.scene().IsAlive(TileBeh::GetSelectedGlow())) refs.insert(TileBeh::GetSelectedGlow());
        if (auto* house = dynamic_cast<HouseAds*>(s.host->engine().Ads())) {
            addWithChildren(house->BannerObject(), true);
            if (s.scene().IsAlive(house->CardObject())) refs.insert(house->CardObject());
        }
        if (auto* ads = s.scene().Get<AdsGoogleBeh>(s.refs.ads)) addWithChildren(ads->txtError, false);
        return refs;
    }

    static std::string Difference(const NameCounts& before, NameCounts now) {
        for (const auto& [name, n] : before) now[name] -= n;
        std::string out;
        for (const auto& [name, n] : now) {
            if (n != 0) out += name + (n > 0 ? " +" : " ") + std::to_string(n) + " ";
        }
        return out;
    }

    uint64_t seed;
    std::mt19937_64 rng;
    std::filesystem::path prefsPath;
    int logSink = 0;
    std::set<std::string> errors;

    Session s;
    int sessions = 0;
    struct Settled {
        size_t count = 0;
        NameCounts names;  // for the message when they differ
    };
    std::map<PartKey, Settled> settledParts;
    std::unordered_map<ObjectRef, ScreenKey> hiddenSince;
    std::map<int, int> settledScreens;
    GameState lastState = GameState::Starting;
    ScreenKey lastKey{};
    float screenSince = 0.0f;
    GameState actedIn = GameState::Starting;
    float stateSince = 0.0f;
    bool heldTouch = false;
    Vec2 dragAt;
    int idleFrames = 0;
    size_t peakObjects = 0;
};

TEST_F(Monkey, RandomPlayKeepsEveryInvariant) {
    const long frames = MonkeyFrames();
    std::map<int, long> framesInState, framesInTable;
    StartSession();
    for (long f = 0; f < frames; ++f) {
        if (s.host->engine().QuitRequested()) {
            EndSession();
            StartSession();
        }
        Act();
        s.host->RunFrame();
        ++framesInState[static_cast<int>(s.game->GetState())];
        ++framesInTable[static_cast<int>(s.table->GetState())];
        ASSERT_NO_FATAL_FAILURE(CheckStates()) << "frame " << f;
        ASSERT_NO_FATAL_FAILURE(CheckStatistics()) << "frame " << f;
        ASSERT_NO_FATAL_FAILURE(CheckObjects()) << "frame " << f;
        ASSERT_TRUE(errors.empty()) << "frame " << f << ": " << *errors.begin();
    }

    std::ostringstream seen;
    for (const auto& [state, n] : framesInState)
        seen << GameStateName(static_cast<GameState>(state)) << "=" << n << " ";
    for (const auto& [state, n] : framesInTable)
        seen << TableStateName(static_cast<TableState>(state)) << "=" << n << " ";
    std::printf("[monkey] seed %llu, %ld frames, %d runs, peak %zu objects; %s\n",
                static_cast<unsigned long long>(seed), frames, sessions, peakObjects, seen.str().c_str());
    // The monkey reaches every screen, a level in play, its pause screen and a result screen.
    for (GameState state : {GameState::Menu, GameState::Settings, GameState::Help, GameState::LevelsMap,
                            GameState::Statistics, GameState::Level}) {
        EXPECT_GT(framesInState[static_cast<int>(state)], 0) << GameStateName(state);
    }
    for (TableState state : {TableState::Playing, TableState::Pause, TableState::ResultScreen})
        EXPECT_GT(framesInTable[static_cast<int>(state)], 0) << TableStateName(state);
    for (GameState state :
         {GameState::Menu, GameState::Settings, GameState::Help, GameState::LevelsMap, GameState::Statistics})
        EXPECT_GT(settledScreens[static_cast<int>(state)], 0) << "never settled: " << GameStateName(state);
}

}  // namespace
}  // namespace inlay
