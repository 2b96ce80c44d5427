// Every screen of the game on the screen shapes people hold (20:9, 19.5:9,
// 16:9, 4:3 and a landscape desktop window), checked from the scene by
// LayoutCheck (tiles inside their areas, borders, texts and controls inside
// the portrait view, boards clear of the banner, no tap outside an area
// reaching a tile) and by a real tap just outside an area. One walk through
// the screens per shape; the built-in player plays.
#include <gtest/gtest.h>

#include <string>

#include "PlayTestScene.h"
#include "app/LayoutCheck.h"
#include "effects/LevelResultFastBeh.h"
#include "game/CameraFit.h"
#include "game/HelpPagesBeh.h"
#include "platform/HouseAds.h"
#include "platform/PortraitViewport.h"
#include "play/PauseScrBeh.h"
#include "tiles/TileBeh.h"
#include "ui/PlateBeh.h"
#include "ui/TextManager.h"

namespace inlay {
namespace {

using testing::BoardAreaKit;

using testing::GameKit;
using testing::TableKit;

struct Shape {
    int width, height;
};

std::string ShapeName(const ::testing::TestParamInfo<Shape>& info) {
    return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
}

class ScreenShapesTest : public testing::PlayTest, public ::testing::WithParamInterface<Shape> {
  protected:
    void SetUp() override {
        SetWindowSize(engine().screen, GetParam().width, GetParam().height);
        engine().SetAds(std::make_unique<HouseAds>(HouseAdsMode::House));
        refs = content::BuildGameScene({content::DefaultAssetDir()});
        game = scene().Get<GameBeh>(refs.game);
        table = scene().Get<TableBeh>(refs.table);
        host.RunFrames(11);
        ASSERT_EQ(game->GetState(), GameState::Menu);
        ASSERT_TRUE(log.Errors().empty()) << log.Errors().front();
    }

    ObjectRef Banner() {
        auto* house = dynamic_cast<HouseAds*>(engine().Ads());
        return house ? house->BannerObject() : ObjectRef{};
    }

    // Everything LayoutCheck looks at, on the current frame; in play also a
    // real tap just below the first area.
    void Check(const std::string& screen) {
        SCOPED_TRACE(screen);
        EXPECT_LE(engine().camera.Aspect(), kWidestPortraitAspect + 1e-3f) << "a portrait screen";
        const bool playing = game->GetState() == GameState::Level && table->GetState() == TableState::Playing;
        const LayoutReport report = CheckLayout(
            scene(), engine().camera, playing ? table->GetBoardAreas() : std::vector<ObjectRef>{}, Banner());
        EXPECT_GT(report.keptItems, 0);
        for (const std::string& fault : report.faults) ADD_FAILURE() << fault;
        if (!playing) return;
        EXPECT_GT(report.tileItems, 0);
        EXPECT_GT(report.probes, 0);
        ASSERT_TRUE(scene().IsAlive(Banner())) << "the banner is up";
        const ClipRect first = Area(0)->GetClipRect();
        const Vec3 below{(first.min.x + first.max.x) * 0.5f, first.min.y - 0.05f, 0.0f};
        if (scene().OverlapPoint(below.XY())) return;  // a control or another area is there
        TileBeh::ResetSelected();
        TileBeh::EnableSelectedGlow(false);
        Tap(below);
        host.RunFrames(2);
        EXPECT_TRUE(TileBeh::GetSelected().IsNull()) << "a tap just below the first area selected a tile";
    }

    void PlayLevelAndCheck(int level, float seconds) {
        PlayCatalogueLevel(level);
        ASSERT_TRUE(RunUntilTable(TableState::Playing, 10.0f));
        Autoplay* player = AddAutoplay(0.25f);
        RunFor(seconds);
        scene().Destroy(player->ref());
        Check("level " + std::to_string(level));
        table->StopPlaying();
    }

    void SetLanguage(GameLanguage lang) { GameConfig::textMng->SwitchLanguage(lang); }

    // The final screen's words and plate lie within the widest board's frame, 0.1 inside it, so
    // that none of them runs across its edges.
    void ExpectInsideTheWidestFrame(const std::string& suffix) {
        SCOPED_TRACE("the final screen" + suffix);
        constexpr float kInside = CameraFit::widestBoardHalfWidth - 0.1f;
        auto* screen = scene().Get<LevelResultFastBeh>(TableKit::ResultScreen(*table));
        ASSERT_NE(screen, nullptr);
        int glyphs = 0;
        for (ObjectRef ref : screen->objects) {
            if (scene().Get<PlateBeh>(ref)) {
                EXPECT_LE(PlateBeh::width / 2, kInside);
            }
            auto* text = scene().Get<Text2DBeh>(ref);
            if (!text) continue;
            std::vector<ObjectRef> drawn = text->GetGlyphs();
            drawn.insert(drawn.end(), text->GetOutlines().begin(), text->GetOutlines().end());
            for (ObjectRef g : drawn) {
                const GameObject* go = scene().Get(g);
                if (!go || !go->renderer || !go->renderer->sprite) continue;
                const float half = go->renderer->sprite->WorldSize().x * go->LossyScale().x / 2;
                EXPECT_LE(std::fabs(go->Position().x) + half, kInside) << text->GetShownText();
                ++glyphs;
            }
        }
        EXPECT_GT(glyphs, 20);
    }
};

TEST_P(ScreenShapesTest, EveryScreenFitsAndKeepsItsTilesInsideItsAreas) {
    RunFor(2.0f);  // the start-up fade has cleared and the banner is up
    Check("menu");

    // The menu asking before it quits, the settings with every switch on and off and their
    // language row, and every help page, in both languages.
    for (GameLanguage lang : {GameLanguage::English, GameLanguage::Russian}) {
        SetLanguage(lang);
        const std::string suffix = lang == GameLanguage::English ? "" : ", Russian";
        game->ClearButtons();
        game->SwitchToMenuState();
        engine().input.QueueBack();
        host.RunFrame();
        ASSERT_FALSE(engine().QuitRequested());
        Check("menu asking before it quits" + suffix);
        game->SettingsButton();
        RunFor(0.5f);
        Check("settings" + suffix);
        for (ButtonType type : {ButtonType::Sounds, ButtonType::Music, ButtonType::Vibration})
            game->PressButton(type);
        RunFor(0.2f);
        Check("settings with every switch off" + suffix);
        for (ButtonType type : {ButtonType::Sounds, ButtonType::Music, ButtonType::Vibration})
            game->PressButton(type);
        game->ExitSettingsButton();
        RunFor(0.5f);

        game->HelpButton();
        RunFor(0.5f);
        auto* pages = scene().Get<HelpPagesBeh>(GameKit::ScreenObjects(*game).front());
        ASSERT_NE(pages, nullptr);
        for (int page = 0; page < HelpPagesBeh::pageCount; ++page) {
            pages->ShowPage(page);
            host.RunFrame();
            Check("help page " + std::to_string(page + 1) + suffix);
        }
        game->PressButton(ButtonType::BackFromHelp);
        RunFor(0.5f);
    }

    GameConfig::openLevel = 40;
    for (GameLanguage lang : {GameLanguage::English, GameLanguage::Russian}) {
        SetLanguage(lang);
        game->OnPressPlay();
        RunFor(0.5f);
        ASSERT_EQ(game->GetState(), GameState::LevelsMap);
        Check(lang == GameLanguage::English ? "level select" : "level select, Russian");
        game->ClearButtons();
        scene().Destroy(game->GetLevelsScreen());
        game->SwitchToMenuState();
    }
    SetLanguage(GameLanguage::English);

    // Level 4 at frame 200 pushes a refill into its static area; 22 sinks two springs.
    for (auto [level, seconds] : {std::pair{1, 3.0f}, {3, 3.0f}, {4, 3.3f}, {22, 8.0f}, {38, 8.0f}}) {
        SCOPED_TRACE(level);
        PlayLevelAndCheck(level, seconds);
    }

    {
        SCOPED_TRACE("endless");
        game->PlayInfiniteLevel();
        ASSERT_TRUE(RunUntilTable(TableState::Playing, 10.0f));
        Autoplay* player = AddAutoplay(0.25f, true);
        RunFor(60.0f);
        scene().Destroy(player->ref());
        ASSERT_EQ(table->GetState(), TableState::Playing);
        Check("endless after a minute");
        table->StopPlaying();
    }

    // The pause screen and every result screen with their buttons, in both languages.
    for (GameLanguage lang : {GameLanguage::English, GameLanguage::Russian}) {
        SetLanguage(lang);
        const std::string suffix = lang == GameLanguage::English ? "" : ", Russian";
        for (int level : {5, 0}) {
            SCOPED_TRACE(level == 0 ? "endless" : "level 5");
            if (level == 0) {
                game->PlayInfiniteLevel();
            } else {
                PlayCatalogueLevel(level);
            }
            ASSERT_TRUE(RunUntilTable(TableState::Playing, 10.0f));
            table->PressButton(ButtonType::Pause);
            RunFor(0.5f);
            ASSERT_EQ(table->GetState(), TableState::Pause);
            Check("pause" + suffix);
            scene().Get<PauseScrBeh>(TableKit::PauseScreen(*table))->PressButton(ButtonType::Play);
            RunFor(0.5f);
            ASSERT_EQ(table->GetState(), TableState::Playing);
            BoardAreaKit::SetFailed(*Area(0));
            ASSERT_TRUE(RunUntilTable(TableState::ResultScreen, 10.0f));
            RunFor(1.0f);
            Check((level == 0 ? "endless result" : "lost") + suffix);
            table->StopPlaying();
        }
        // Won levels, the last one with its own words: a small board each, played out.
        for (int level : {5, GameConfig::maxLevel}) {
            PlayOwnLevel({PuzzleArea({-1.0f, -1.0f}, 3, 2)}, level);
            ASSERT_TRUE(RunUntilTable(TableState::Playing, 10.0f));
            PlayToResult(60.0f);
            RunFor(1.0f);
            const bool last = level == GameConfig::maxLevel;
            Check((last ? "won the last level" : "won") + suffix);
            if (last) ExpectInsideTheWidestFrame(suffix);
            table->StopPlaying();
        }
    }
}

// The shapes people hold: 16:9, 19.5:9, 20:9, 20:9 at a lower resolution,
// a 4:3 tablet, a full-HD phone, and a landscape desktop window.
INSTANTIATE_TEST_SUITE_P(Shapes, ScreenShapesTest,
                         ::testing::Values(Shape{540, 960}, Shape{540, 1170}, Shape{540, 1200},
                                           Shape{360, 800}, Shape{768, 1024}, Shape{1080, 1920},
                                           Shape{960, 540}),
                         ShapeName);

}  // namespace
}  // namespace inlay
