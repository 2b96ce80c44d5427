// The language a player sees: switched on the settings screen, stored, and
// applied to every text on every screen; no screen in another language shows
// an English word (nor, in Russian and Ukrainian, a run of Latin letters), no
// text runs off the view and none is missing.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "PlayTestScene.h"
#include "config/PlayRecords.h"
#include "effects/LevelResultFastBeh.h"
#include "game/HelpPagesBeh.h"
#include "game/LanguageRow.h"
#include "game/LevelsScrBeh.h"
#include "platform/HouseAds.h"
#include "platform/Preferences.h"
#include "play/PauseScrBeh.h"
#include "ui/ButtonBeh.h"
#include "ui/TextManager.h"
#include "ui/Utf8.h"

namespace inlay {
namespace {

using testing::BoardAreaKit;

using testing::GameKit;
using testing::TableKit;

// The first two letters of a run of Latin letters in a UTF-8 string, or "".
std::string LatinRun(const std::string& text) {
    for (size_t i = 0; i + 1 < text.size(); ++i) {
        if (std::isalpha(static_cast<unsigned char>(text[i])) &&
            std::isalpha(static_cast<unsigned char>(text[i + 1])))
            return text.substr(i, 2);
    }
    return "";
}

// A text's words in capitals, split at everything but letters and apostrophes.
std::vector<std::string> Words(const std::string& text) {
    std::vector<std::string> words(1);
    for (char32_t c : DecodeUtf8(TextManager::ToUpper(text, GameLanguage::English))) {
        if (c == U'\'' || c == U'\u2019' ||
            (c > 127 ? c != U'\u00A0' && c < 0x2000 : std::isalpha(static_cast<int>(c)))) {
            words.back() += EncodeUtf8(c);
        } else if (!words.back().empty()) {
            words.emplace_back();
        }
    }
    if (words.back().empty()) words.pop_back();
    return words;
}

// The words of three letters or more of the game's English texts.
std::set<std::string> EnglishWords() {
    std::set<std::string> out;
    for (int id = 1; id <= static_cast<int>(kLastTextID); ++id) {
        for (const std::string& w :
             Words(TextManager::GetText(static_cast<TextID>(id), GameLanguage::English)))
            if (w.size() >= 3) out.insert(w);
    }
    return out;
}

// English words that are words of these languages too, as their players write them.
const std::map<GameLanguage, std::set<std::string>>& SharedWords() {
    static const std::map<GameLanguage, std::set<std::string>> shared = {
        {GameLanguage::German, {"LEVEL", "PAUSE", "VIBRATION"}},
        {GameLanguage::French, {"PAUSE", "BONUS", "DISTANCE", "PLACE", "POINTS", "MENU"}},
        {GameLanguage::Spanish, {"BONUS", "TUTORIAL"}},
        {GameLanguage::Italian, {"BONUS", "TUTORIAL", "FILE", "MENU"}},
        {GameLanguage::BrazilianPortuguese, {"TUTORIAL", "MENU"}},
        {GameLanguage::Polish, {"MENU"}},
    };
    return shared;
}

// A language's own name, which shows in its own language on every screen.
bool IsLanguageName(const std::string& text) {
    for (GameLanguage lang : TextManager::Languages())
        if (text == TextManager::GetText(TextID::LanguageName, lang)) return true;
    return false;
}

bool WritesCyrillic(GameLanguage lang) {
    return lang == GameLanguage::Russian || lang == GameLanguage::Ukrainian;
}

class LanguageTest : public testing::PlayTest {
  protected:
    // Every text on screen: in a language other than English free of English words (in
    // Cyrillic of Latin ones), inside the view, never empty.
    void CheckScreen(const std::string& name, GameLanguage lang) {
        SCOPED_TRACE(name + " in " + TextManager::Code(lang));
        static const std::set<std::string> english = EnglishWords();
        const auto shared = SharedWords().find(lang);
        const float halfWidth = GameConfig::RighttUpCorner().x;
        int texts = 0;
        for (ObjectRef ref : scene().LiveObjects()) {
            auto* text = scene().Get<Text2DBeh>(ref);
            if (!text || !text->gameObject()->ActiveInHierarchy() || text->GetGlyphs().empty()) continue;
            ++texts;
            const std::string shown = text->GetShownText();
            const bool ownWords = IsLanguageName(shown);
            if (WritesCyrillic(lang) && !ownWords) {
                EXPECT_EQ(LatinRun(shown), "") << "\"" << shown << "\"";
            }
            if (lang != GameLanguage::English && !ownWords) {
                for (const std::string& word : Words(shown)) {
                    const bool sharedWord = shared != SharedWords().end() && shared->second.count(word);
                    EXPECT_FALSE(english.count(word) && !sharedWord) << word << " in \"" << shown << "\"";
                }
            }
            for (ObjectRef glyphRef : text->GetGlyphs()) {
                const GameObject* glyph = scene().Get(glyphRef);
                if (!glyph || !glyph->renderer || !glyph->renderer->sprite) continue;
                const float half = glyph->renderer->sprite->WorldSize().x * glyph->LossyScale().x * 0.5f;
                EXPECT_LE(std::fabs(glyph->Position().x) + half, halfWidth + 0.01f) << "\"" << shown << "\"";
            }
        }
        EXPECT_GT(texts, 0);
        EXPECT_EQ(log.Count("Empty string."), 0);
        for (const std::string& info : log.Infos()) {
            EXPECT_EQ(info.rfind("Char sprite not found", 0), std::string::npos) << info;
        }
    }

    // The tap areas over the languages' names on screen, in the order they were made.
    std::vector<ObjectRef> LanguageNames() {
        std::vector<ObjectRef> out;
        for (ObjectRef ref : scene().LiveObjects())
            if (const GameObject* go = scene().Get(ref); go->name == "LanguageName") out.push_back(ref);
        return out;
    }
    // The text under a tap area, and its colour.
    Text2DBeh* TextAt(ObjectRef area) {
        const Vec3 at = scene().Get(area)->Position();
        for (ObjectRef ref : scene().LiveObjects()) {
            auto* text = scene().Get<Text2DBeh>(ref);
            if (text && !text->GetGlyphs().empty() &&
                std::fabs(text->gameObject()->Position().x - at.x) < 0.01f &&
                std::fabs(text->gameObject()->Position().y - at.y) < 0.01f)
                return text;
        }
        return nullptr;
    }
    std::string ShownNameAt(ObjectRef area) {
        Text2DBeh* text = TextAt(area);
        return text ? text->GetShownText() : "";
    }
    Color NameColorAt(ObjectRef area) {
        Text2DBeh* text = TextAt(area);
        const GameObject* glyph = text ? scene().Get(text->GetGlyphs().front()) : nullptr;
        return glyph && glyph->renderer ? glyph->renderer->color : Color::Clear();
    }

    ObjectRef FindButton(ButtonType type) {
        for (ObjectRef ref : scene().LiveObjects()) {
            if (auto* b = scene().Get<ButtonBeh>(ref); b && b->GetButtonType() == type) return ref;
        }
        return {};
    }

    // Every screen the game has, each checked as it shows.
    void VisitEveryScreen(GameLanguage lang) {
        GameConfig::bestScore = 223;
        game->ClearButtons();
        game->SwitchToMenuState();
        host.RunFrames(2);
        CheckScreen("menu", lang);
        game->StatisticsButton();
        host.RunFrame();
        CheckScreen("statistics", lang);
        game->PressButton(ButtonType::BackFromStatistics);
        host.RunFrames(2);
        // The day's best on the menu's daily plate.
        GameConfig::dailyDateGiven = CalendarDate::Parse("2027-01-01");
        const int day = GameConfig::dailyDateGiven->DayNumber();
        engine().Prefs().SetInt(PrefKeys::kDailyBest, DayRecord{.day = day, .number = 4321}.Packed());
        game->ClearButtons();
        game->SwitchToMenuState();
        host.RunFrames(2);
        CheckScreen("menu with the day's best", lang);

        game->SettingsButton();
        host.RunFrame();
        CheckScreen("settings", lang);
        game->PressButton(ButtonType::Languages);
        host.RunFrame();
        CheckScreen("language list", lang);

        game->HelpButton();
        host.RunFrame();
        auto* pages = scene().Get<HelpPagesBeh>(GameKit::ScreenObjects(*game).front());
        ASSERT_NE(pages, nullptr);
        for (int page = 0; page < HelpPagesBeh::pageCount; ++page) {
            pages->ShowPage(page);
            host.RunFrame();
            CheckScreen("help page " + std::to_string(page + 1), lang);
        }

        GameConfig::openLevel = 12;
        game->OnPressPlay();
        host.RunFrame();
        ASSERT_EQ(game->GetState(), GameState::LevelsMap);
        CheckScreen("level select", lang);
        scene().Destroy(game->GetLevelsScreen());

        for (int level : {1, 2, 3, 22}) {
            PlayCatalogueLevel(level);
            ASSERT_TRUE(RunUntilTable(TableState::Playing, 5.0f));
            CheckScreen("level " + std::to_string(level), lang);
        }
        table->PressButton(ButtonType::Pause);
        host.RunFrame();
        CheckScreen("pause", lang);
        scene().Get<PauseScrBeh>(TableKit::PauseScreen(*table))->PressButton(ButtonType::Play);
        host.RunFrame();
        BoardAreaKit::SetFailed(*Area(0));
        ASSERT_TRUE(RunUntilTable(TableState::ResultScreen, 5.0f));
        CheckScreen("level lost", lang);
        table->StopPlaying();

        game->PlayInfiniteLevel();
        ASSERT_TRUE(RunUntilTable(TableState::Playing, 5.0f));
        table->SetComboActive(true);
        CheckScreen("endless", lang);
        table->StopPlaying();

        for (int form = 0; form < 3; ++form) {
            ObjectRef ref = table->resultScreenFastBase->Instantiate(scene());
            auto* screen = scene().Get<LevelResultFastBeh>(ref);
            if (form == 0) screen->Create(1.0f, true);   // the last level won
            if (form == 1) screen->CreateScore(100, 7);  // under the best score
            if (form == 2) screen->CreateScore(300, 9);  // a new best score
            host.RunFrame();
            CheckScreen("result form " + std::to_string(form), lang);
            scene().Destroy(ref);
        }
        game->ClearButtons();
        game->SwitchToMenuState();
        host.RunFrame();
    }
};

// The language row opens the list of every language by its own name; a name chosen there
// switches every text at once and is stored; the list's back button and the back key leave
// the language as it was.
TEST_F(LanguageTest, TheLanguageListSwitchesEveryTextAtOnceAndStoresTheChoice) {
    BuildWithPack();
    ASSERT_EQ(GameConfig::textMng->GetLanguage(), GameLanguage::English);
    VisitEveryScreen(GameLanguage::English);

    const auto choose = [this](GameLanguage lang) {
        game->SettingsButton();
        host.RunFrame();
        const std::vector<ObjectRef> row = LanguageNames();
        ASSERT_EQ(row.size(), 1u) << "the row names the language in use";
        Tap(scene().Get(row.front())->Position());
        host.RunFrames(2);
        CheckScreen("language list", GameConfig::textMng->GetLanguage());
        const std::vector<ObjectRef> list = LanguageNames();
        ASSERT_EQ(list.size(), TextManager::Languages().size());
        for (size_t i = 0; i < list.size(); ++i) {
            const GameLanguage shown = TextManager::Languages()[i];
            EXPECT_EQ(ShownNameAt(list[i]), TextManager::GetText(TextID::LanguageName, shown));
            EXPECT_EQ(NameColorAt(list[i]) == LanguageRow::chosenColor,
                      shown == GameConfig::textMng->GetLanguage())
                << "only the language in use is in gold";
        }
        Tap(scene().Get(list[static_cast<size_t>(lang)])->Position());
        host.RunFrames(2);
    };

    choose(GameLanguage::Turkish);
    EXPECT_EQ(engine().Prefs().GetInt(PrefKeys::kLanguage, -1), static_cast<int>(GameLanguage::Turkish));
    EXPECT_EQ(GameConfig::textMng->GetLanguage(), GameLanguage::Turkish);
    EXPECT_EQ(game->GetState(), GameState::Settings);
    CheckScreen("settings after the switch", GameLanguage::Turkish);
    ASSERT_EQ(LanguageNames().size(), 1u) << "back on the settings";
    EXPECT_EQ(ShownNameAt(LanguageNames().front()), "Türkçe");

    choose(GameLanguage::Russian);
    EXPECT_EQ(engine().Prefs().GetInt(PrefKeys::kLanguage, -1), 1);
    VisitEveryScreen(GameLanguage::Russian);

    // Out of the list without a choice: its back button, and the back key.
    for (bool backKey : {false, true}) {
        game->SettingsButton();
        host.RunFrame();
        Tap(scene().Get(LanguageNames().front())->Position());
        host.RunFrames(2);
        ASSERT_EQ(LanguageNames().size(), TextManager::Languages().size());
        if (backKey) {
            engine().input.QueueBack();
        } else {
            Tap(scene().Get(FindButton(ButtonType::BackFromLanguages))->Position());
        }
        host.RunFrames(2);
        EXPECT_EQ(game->GetState(), GameState::Settings) << backKey;
        EXPECT_EQ(LanguageNames().size(), 1u) << backKey;
        EXPECT_EQ(GameConfig::textMng->GetLanguage(), GameLanguage::Russian);
    }

    choose(GameLanguage::English);
    EXPECT_EQ(engine().Prefs().GetInt(PrefKeys::kLanguage, -1), 0);
    EXPECT_EQ(GameConfig::textMng->GetLanguage(), GameLanguage::English);
}

// Every screen in each of the other languages.
TEST_F(LanguageTest, EveryScreenSpeaksEachLanguage) {
    BuildWithPack();
    for (GameLanguage lang : TextManager::Languages()) {
        if (lang == GameLanguage::English || lang == GameLanguage::Russian) continue;
        GameConfig::textMng->SwitchLanguage(lang);
        VisitEveryScreen(lang);
    }
}

// The house adverts speak the player's language too: the banner on screen
// changes with the switch, and the card shows in the language of its moment.
TEST_F(LanguageTest, TheHouseAdvertsFollowTheLanguage) {
    auto owned = std::make_unique<HouseAds>(HouseAdsMode::House);
    HouseAds* house = owned.get();
    engine().SetAds(std::move(owned));
    BuildWithPack();
    host.RunFrames(static_cast<int>(HouseAds::kLoadDelay * 60.0f) + 2);
    EXPECT_EQ(house->BannerLook(), "play/English");
    GameConfig::textMng->SwitchLanguage(GameLanguage::Russian);
    host.RunFrame();
    EXPECT_EQ(house->BannerLook(), "play/Русский");
    GameConfig::textMng->SwitchLanguage(GameLanguage::English);
    host.RunFrame();
    EXPECT_EQ(house->BannerLook(), "play/English");
}

// A player who never chose gets the system's language when the game starts.
TEST_F(LanguageTest, WithoutAStoredChoiceTheSystemLanguageDecides) {
    engine().systemLanguages = {"ru_RU.UTF-8"};
    BuildWithPack();
    EXPECT_EQ(GameConfig::textMng->GetLanguage(), GameLanguage::Russian);
    CheckScreen("menu", GameLanguage::Russian);
    EXPECT_FALSE(engine().Prefs().HasKey(PrefKeys::kLanguage))
        << "nothing is stored until the player chooses";
}

}  // namespace
}  // namespace inlay
