#include "ui/TextManager.h"

#include <array>

#include "game/GameConfig.h"
#include "platform/Engine.h"

namespace inlay {
namespace {

struct TextPair {
    const char* english;
    const char* russian;
};

constexpr int kLastTextId = 54;

// Indexed by TextID; the ids 31 to 34 are unused.
constexpr std::array<TextPair, kLastTextId + 1> kTexts = {{
    {"", ""},                                                                             // None
    {"SAVE", "ИГРА"},                                                                     // Save
    {"CAMPAIGN", "КАМПАНИЯ"},                                                             // Campaign
    {"LEVELS", "УРОВНИ"},                                                                 // Levels
    {"2 PLAYERS", "2 ИГРОКА"},                                                            // Duel
    {"SETTINGS", "НАСТРОЙКИ"},                                                            // Settings
    {"HELP", "ПРАВИЛА"},                                                                  // Help
    {"BACK", "НАЗАД"},                                                                    // Back
    {"SOUND FX", "ЗВУКИ"},                                                                // SoundFX
    {"MUSIC", "МУЗЫКА"},                                                                  // Music
    {"BEST TIME", "ЛУЧШЕЕ ВРЕМЯ"},                                                        // BestTime
    {"NEW BEST TIME", "НОВОЕ ЛУЧШЕЕ ВРЕМЯ"},                                              // NewBestTime
    {"CLEAR", "УДАЛИТЬ"},                                                                 // Clear
    {"NEW LEVELS", "ОТКРЫТЫ"},                                                            // LevelsUnlocked1
    {"UNLOCKED", "НОВЫЕ УРОВНИ"},                                                         // LevelsUnlocked2
    {"SCORE", "СЧЁТ"},                                                                    // Score
    {"TAP FIGURES AND THEIR PLACES.", "ПОДБИРАЙ ФИГУРЫ К ОТВЕРСТИЯМ"},                    // Help1_str1
    {"COLORS AND DISTANCE DON'T MATTER.", "И ПОЛУЧАЙ ЗА ЭТО ЗВЁЗДОЧКИ"},                  // Help1_str2
    {"COLORS AND DISTANCE DON'T MATTER.", ""},                                            // Help1_str3
    {"REMOVE ALL TILES OR REMOVE ENOUGH", "УБЕРИ ВСЕ ПЛИТКИ ИЛИ НАБЕРИ ДОСТАТОЧНО"},      // Help2_str1
    {"OF THEM TO FILL PROGRESS BAR", "ЗВЁЗДОЧЕК ЧТОБЫ ЗАПОЛНИТЬ ПОЛОСКУ ПРОГРЕССА"},      // Help2_str2
    {"ADD TOGETHER SHAPES OF NUMBERS", "СКЛАДЫВАЙ ВМЕСТЕ ФИГУРЫ ЧИСЕЛ"},                  // Help3_str1
    {"MANTAIN PRESSURE IN A GAUGE TO AVOID", "ПОДДЕРЖИВАЙ ДАВЛЕНИЕ В МАНОМЕТРЕ"},         // Help4_str1
    {"EVAPORATION OF PROGRESS", "ЧТОБЫ ИЗБЕЖАТЬ ИСПАРЕНИЯ ЗВЁЗДОЧЕК"},                    // Help4_str2
    {"ADD TOGETHER NOT INTERSECTING SHAPES", "СОБИРАЙ ВМЕСТЕ НЕ ПЕРЕСЕКАЮЩИЕСЯ ФИГУРЫ"},  // Help5_str1
    {"HOLES ON A TILE WITH A DOTTED FRAME CAN BE", "ОТВЕРСТИЯ В ПУНКТИРНОЙ РАМКЕ МОГУТ БЫТЬ"},  // Help6_str1
    {"REMOVED ONLY TOGETHER", "ЗАПОЛНЕНЫ ТОЛЬКО ВСЕ ОДНОВРЕМЕННО"},                             // Help6_str2
    {"LANGUAGE", "ЯЗЫК"},                                                                       // Language
    {"BLUE PLAYER WINS", "ПОБЕДА СИНЕГО ИГРОКА"},                                               // BlueWins
    {"RED PLAYER WINS", "ПОБЕДА КРАСНОГО ИГРОКА"},                                              // RedWins
    {"DRAW", "НИЧЬЯ"},                                                                          // Draw
    {"", ""},                                                                                   // 31
    {"", ""},                                                                                   // 32
    {"", ""},                                                                                   // 33
    {"", ""},                                                                                   // 34
    {"LEVEL", "УРОВЕНЬ"},                                                                       // LevelBig
    {"COMPLETE", "ПРОЙДЕН"},                                                                    // Complete
    // The Russian hint has no Cyrillic letters: it is drawn with the Latin glyphs.
    {"TAP A FIGURE AND A PLACE FOR IT", "TAP FIGURE AND PLACE FOR IT"},  // Hint1
    {"COLORS DON'T MATTER", ""},                                         // Hint2
    {"ALL TILES FALL DOWN, YOU LOSE", ""},                               // Hint3
    {"cleared", "выполнено"},                                            // Completed
    {"Level", "Уровень"},                                                // Level
    {"PAUSE", "ПАУЗА"},                                                  // Pause
    {"FAILED", "ПРОВАЛЕН"},                                              // Failed
    {"SELECT LEVEL TO START", "ВЫБЕРИТЕ СТАРТОВЫЙ УРОВЕНЬ"},             // SelectLevel
    {"CONGRATULATIONS!", "ПОЗДРАВЛЯЕМ!"},                                // Gratz
    {"ALL LEVELS COMPLETED.", ""},                                       // Gratz1
    {"NOW EVERYTHING IS IN PLACE!", ""},                                 // Gratz2
    {"MORE LEVELS ARE COMING SOON!", ""},                                // Gratz3
    {"CONGRATULATIONS!", ""},                                            // Gratz4
    {"(TUTORIAL)", "(ОБУЧЕНИЕ)"},                                        // Tutorial
    {"Speed bonuses", "Бонусы за скорость"},                             // BonusPoints
    {"Best score", "Личный рекорд"},                                     // BestScore
    {"NEW BEST SCORE!", "НОВЫЙ РЕКОРД!"},                                // NewBestScore
    {"VIBRATION", "ВИБРАЦИЯ"},                                           // Vibration
}};

}  // namespace

TextManager::TextManager() {
    lang = GameLanguage::English;
    if (Engine::Get().Prefs().GetInt(PrefKeys::kLanguage, 0) == 1) lang = GameLanguage::Russian;
}

void TextManager::SwitchLanguage(GameLanguage newLang) {
    lang = newLang;
    Engine::Get().Prefs().SetInt(PrefKeys::kLanguage, newLang == GameLanguage::Russian ? 1 : 0);
}

std::string TextManager::GetText(TextID id) const {
    const int index = static_cast<int>(id);
    if (index < 1 || index > kLastTextId) return "";
    const TextPair& pair = kTexts[static_cast<size_t>(index)];
    return lang == GameLanguage::Russian ? pair.russian : pair.english;
}

}  // namespace inlay
