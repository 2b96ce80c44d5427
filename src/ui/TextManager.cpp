#include "ui/TextManager.h"

#include "game/GameConfig.h"
#include "platform/Engine.h"

namespace inlay {

TextManager::TextManager() {
    lang = GameLanguage::English;
    if (Engine::Get().Prefs().GetInt(PrefKeys::kLanguage, 0) == 1) lang = GameLanguage::Russian;
}

void TextManager::SwitchLanguage(GameLanguage newLang) {
    lang = newLang;
    Engine::Get().Prefs().SetInt(PrefKeys::kLanguage, newLang == GameLanguage::Russian ? 1 : 0);
}

// Filled in with the text table.
std::string TextManager::GetText(TextID) const { return ""; }

}  // namespace inlay
