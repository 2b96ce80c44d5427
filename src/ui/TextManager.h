// The localised texts of the game and the current language.
#pragma once

#include <string>

#include "ui/TextID.h"

namespace inlay {

enum class GameLanguage : int { English = 0, Russian = 1 };

class TextManager {
  public:
    // Reads the stored language.
    TextManager();

    void SwitchLanguage(GameLanguage newLang);
    GameLanguage GetLanguage() const { return lang; }
    std::string GetText(TextID id) const;

    GameLanguage lang = GameLanguage::English;
};

}  // namespace inlay
