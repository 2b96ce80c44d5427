#include "game/LanguageRow.h"

#include "game/GameConfig.h"
#include "ui/ButtonBeh.h"
#include "ui/Text2DBeh.h"
#include "ui/TextManager.h"

namespace inlay {

void LanguageRow::Add(Scene& scene, const PrefabRef& buttonBase, const PrefabRef& textBase, float y,
                      const PressButton& onPress, std::vector<ObjectRef>& out) {
    if (textBase) {
        out.push_back(Text2DBeh::Spawn(textBase, scene, Vec3(labelX, y, 0.0f),
                                       Text2DBeh::GetText(TextID::Language), TextAlign::Center,
                                       Text2DBeh::CaptionScale(labelScale), Color::White()));
    }
    if (!buttonBase) return;
    const bool russian = GameConfig::textMng && GameConfig::textMng->GetLanguage() == GameLanguage::Russian;
    auto button = [&](ButtonType type, float x, bool current) {
        ObjectRef ref = ButtonBeh::Spawn(buttonBase, scene, type, Vec3(x, y, 0.0f), onPress);
        if (auto* b = scene.Get<ButtonBeh>(ref)) b->SetChosen(current);
        out.push_back(ref);
    };
    button(ButtonType::LangEn, englishX, !russian);
    button(ButtonType::LangRu, russianX, russian);
}

}  // namespace inlay
