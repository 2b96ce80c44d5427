// The localised texts of the game and the current language.
#pragma once

#include <string>

#include "ui/TextID.h"

namespace inlay {

enum class GameLanguage : int { English = 0, Russian = 1 };

class TextManager {
  public:
    // The stored language; without one, the system's (Engine::systemLanguage).
    TextManager();
    // Russian for a Russian locale or language tag ("ru_RU.UTF-8", "ru-RU"), else English.
    static GameLanguage SystemLanguage(const std::string& localeName);

    void SwitchLanguage(GameLanguage newLang);
    GameLanguage GetLanguage() const { return lang; }
    std::string GetText(TextID id) const;

    GameLanguage lang = GameLanguage::English;
};

}  // namespace inlay
