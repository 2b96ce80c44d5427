#include "ui/TextManager.h"

#include <array>
#include <cctype>

#include "config/SharedConfig.h"
#include "platform/Engine.h"
#include "platform/Preferences.h"

namespace inlay {
namespace {

struct TextPair {
    const char* english;
    const char* russian;
};

constexpr int kLastTextId = 75;

// Indexed by TextID.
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
    {"COLORS AND DISTANCE DON'T MATTER.", "ЦВЕТ И РАССТОЯНИЕ НЕ ВАЖНЫ."},                 // Help1_str3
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
    {"PLAY", "ИГРАТЬ"},                                                                         // Play
    {"ENDLESS", "БЕСКОНЕЧНАЯ ИГРА"},                                                            // Endless
    {"EXIT", "ВЫХОД"},                                                                          // Exit
    {"SPEED BONUS!", "БОНУС ЗА СКОРОСТЬ!"},                                                     // SpeedBonus
    {"LEVEL", "УРОВЕНЬ"},                                                                       // LevelBig
    {"COMPLETE", "ПРОЙДЕН"},                                                                    // Complete
    {"TAP A FIGURE AND A PLACE FOR IT", "НАЖМИ НА ФИГУРУ И НА МЕСТО ДЛЯ НЕЁ"},                  // Hint1
    {"COLORS DON'T MATTER", "ЦВЕТ НЕ ВАЖЕН"},                                                   // Hint2
    {"ALL TILES FALL DOWN, YOU LOSE", "ЕСЛИ ПЛИТКИ ОПУСТЯТСЯ ДО КОНЦА - ПРОИГРЫШ"},             // Hint3
    {"cleared", "выполнено"},                                                                   // Completed
    {"Level", "Уровень"},                                                                       // Level
    {"PAUSE", "ПАУЗА"},                                                                         // Pause
    {"FAILED", "ПРОВАЛЕН"},                                                                     // Failed
    {"SELECT LEVEL TO START", "ВЫБЕРИТЕ СТАРТОВЫЙ УРОВЕНЬ"},                                    // SelectLevel
    {"CONGRATULATIONS!", "ПОЗДРАВЛЯЕМ!"},                                                       // Gratz
    {"ALL LEVELS COMPLETED.", "ВСЕ УРОВНИ ПРОЙДЕНЫ."},                                          // Gratz1
    {"NOW EVERYTHING IS IN PLACE!", "ТЕПЕРЬ ВСЁ НА СВОИХ МЕСТАХ!"},                             // Gratz2
    {"MORE LEVELS ARE COMING SOON!", "СКОРО БУДУТ НОВЫЕ УРОВНИ!"},                              // Gratz3
    {"CONGRATULATIONS!", "ПОЗДРАВЛЯЕМ!"},                                                       // Gratz4
    {"(TUTORIAL)", "(ОБУЧЕНИЕ)"},                                                               // Tutorial
    {"Speed bonuses", "Бонусы за скорость"},                                                    // BonusPoints
    {"Best score", "Личный рекорд"},                                                            // BestScore
    {"NEW BEST SCORE!", "НОВЫЙ РЕКОРД!"},                               // NewBestScore
    {"MATCHING", "ПАРЫ"},                                               // HelpMatching
    {"SPRINGS", "ПРУЖИНЫ"},                                             // HelpSprings
    {"SPRING ROWS SINK STEADILY.", "РЯДЫ НА ПРУЖИНЕ ОПУСКАЮТСЯ."},      // HelpSpring1
    {"EVERY MATCH SPRINGS THEM BACK.", "КАЖДАЯ ПАРА ПОДНИМАЕТ ИХ."},    // HelpSpring2
    {"SUNK ALL THE WAY, YOU LOSE.", "ОПУСТЯТСЯ ДО КОНЦА - ПРОИГРЫШ."},  // HelpSpring3
    {"A PULSING BORDER WARNS YOU.", "МИГАЮЩАЯ РАМКА - ОПАСНОСТЬ!"},     // HelpSpring4
    {"STATIC ROWS", "НЕПОДВИЖНЫЕ РЯДЫ"},                                // HelpStatic
    {"STATIC ROWS HOLD PLACES.", "В НЕПОДВИЖНЫХ РЯДАХ - МЕСТА."},       // HelpStatic1
    {"A GAP CLOSES UP AND", "ПУСТОЕ МЕСТО ЗАКРЫВАЕТСЯ,"},               // HelpStatic2
    {"A NEW PLACE COMES IN.", "С КРАЯ ПРИХОДИТ НОВОЕ."},                // HelpStatic3
    {"EVERY MATCH SCORES POINTS.", "КАЖДАЯ ПАРА ПРИНОСИТ ОЧКИ."},       // HelpEndless1
    {"KEEP MATCHING WITHOUT A PAUSE", "СОБИРАЙ ПАРЫ БЕЗ ПАУЗ"},         // HelpEndless2
    {"FOR A SPEED BONUS.", "И ПОЛУЧИШЬ БОНУС ЗА СКОРОСТЬ."},            // HelpEndless3
    {"VIBRATION", "ВИБРАЦИЯ"},                                          // Vibration
    {"Progress cannot be saved", "Прогресс не сохраняется"},            // ProgressNotSaved
    {"Progress cannot be read", "Прогресс не прочитан"},                // ProgressNotRead
    {"Saved progress was damaged", "Сохранение было повреждено"},       // ProgressDamaged
    {"the disk is full", "диск заполнен"},                              // CauseDiskFull
    {"it is read-only", "доступ только для чтения"},                    // CauseReadOnly
    {"no permission", "нет доступа"},                                   // CauseNoPermission
    {"its path is not a file", "путь ведёт не к файлу"},                // CauseNotAFile
    {"a system error", "системная ошибка"},                             // CauseOther
}};

// "ru", "ru_RU.UTF-8", "ru-RU", "RU@…": Russian; anything else (also "C", empty) is not.
bool IsRussianLocale(const std::string& name) {
    if (name.size() < 2 || std::tolower(static_cast<unsigned char>(name[0])) != 'r' ||
        std::tolower(static_cast<unsigned char>(name[1])) != 'u')
        return false;
    return name.size() == 2 || name[2] == '_' || name[2] == '-' || name[2] == '.' || name[2] == '@';
}

}  // namespace

GameLanguage TextManager::SystemLanguage(const std::string& localeName) {
    return IsRussianLocale(localeName) ? GameLanguage::Russian : GameLanguage::English;
}

// A stored choice always wins; a player who never chose gets the system's language.
TextManager::TextManager() {
    Engine& e = Engine::Get();
    if (e.Prefs().HasKey(PrefKeys::kLanguage)) {
        lang = e.Prefs().GetInt(PrefKeys::kLanguage, 0) == 1 ? GameLanguage::Russian : GameLanguage::English;
    } else {
        lang = SystemLanguage(e.systemLanguage);
    }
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
