// The localised texts of the game and the current language.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "ui/TextID.h"

namespace inlay {

// Stored under "language" by number: keep every number as it is, and give a new
// language the next one (its catalogue goes at the end of po/LINGUAS).
enum class GameLanguage : int {
    English = 0,
    Russian = 1,
    German = 2,
    French = 3,
    Spanish = 4,
    BrazilianPortuguese = 5,
    Italian = 6,
    Polish = 7,
    Ukrainian = 8,
    Turkish = 9,
};
inline constexpr int kGameLanguageCount = 10;

class TextManager {
  public:
    // The stored language; without one, the system's (Engine::systemLanguages).
    TextManager();

    // The first of the user's languages, most wanted first, that the game speaks: locale
    // names ("de_DE.UTF-8", "C") or language tags ("pt-BR"); English when there is none.
    static GameLanguage SystemLanguage(const std::vector<std::string>& wanted);
    // The user's language on a POSIX desktop, as gettext looks it up: the first of LC_ALL,
    // LC_MESSAGES and LANG that is set and not empty, read through `env` (std::getenv).
    static std::vector<std::string> PosixLanguages(const std::function<const char*(const char*)>& env);
    // Every language, by number.
    static std::vector<GameLanguage> Languages();
    // The language's catalogue ("en", "pt_BR") and its tag for the page ("pt-BR").
    static const char* Code(GameLanguage lang);
    static std::string Tag(GameLanguage lang);
    // The language stored under a number; false for a number no language has.
    static bool FromNumber(int number, GameLanguage& lang);

    void SwitchLanguage(GameLanguage newLang);
    GameLanguage GetLanguage() const { return lang; }
    // The text of `id` in the current language, in capitals where the game shows it so;
    // English where a catalogue lacks it; empty for an id without a text.
    std::string GetText(TextID id) const { return GetText(id, lang); }
    static std::string GetText(TextID id, GameLanguage in);
    // Whether `in`'s catalogue has its own text for `id` (English has every text).
    static bool HasText(TextID id, GameLanguage in);
    // The id's name in TextID, which is its message's context in the catalogues; "" for none.
    static const char* IdName(TextID id);

    // `utf8` in capital letters as `in` writes them: Turkish i becomes İ and ı
    // becomes I; German ß becomes SS.
    static std::string ToUpper(const std::string& utf8, GameLanguage in);

    GameLanguage lang = GameLanguage::English;
};

}  // namespace inlay
