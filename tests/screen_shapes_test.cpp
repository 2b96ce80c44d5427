// Every screen of the game on the screen shapes people hold (20:9, 19.5:9,
// 16:9, 4:3 tablets, landscape tablets and desktop windows), checked from the
// layout report: what LayoutCheck finds (tiles inside their areas, borders,
// texts and controls inside the portrait view, boards clear of the banner, no
// tap outside an area reaching a tile), controls and cells big enough for a
// finger, the labels over a level clear of its boards, and the largest board
// filling the screen; and by a real tap just outside an area. One walk
// through the screens per shape; the built-in player plays.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "PlayTestScene.h"
#include "ShellRun.h"
#include "app/CommandLine.h"
#include "app/LayoutReport.h"
#include "app/ProgramScene.h"
#include "effects/LevelResultFastBeh.h"
#include "game/HelpPagesBeh.h"
#include "platform/HouseAds.h"
#include "platform/PortraitViewport.h"
#include "play/CameraFit.h"
#include "play/PauseScrBeh.h"
#include "tiles/TileBeh.h"
#include "ui/PlateBeh.h"
#include "ui/Text2DBeh.h"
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

class ProgramLayoutTest : public testing::PlayTest {};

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

    bool Landscape() const { return GetParam().width > GetParam().height; }

    // Everything the layout report tells of the current frame; in play also a
    // real tap just below the first area.
    LayoutReport Check(const std::string& screen) {
        SCOPED_TRACE(screen);
        if (Landscape()) {
            EXPECT_EQ(engine().screen.width, GetParam().width)
                << "a landscape window is all the game's screen";
        } else {
            EXPECT_LE(engine().camera.Aspect(), kWidestPortraitAspect + 1e-3f) << "a portrait screen";
        }
        const LayoutReport report = ReportLayout(refs);
        EXPECT_GT(report.check.keptItems, 0);
        for (const std::string& fault : report.check.faults) ADD_FAILURE() << fault;
        ExpectFingerSized(report);
        if (report.areas.empty()) return report;
        EXPECT_GT(report.check.tileItems, 0);
        EXPECT_GT(report.check.probes, 0);
        EXPECT_TRUE(report.banner.has_value()) << "the banner is up";
        const ClipRect first = Area(0)->GetClipRect();
        const Vec3 below{(first.min.x + first.max.x) * 0.5f, first.min.y - 0.05f, 0.0f};
        if (scene().OverlapPoint(below.XY())) return report;  // a control or another area is there
        TileBeh::ResetSelected();
        TileBeh::EnableSelectedGlow(false);
        Tap(below);
        host.RunFrames(2);
        EXPECT_TRUE(TileBeh::GetSelected().IsNull()) << "a tap just below the first area selected a tile";
        return report;
    }

    // Every control at least 44 pixels each way, and every cell at least 44
    // (56 on an upright tablet, 600 pixels across or more; 48 in a landscape
    // window). The headless screen's pixels are CSS pixels.
    void ExpectFingerSized(const LayoutReport& report) const {
        float minCell = std::min(report.viewWidth, report.viewHeight) >= 600.0f ? 56.0f : 44.0f;
        if (Landscape()) minCell = 48.0f;
        for (const LayoutReport::Area& area : report.areas) EXPECT_GE(area.cell, minCell);
        for (const LayoutReport::Button& b : report.buttons) {
            EXPECT_GE(std::min(b.rect.w, b.rect.h), 44.0f)
                << b.kind << " at (" << b.rect.x << ", " << b.rect.y << ") is " << b.rect.w << " x "
                << b.rect.h;
        }
    }

  public:
    // The labels over a level and its pause button keep clear of each other
    // and of the boards. The speed bonus is a passing flourish over the top
    // of the frame and may cross it.
    static void ExpectLabelsClear(const LayoutReport& report) {
        std::vector<std::pair<std::string, PixelRect>> parts = {{"the board", *report.board}};
        for (const LayoutReport::Text& t : report.texts) {
            if (t.text != Text2DBeh::GetText(TextID::SpeedBonus)) parts.emplace_back(t.text, t.rect);
        }
        for (const LayoutReport::Button& b : report.buttons) parts.emplace_back(b.kind, b.rect);
        if (report.banner) parts.emplace_back("the banner", *report.banner);
        auto overlap = [](const PixelRect& a, const PixelRect& b) {
            return std::min(a.x + a.w, b.x + b.w) > std::max(a.x, b.x) + 0.5f &&
                   std::min(a.y + a.h, b.y + b.h) > std::max(a.y, b.y) + 0.5f;
        };
        for (size_t i = 0; i < parts.size(); ++i) {
            for (size_t j = i + 1; j < parts.size(); ++j) {
                EXPECT_FALSE(overlap(parts[i].second, parts[j].second))
                    << parts[i].first << " / " << parts[j].first;
            }
        }
    }

  protected:
    // Upright, the largest board (five cells by eight) takes 80 % of the
    // screen's width, or 70 % of its height where the labels above it and
    // the banner below leave no more. In landscape every level's areas span
    // 80 % of the height, the labels and the banner beside them.
    void ExpectBoardFills(const LayoutReport& report) const {
        if (Landscape()) {
            float top = report.screen.h, bottom = 0.0f;
            for (const LayoutReport::Area& area : report.areas) {
                top = std::min(top, area.cells.y);
                bottom = std::max(bottom, area.cells.y + area.cells.h);
            }
            EXPECT_GE((bottom - top) / report.screen.h, 0.8f) << "the areas' share of the height";
            return;
        }
        const float wide = report.board->w / report.screen.w, tall = report.board->h / report.screen.h;
        EXPECT_TRUE(wide >= 0.8f || tall >= 0.7f)
            << "the board takes " << wide << " of the width and " << tall << " of the height";
    }

    void PlayLevelAndCheck(int level, float seconds) {
        PlayCatalogueLevel(level);
        ASSERT_TRUE(RunUntilTable(TableState::Playing, 10.0f));
        Autoplay* player = AddAutoplay(0.25f);
        RunFor(seconds);
        scene().Destroy(player->ref());
        const LayoutReport report = Check("level " + std::to_string(level));
        ASSERT_TRUE(report.board.has_value());
        ExpectLabelsClear(report);
        if (std::set<int>{22, 38}.count(level) || (Landscape() && level == 4)) ExpectBoardFills(report);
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
        const LayoutReport report = Check("endless after a minute");
        ASSERT_TRUE(report.board.has_value());
        ExpectLabelsClear(report);
        if (Landscape()) ExpectBoardFills(report);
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

// A level's own view on a landscape screen lasts as long as the level, and a
// screen turned upright meanwhile gets its own view, kept after the level.
TEST_F(ProgramLayoutTest, ALandscapeLevelsViewGoesWithTheLevel) {
    SetWindowSize(engine().screen, 960, 540);
    refs = content::BuildGameScene({content::DefaultAssetDir()});
    game = scene().Get<GameBeh>(refs.game);
    table = scene().Get<TableBeh>(refs.table);
    host.RunFrames(11);
    const float menuSize = engine().camera.orthographicSize;
    PlayCatalogueLevel(4);
    ASSERT_TRUE(RunUntilTable(TableState::Playing, 10.0f));
    EXPECT_LT(engine().camera.orthographicSize, menuSize) << "the level's boards fill the height";
    table->StopPlaying();
    EXPECT_EQ(engine().camera.orthographicSize, menuSize);

    SetWindowSize(engine().screen, 540, 960);
    host.RunFrame();
    const float uprightSize = engine().camera.orthographicSize;
    SetWindowSize(engine().screen, 960, 540);
    host.RunFrame();
    PlayCatalogueLevel(4);
    ASSERT_TRUE(RunUntilTable(TableState::Playing, 10.0f));
    // Turned upright in play, and back: the labels and the pause button follow the view.
    for (auto [w, h] : {std::pair{540, 960}, {960, 540}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        SetWindowSize(engine().screen, w, h);
        host.RunFrames(2);
        const LayoutReport report = ReportLayout(refs);
        for (const std::string& fault : report.check.faults) ADD_FAILURE() << fault;
        ASSERT_EQ(report.buttons.size(), 1u) << "the pause button";
        ASSERT_TRUE(report.board.has_value());
        for (const LayoutReport::Text& t : report.texts) {
            const PixelRect& b = *report.board;
            EXPECT_TRUE(t.rect.y + t.rect.h <= b.y || t.rect.x + t.rect.w <= b.x || t.rect.x >= b.x + b.w)
                << t.text << " over the board";
        }
    }
    SetWindowSize(engine().screen, 540, 960);
    host.RunFrame();
    EXPECT_EQ(engine().camera.orthographicSize, uprightSize);
    table->StopPlaying();
    EXPECT_EQ(engine().camera.orthographicSize, uprightSize) << "no landscape view comes back upright";
}

// An upright tablet's view fits a level's boards below the title's band and above the banner's strip
// (cells of 106 px for level 4's seven rows at 768 x 1024, against 91 for the shape); a level with
// a hint over its boards keeps the shape's view, and so does every level on a phone.
TEST_F(ProgramLayoutTest, AnUprightTabletsLevelFillsTheRoomBelowItsTitle) {
    struct Case {
        int width, height, level;
        float most;  // the level's view at most this share of the shape's; 0: the shape's own
    };
    // Level 38's eight rows leave little room; level 1's hint over its board keeps the shape's view.
    const Case cases[] = {{768, 1024, 4, 0.95f},
                          {768, 1024, 38, 1.0f},
                          {768, 1024, 1, 0.0f},
                          {540, 960, 4, 0.0f},
                          {360, 800, 38, 0.0f}};
    engine().SetAds(std::make_unique<HouseAds>(HouseAdsMode::House));
    refs = content::BuildGameScene({content::DefaultAssetDir()});
    game = scene().Get<GameBeh>(refs.game);
    table = scene().Get<TableBeh>(refs.table);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " level " +
                     std::to_string(c.level));
        SetWindowSize(engine().screen, c.width, c.height);
        host.RunFrames(11);
        const float shapeSize = engine().camera.orthographicSize;
        PlayCatalogueLevel(c.level);
        ASSERT_TRUE(RunUntilTable(TableState::Playing, 10.0f));
        const LayoutReport report = ReportLayout(refs);
        for (const std::string& fault : report.check.faults) ADD_FAILURE() << fault;
        ASSERT_TRUE(report.board.has_value());
        ScreenShapesTest::ExpectLabelsClear(report);
        if (c.most > 0.0f) {
            EXPECT_LE(engine().camera.orthographicSize, shapeSize * c.most) << "the boards take the room";
        } else {
            EXPECT_EQ(engine().camera.orthographicSize, shapeSize);
        }
        table->StopPlaying();
        EXPECT_EQ(engine().camera.orthographicSize, shapeSize) << "the shape's view comes back";
    }
}

// The program's layout report, made as a person would make it:
//   inlay --headless --ads house --size 768x1024 --start level:4 --frames 400 --layout FILE
// is the report of its last frame: the same run made in here reports the same.
// A tablet's cells are at least 56 pixels, its board clear of the labels.
TEST_F(ProgramLayoutTest, TheProgramReportsItsLastFramesLayout) {
    const auto dir = std::filesystem::temp_directory_path() / ("inlay_layout_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "folder");
    const auto file = dir / "l.json", prefs = dir / "prefs.txt";
    const std::string run = std::string(INLAY_BINARY) +
                            " --headless --ads house --size 768x1024 --start level:4 --frames 400 --prefs " +
                            prefs.string() + " --layout ";
    int code = -1;
    testing::Shell(run + file.string() + " 2>&1", &code);
    ASSERT_EQ(code, 0);
    std::ifstream in(file);
    const std::string written((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A report the game cannot write is refused before the run, as a screenshot is.
    const std::string refused = testing::Shell(run + (dir / "folder").string() + " 2>&1", &code);
    EXPECT_EQ(code, 1);
    EXPECT_EQ(refused, "inlay: the layout report " + (dir / "folder").string() +
                           " cannot be written (a folder, not a regular file).\n");
    std::filesystem::remove_all(dir);

    SetWindowSize(engine().screen, 768, 1024);
    engine().SetAds(std::make_unique<HouseAds>(HouseAdsMode::House));  // the program's default
    CommandLine cl;
    ASSERT_TRUE(ParseStart("level:4", cl));
    refs = ProgramScene::Build(cl, {content::DefaultAssetDir()}).refs;
    host.RunFrames(400);
    const LayoutReport report = ReportLayout(refs);
    EXPECT_EQ(written, report.Json() + "\n");

    EXPECT_EQ(written.rfind("{\"view\":{\"w\":768.0,\"h\":1024.0},", 0), 0u) << written;
    ASSERT_EQ(report.areas.size(), 1u);
    EXPECT_GE(report.areas[0].cell, 56.0f);
    ASSERT_TRUE(report.board.has_value());
    ASSERT_EQ(report.texts.size(), 1u) << "the title; the banner's words are the banner's";
    EXPECT_EQ(report.texts[0].text, "LEVEL 4");
    EXPECT_GT(report.texts[0].cap, 12.0f);
    EXPECT_LE(report.texts[0].rect.y + report.texts[0].rect.h, report.board->y) << "the title over the board";
    ASSERT_EQ(report.buttons.size(), 1u) << "the pause button";
    EXPECT_GE(report.buttons[0].rect.w, 44.0f);
    EXPECT_TRUE(report.banner.has_value());
    EXPECT_GT(report.check.tileItems, 0);
    EXPECT_TRUE(report.check.faults.empty());
}

// The shapes people hold: 16:9, 19.5:9, 20:9, 20:9 and 16:9 at the smallest
// size (the smallest controls), a 4:3 tablet, a full-HD phone; a 4:3 tablet
// held sideways, a 16:10 laptop, and landscape desktop windows from small to 1440p.
INSTANTIATE_TEST_SUITE_P(Shapes, ScreenShapesTest,
                         ::testing::Values(Shape{540, 960}, Shape{540, 1170}, Shape{540, 1200},
                                           Shape{360, 800}, Shape{360, 640}, Shape{768, 1024},
                                           Shape{1080, 1920}, Shape{960, 540}, Shape{1024, 768},
                                           Shape{1280, 800}, Shape{1920, 1080}, Shape{2560, 1440}),
                         ShapeName);

}  // namespace
}  // namespace inlay
