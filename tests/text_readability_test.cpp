// Every text a player can see, read from the rendered pixels: every level's
// title and hints and every screen, in every language, on a small 20:9
// phone, a 16:9 phone, a 4:3 tablet upright and sideways, a laptop's and a
// desktop's landscape window, and a short 960 x 540 one. Each text has at least 4.5:1
// contrast with what lies right around its glyphs, and capitals at least
// 10 pixels tall on the small phone, 12 on the others.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "PlayTestScene.h"
#include "ReadabilityKit.h"
#include "config/PlayRecords.h"
#include "game/HelpPagesBeh.h"
#include "platform/HouseAds.h"
#include "platform/PortraitViewport.h"
#include "platform/Preferences.h"
#include "play/PauseScrBeh.h"
#include "ui/TextManager.h"

namespace inlay {
namespace {

using testing::BoardAreaKit;
using testing::GameKit;
using testing::TableKit;

struct Case {
    int width, height;
    GameLanguage lang;
};

std::string CaseName(const ::testing::TestParamInfo<Case>& info) {
    return std::to_string(info.param.width) + "x" + std::to_string(info.param.height) + "_" +
           TextManager::Code(info.param.lang);
}

class TextReadabilityTest : public testing::PlayTest, public ::testing::WithParamInterface<Case> {
  protected:
    void SetUp() override {
        SetWindowSize(engine().screen, GetParam().width, GetParam().height);
        engine().SetAds(std::make_unique<HouseAds>(HouseAdsMode::House));
        refs = content::BuildGameScene({content::DefaultAssetDir()});
        game = scene().Get<GameBeh>(refs.game);
        table = scene().Get<TableBeh>(refs.table);
        host.RunFrames(11);
        ASSERT_EQ(game->GetState(), GameState::Menu);
        GameConfig::textMng->SwitchLanguage(GetParam().lang);
        game->SwitchToMenuState();
    }

    float MinCapitalPx() const { return GetParam().width <= 400 ? 10.0f : 12.0f; }

    // Every text of the current frame is readable.
    void Check(const std::string& screen) {
        SCOPED_TRACE(screen);
        const testing::Frame frame = testing::Frame::Render(scene(), engine().camera, engine().screen);
        ASSERT_FALSE(frame.pixels.empty());
        const std::vector<testing::TextReading> texts = testing::ReadTexts(scene(), frame);
        EXPECT_FALSE(texts.empty()) << "no text read";
        for (const testing::TextReading& t : texts) {
            std::ostringstream where;
            where << "\"" << t.text << "\" at pixel (" << int(t.at.x) << "," << int(t.at.y) << ")";
            EXPECT_GE(t.contrast, 4.5f) << where.str();
            if (t.capitalPx > 0.0f) {
                EXPECT_GE(t.capitalPx, MinCapitalPx()) << where.str();
            }
        }
    }
};

TEST_P(TextReadabilityTest, EveryTextOnEveryScreenReadsClearly) {
    RunFor(2.0f);
    Check("menu");
    engine().input.QueueBack();
    host.RunFrame();
    ASSERT_FALSE(engine().QuitRequested());
    Check("menu asking before it quits");
    game->SettingsButton();
    RunFor(0.5f);
    Check("settings");
    for (ButtonType type : {ButtonType::Sounds, ButtonType::Music, ButtonType::Vibration})
        game->PressButton(type);
    RunFor(0.2f);
    Check("settings with every switch off");
    game->PressButton(ButtonType::Languages);
    RunFor(0.2f);
    Check("the list of languages");
    game->ExitSettingsButton();
    RunFor(0.5f);
    game->HelpButton();
    RunFor(0.5f);
    auto* pages = scene().Get<HelpPagesBeh>(GameKit::ScreenObjects(*game).front());
    ASSERT_NE(pages, nullptr);
    for (int page = 0; page < HelpPagesBeh::pageCount; ++page) {
        pages->ShowPage(page);
        host.RunFrame();
        Check("help page " + std::to_string(page + 1));
    }
    game->PressButton(ButtonType::BackFromHelp);
    RunFor(0.5f);
    // The day's best on the menu's DAILY plate, and the statistics page with long numbers.
    GameConfig::dailyDateGiven = CalendarDate::Parse("2027-01-01");
    const int day = GameConfig::dailyDateGiven->DayNumber();
    engine().Prefs().SetInt(PrefKeys::kDailyBest, DayRecord{.day = day, .number = 98765}.Packed());
    engine().Prefs().SetInt(PrefKeys::kDailyStreak, DayRecord{.day = day, .number = 365}.Packed());
    engine().Prefs().SetInt(PrefKeys::kTilesCompleted, 2147483647);
    engine().Prefs().SetInt(PrefKeys::kPlaySeconds, 2147483647);
    game->ClearButtons();
    game->SwitchToMenuState();
    RunFor(0.5f);
    Check("menu with the day's best");
    game->StatisticsButton();
    RunFor(0.5f);
    Check("statistics");
    game->PressButton(ButtonType::BackFromStatistics);
    RunFor(0.5f);
    GameConfig::openLevel = 12;
    for (auto [level, stars] : {std::pair{1, 3}, std::pair{2, 2}, std::pair{3, 1}, std::pair{5, 3}})
        engine().Prefs().SetInt("stars_" + std::to_string(level), stars);
    game->ClearButtons();
    game->SwitchToMenuState();
    RunFor(0.5f);
    Check("menu with the stars won");
    game->ClearButtons();
    game->OnPressPlay();
    RunFor(0.5f);
    Check("level select");
    game->ClearButtons();
    scene().Destroy(game->GetLevelsScreen());
    game->SwitchToMenuState();
}

TEST_P(TextReadabilityTest, EveryLevelsTitleAndHintsReadClearly) {
    for (int level = 1; level <= GameConfig::maxLevel; ++level) {
        PlayCatalogueLevel(level);
        ASSERT_TRUE(RunUntilTable(TableState::Playing, 10.0f));
        RunFor(0.5f);  // the start-up fade has cleared
        Check("level " + std::to_string(level));
        table->StopPlaying();
    }
}

// The house advert's card between levels: its words and the best score, written over a picture
// that has none, read clearly in every language and at every shape.
TEST_P(TextReadabilityTest, TheAdvertCardReadsClearly) {
    // A landscape window shows only a band across the card's middle, which its words lie outside of.
    if (GetParam().width > GetParam().height) GTEST_SKIP() << "the card is made for upright screens";
    engine().Prefs().SetInt(PrefKeys::kBestScore, 98765);
    GameConfig::bestScore = 98765;
    auto* house = dynamic_cast<HouseAds*>(engine().Ads());
    ASSERT_NE(house, nullptr);
    auto card = house->CreateInterstitial("unit");
    card->Load();
    RunFor(HouseAds::kLoadDelay + 0.1f);
    card->Show();
    host.RunFrame();
    ASSERT_TRUE(house->CardObject());
    Check("the advert card");
    card->Destroy();
}

TEST_P(TextReadabilityTest, PlayPauseAndResultScreensReadClearly) {
    game->PlayInfiniteLevel();
    ASSERT_TRUE(RunUntilTable(TableState::Playing, 10.0f));
    Autoplay* player = AddAutoplay(0.25f, true);
    ASSERT_TRUE(RunFor(60.0f, [&] {
        return scene().Get(TableKit::ComboLabel(*table)) &&
               scene().Get(TableKit::ComboLabel(*table))->ActiveSelf();
    }));
    Check("endless with its speed bonus");
    scene().Destroy(player->ref());
    table->PressButton(ButtonType::Pause);
    RunFor(0.5f);
    Check("pause");
    scene().Get<PauseScrBeh>(TableKit::PauseScreen(*table))->PressButton(ButtonType::Play);
    RunFor(0.5f);
    BoardAreaKit::SetFailed(*Area(0));
    ASSERT_TRUE(RunUntilTable(TableState::ResultScreen, 10.0f));
    RunFor(1.0f);
    Check("endless result");
    table->StopPlaying();

    PlayCatalogueLevel(5);
    ASSERT_TRUE(RunUntilTable(TableState::Playing, 10.0f));
    BoardAreaKit::SetFailed(*Area(0));
    ASSERT_TRUE(RunUntilTable(TableState::ResultScreen, 10.0f));
    RunFor(1.0f);
    Check("lost");
    table->StopPlaying();

    // Level 5 twice: the second win shows the best time to beat, or a new one.
    const std::pair<int, const char*> wins[] = {
        {5, "won"}, {5, "won again, with a best time"}, {GameConfig::maxLevel, "won the last level"}};
    for (const auto& [level, name] : wins) {
        PlayOwnLevel({PuzzleArea({-1.0f, -1.0f}, 3, 2)}, level);
        ASSERT_TRUE(RunUntilTable(TableState::Playing, 10.0f));
        PlayToResult(60.0f);
        RunFor(1.5f);  // the stars have flown in
        Check(name);
        table->StopPlaying();
    }
}

std::vector<Case> EveryShapeAndLanguage() {
    std::vector<Case> cases;
    for (const auto& [width, height] :
         {std::pair{360, 800}, std::pair{540, 960}, std::pair{768, 1024}, std::pair{1024, 768},
          std::pair{1280, 800}, std::pair{1920, 1080}, std::pair{960, 540}})
        for (GameLanguage lang : TextManager::Languages()) cases.push_back({width, height, lang});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(ScreensAndLanguages, TextReadabilityTest,
                         ::testing::ValuesIn(EveryShapeAndLanguage()), CaseName);

}  // namespace
}  // namespace inlay
