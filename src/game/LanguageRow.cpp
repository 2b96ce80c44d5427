/*
 * Builds each language name from two separate objects: a text, and a tap area with a collider laid
 * over it. Both entry points append what they spawn to the caller's list, and nothing here
 * destroys it. A tap runs through LanguageNameBeh::Click to the stored callback, which opens the
 * list from the row and chooses a language in the list. Colours and texts are fixed at spawning,
 * so a newly chosen language shows only once the objects are built again.
 */
#include "game/LanguageRow.h"

#include "game/GameConfig.h"
#include "ui/ButtonBeh.h"
#include "ui/SoundMngrBeh.h"
#include "ui/Text2DBeh.h"

namespace inlay {
namespace {

GameLanguage CurrentLanguage() {
    return GameConfig::textMng ? GameConfig::textMng->GetLanguage() : GameLanguage::English;
}

// A language's own name centred on `pos`, in gold when it is the one in use, under a tap area.
void AddName(Scene& scene, const PrefabRef& textBase, GameLanguage lang, Vec3 pos,
             std::function<void()> onTap, std::vector<ObjectRef>& out) {
    const Color color = lang == CurrentLanguage() ? LanguageRow::chosenColor : Color::White();
    TextPlace place;
    place.maxWidth = LanguageRow::nameWidth;
    place.maxLines = 2;
    place.flow = TextFlow::Centre;
    if (textBase) {
        // The name is looked up in `lang` itself, not in the language in use.
        out.push_back(Text2DBeh::Spawn(textBase, scene, pos, TextManager::GetText(TextID::LanguageName, lang),
                                       TextAlign::Center, Text2DBeh::CaptionScale(LanguageRow::labelScale),
                                       color, place));
    }
    ObjectRef area = scene.CreateObject("LanguageName");
    GameObject* go = scene.Get(area);
    go->SetPosition(Vec3(pos.x, pos.y, pos.z - 0.1f));
    go->tag = "Button";
    go->collider.emplace();
    // Columns stand 2.8 apart and rows 1.15, so areas of 2.6 by 1.0 leave gaps of 0.2 and 0.15 and
    // never overlap.
    go->collider->size = {LanguageRow::nameWidth, LanguageRow::tapHeight};
    auto* name = go->AddComponent<LanguageNameBeh>();
    name->language = lang;
    name->onTap = std::move(onTap);
    out.push_back(area);
}

}  // namespace

void LanguageNameBeh::Click() {
    // Without a handler the tap makes no sound either.
    if (!onTap) return;
    if (SoundMngrBeh* sound = SoundMngrBeh::Published()) sound->PlayButtonClick();
    onTap();
}

void LanguageRow::Add(Scene& scene, const PrefabRef& textBase, float y, const std::function<void()>& open,
                      std::vector<ObjectRef>& out) {
    if (textBase) {
        out.push_back(Text2DBeh::Spawn(textBase, scene, Vec3(labelX, y, 0.0f),
                                       Text2DBeh::GetText(TextID::Language), TextAlign::Center,
                                       Text2DBeh::CaptionScale(labelScale), Color::White()));
    }
    AddName(scene, textBase, CurrentLanguage(), Vec3(nameX, y, 0.0f), open, out);
}

Vec3 LanguageRow::ListPlace(size_t index) {
    // Rounded up, so an odd language goes to the left column: with 5 languages perColumn is 3, and
    // index 4 takes the right column's second row, at (1.4, 1.95).
    const size_t perColumn = (TextManager::Languages().size() + 1) / 2;
    const float x = index < perColumn ? -columnX : columnX;
    return Vec3(x, firstRowY - rowStep * static_cast<float>(index % perColumn), 0.0f);
}

void LanguageRow::AddList(Scene& scene, const PrefabRef& buttonBase, const PrefabRef& textBase, float titleY,
                          float backY, const PressButton& onPress,
                          const std::function<void(GameLanguage)>& choose, std::vector<ObjectRef>& out) {
    if (textBase) {
        out.push_back(Text2DBeh::Spawn(textBase, scene, Vec3(0.0f, titleY, 0.0f),
                                       Text2DBeh::GetText(TextID::Language), TextAlign::Center,
                                       Text2DBeh::CaptionScale(1.0f), Color::White(), "InterLevel", 1));
    }
    const std::vector<GameLanguage> languages = TextManager::Languages();
    for (size_t i = 0; i < languages.size(); ++i) {
        const GameLanguage lang = languages[i];
        // The callback and the language are captured by copy, as the tap comes long after this
        // loop has ended.
        AddName(
            scene, textBase, lang, ListPlace(i), [choose, lang] { choose(lang); }, out);
    }
    if (ObjectRef back = ButtonBeh::Spawn(buttonBase, scene, ButtonType::BackFromLanguages,
                                          Vec3(0.0f, backY, 0.0f), onPress))
        out.push_back(back);
}

}  // namespace inlay
