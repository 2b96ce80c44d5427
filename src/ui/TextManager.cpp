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

constexpr int kLastTextId = 96;

// Indexed by TextID.
constexpr std::array<TextPair, kLastTextId + 1> kTexts = {{
    {"", ""},                                 // None
    {"SAVE", "ИГРА"},                         // Save
    {"CAMPAIGN", "КАМПАНИЯ"},                 // Campaign
    {"LEVELS", "УРОВНИ"},                     // Levels
    {"2 PLAYERS", "2 ИГРОКА"},                // Duel
    {"SETTINGS", "НАСТРОЙКИ"},                // Settings
    {"HELP", "ПРАВИЛА"},                      // Help
    {"BACK", "НАЗАД"},                        // Back
    {"SOUND FX", "ЗВУКИ"},                    // SoundFX
    {"MUSIC", "МУЗЫКА"},                      // Music
    {"BEST TIME", "ЛУЧШЕЕ ВРЕМЯ"},            // BestTime
    {"NEW BEST TIME", "НОВОЕ ЛУЧШЕЕ ВРЕМЯ"},  // NewBestTime
    {"CLEAR", "УДАЛИТЬ"},                     // Clear
    {"NEW LEVELS", "ОТКРЫТЫ"},                // LevelsUnlocked1
    {"UNLOCKED", "НОВЫЕ УРОВНИ"},             // LevelsUnlocked2
    {"SCORE", "СЧЁТ"},                        // Score
    {"TAP A GEM AND A HOLE OF THE SAME SHAPE.", "НАЖМИ НА КАМЕНЬ И НА ЛУНКУ ТОЙ ЖЕ ФОРМЫ."},    // Help1_str1
    {"COLORS AND DISTANCE DON'T MATTER.", "ЦВЕТ И РАССТОЯНИЕ НЕ ВАЖНЫ."},                       // Help1_str2
    {"COLORS AND DISTANCE DON'T MATTER.", "ЦВЕТ И РАССТОЯНИЕ НЕ ВАЖНЫ."},                       // Help1_str3
    {"REMOVE ALL TILES OR REMOVE ENOUGH", "УБЕРИ ВСЕ ПЛИТКИ ИЛИ НАБЕРИ ДОСТАТОЧНО"},            // Help2_str1
    {"OF THEM TO FILL PROGRESS BAR", "ЗВЁЗДОЧЕК ЧТОБЫ ЗАПОЛНИТЬ ПОЛОСКУ ПРОГРЕССА"},            // Help2_str2
    {"ADD TOGETHER SHAPES OF NUMBERS", "СКЛАДЫВАЙ ВМЕСТЕ ФИГУРЫ ЧИСЕЛ"},                        // Help3_str1
    {"MAINTAIN PRESSURE IN A GAUGE TO AVOID", "ПОДДЕРЖИВАЙ ДАВЛЕНИЕ В МАНОМЕТРЕ,"},             // Help4_str1
    {"EVAPORATION OF PROGRESS", "ЧТОБЫ ИЗБЕЖАТЬ ИСПАРЕНИЯ ЗВЁЗДОЧЕК"},                          // Help4_str2
    {"ADD TOGETHER NOT INTERSECTING SHAPES", "СОБИРАЙ ВМЕСТЕ НЕ ПЕРЕСЕКАЮЩИЕСЯ ФИГУРЫ"},        // Help5_str1
    {"HOLES ON A TILE WITH A DOTTED FRAME CAN BE", "ОТВЕРСТИЯ В ПУНКТИРНОЙ РАМКЕ МОГУТ БЫТЬ"},  // Help6_str1
    {"REMOVED ONLY TOGETHER", "ЗАПОЛНЕНЫ ТОЛЬКО ВСЕ ОДНОВРЕМЕННО"},                             // Help6_str2
    {"LANGUAGE", "ЯЗЫК"},                                                                       // Language
    {"BLUE PLAYER WINS", "ПОБЕДА СИНЕГО ИГРОКА"},                                               // BlueWins
    {"RED PLAYER WINS", "ПОБЕДА КРАСНОГО ИГРОКА"},                                              // RedWins
    {"DRAW", "НИЧЬЯ"},                                                                          // Draw
    {"PLAY", "ИГРАТЬ"},                                                                         // Play
    {"ENDLESS", "БЕЗ КОНЦА"},                                                                   // Endless
    {"EXIT", "ВЫХОД"},                                                                          // Exit
    {"SPEED BONUS!", "БОНУС ЗА СКОРОСТЬ!"},                                                     // SpeedBonus
    {"LEVEL", "УРОВЕНЬ"},                                                                       // LevelBig
    {"COMPLETE", "ПРОЙДЕН"},                                                                    // Complete
    {"TAP A GEM AND A HOLE OF THE SAME SHAPE", "НАЖМИ НА КАМЕНЬ И НА ЛУНКУ ТОЙ ЖЕ ФОРМЫ"},      // Hint1
    {"COLORS DON'T MATTER", "ЦВЕТ НЕ ВАЖЕН"},                                                   // Hint2
    {"DON'T LET THE TILES SINK TO THE EDGE", "НЕ ДАЙ ПЛИТКАМ ОПУСТИТЬСЯ ДО КРАЯ"},              // Hint3
    {"CLEARED", "ВЫПОЛНЕНО"},                                                                   // Completed
    {"Level", "Уровень"},                                                                       // Level
    {"PAUSE", "ПАУЗА"},                                                                         // Pause
    {"FAILED", "ПРОВАЛЕН"},                                                                     // Failed
    {"CHOOSE A LEVEL", "ВЫБЕРИ УРОВЕНЬ"},                                                       // SelectLevel
    {"CONGRATULATIONS!", "ПОЗДРАВЛЯЕМ!"},                                                       // Gratz
    {"ALL LEVELS COMPLETED.", "ВСЕ УРОВНИ ПРОЙДЕНЫ."},                                          // Gratz1
    {"NOW EVERYTHING IS IN PLACE!", "ТЕПЕРЬ ВСЁ НА СВОИХ МЕСТАХ!"},                             // Gratz2
    {"MORE LEVELS ARE COMING SOON!", "СКОРО БУДУТ НОВЫЕ УРОВНИ!"},                              // Gratz3
    {"CONGRATULATIONS!", "ПОЗДРАВЛЯЕМ!"},                                                       // Gratz4
    {"(TUTORIAL)", "(ОБУЧЕНИЕ)"},                                                               // Tutorial
    {"SPEED BONUSES", "БОНУСЫ ЗА СКОРОСТЬ"},                                                    // BonusPoints
    {"BEST SCORE", "РЕКОРД"},                                                                   // BestScore
    {"NEW BEST SCORE!", "НОВЫЙ РЕКОРД!"},                                        // NewBestScore
    {"MATCHING", "ПАРЫ"},                                                        // HelpMatching
    {"SPRINGS", "ПРУЖИНЫ"},                                                      // HelpSprings
    {"SPRING ROWS SINK STEADILY.", "РЯДЫ НА ПРУЖИНЕ ПОСТЕПЕННО ОПУСКАЮТСЯ."},    // HelpSpring1
    {"EVERY MATCH SPRINGS THEM BACK.", "КАЖДАЯ ПАРА ВОЗВРАЩАЕТ ИХ НАЗАД."},      // HelpSpring2
    {"DON'T LET THEM SINK TO THE EDGE.", "НЕ ДАЙ ИМ ОПУСТИТЬСЯ ДО КРАЯ."},       // HelpSpring3
    {"A PULSING RED BORDER WARNS YOU.", "МИГАЮЩАЯ КРАСНАЯ РАМКА — ОПАСНОСТЬ."},  // HelpSpring4
    {"STATIC ROWS", "НЕПОДВИЖНЫЕ РЯДЫ"},                                         // HelpStatic
    {"STATIC ROWS ARE MADE OF HOLES.", "НЕПОДВИЖНЫЕ РЯДЫ СОСТОЯТ ИЗ ЛУНОК."},    // HelpStatic1
    {"A FILLED HOLE LEAVES A GAP THAT THE ROW CLOSES.",
     "РЯД СМЫКАЕТСЯ НА МЕСТЕ ЗАПОЛНЕННОЙ ЛУНКИ."},                            // HelpStatic2
    {"A NEW HOLE SLIDES IN FROM THE EDGE.", "С КРАЯ ВЪЕЗЖАЕТ НОВАЯ ЛУНКА."},  // HelpStatic3
    {"EVERY MATCH SCORES POINTS.", "КАЖДАЯ ПАРА ПРИНОСИТ ОЧКИ."},             // HelpEndless1
    {"QUICK MATCHES IN A ROW EARN A SPEED BONUS.",
     "БЫСТРЫЕ ПАРЫ ПОДРЯД ДАЮТ БОНУС ЗА СКОРОСТЬ."},               // HelpEndless2
    {"YOUR BEST SCORE IS KEPT.", "РЕКОРД ЗАПОМИНАЕТСЯ."},          // HelpEndless3
    {"VIBRATION", "ВИБРАЦИЯ"},                                     // Vibration
    {"Progress cannot be saved", "Прогресс не сохраняется"},       // ProgressNotSaved
    {"Progress cannot be read", "Прогресс не прочитан"},           // ProgressNotRead
    {"Saved progress was damaged", "Сохранение было повреждено"},  // ProgressDamaged
    {"the disk is full", "диск заполнен"},                         // CauseDiskFull
    {"it is read-only", "доступ только для чтения"},               // CauseReadOnly
    {"no permission", "нет доступа"},                              // CauseNoPermission
    {"its path is not a file", "путь ведет не к файлу"},           // CauseNotAFile
    {"a system error", "системная ошибка"},                        // CauseOther
    {"RESUME", "ПРОДОЛЖИТЬ"},                                      // Resume
    {"RESTART", "ЗАНОВО"},                                         // Restart
    {"RETRY", "ЕЩЁ РАЗ"},                                          // Retry
    {"NEXT", "ДАЛЕЕ"},                                             // Next
    {"MENU", "МЕНЮ"},                                              // Menu
    {"TIME", "ВРЕМЯ"},                                             // Time
    // The settings' switch states and the menu's question before quitting.
    {"ON", "ВКЛ"},                                                // On
    {"OFF", "ВЫКЛ"},                                              // Off
    {"Press Esc again to quit", "Нажми Esc снова, чтобы выйти"},  // QuitAgain
    // The day's puzzle on the menu, and the statistics page.
    {"DAILY", "ЗАДАЧА ДНЯ"},                     // Daily
    {"STATS", "ИТОГИ"},                          // Statistics
    {"STATISTICS", "СТАТИСТИКА"},                // StatisticsTitle
    {"LEVELS COMPLETED", "ПРОЙДЕНО УРОВНЕЙ"},    // StatLevels
    {"STARS", "ЗВЁЗДЫ"},                         // StatStars
    {"GAMES PLAYED", "СЫГРАНО ИГР"},             // StatGames
    {"TILES COMPLETED", "СОБРАНО ПЛИТОК"},       // StatTiles
    {"BEST ENDLESS SCORE", "РЕКОРД БЕЗ КОНЦА"},  // StatBestEndless
    {"TODAY'S BEST", "РЕКОРД ДНЯ"},              // StatDailyBest
    {"DAYS IN A ROW", "ДНЕЙ ПОДРЯД"},            // StatStreak
    {"PLAY TIME", "ВРЕМЯ В ИГРЕ"},               // StatPlayTime
    // The menu's count of the stars won.
    {"OF", "ИЗ"},  // StarsOf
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
