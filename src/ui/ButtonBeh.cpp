/*
 * Gives a button its picture, caption and press callback, all chosen by its ButtonType. Create
 * stores the type first, since ShowPicture and CreateCaption both read it, and Spawn wraps Create
 * with a prefab, a layer and a drawing order. The caption and the ring of a chosen button are
 * separate objects held by handles. Click passes the type to the callback and then redraws the
 * switches, while Update drives the hover light and the beat.
 */
#include "ui/ButtonBeh.h"

#include "config/SharedConfig.h"
#include "pack/PackNames.h"
#include "platform/Log.h"
#include "ui/SoundMngrBeh.h"
#include "ui/Text2DBeh.h"

namespace inlay {

// The result is a position in btnSprites, so that list has to follow the order of
// packnames::Button. Several types share one picture, such as the three Clear buttons.
int ButtonBeh::PictureIndex(ButtonType type) {
    using Picture = packnames::Button;
    switch (type) {
        case ButtonType::Campaign:
            return Index(Picture::Campaign);
        case ButtonType::Levels:
            return Index(Picture::Levels);
        case ButtonType::Settings:
            return Index(Picture::Settings);
        case ButtonType::BackFromMenu:
        case ButtonType::BackFromSettings:
        case ButtonType::BackFromHelp:
        case ButtonType::BackFromStatistics:
            return Index(Picture::Menu);
        case ButtonType::Sounds:
            // The setting is read at the moment of the call, so a switch shows its new state only
            // after ShowPicture runs again.
            return Index(SharedConfig::enableSound ? Picture::SoundOn : Picture::SoundOff);
        case ButtonType::Music:
            return Index(SharedConfig::enableMusic ? Picture::MusicOn : Picture::MusicOff);
        case ButtonType::Multiplayer:
            return Index(Picture::TwoPlayers);
        case ButtonType::Slot1:
            return Index(Picture::Slot1);
        case ButtonType::Slot2:
            return Index(Picture::Slot2);
        case ButtonType::Slot3:
            return Index(Picture::Slot3);
        case ButtonType::Help:
            return Index(Picture::Help);
        case ButtonType::Exit:
            return Index(Picture::Exit);
        case ButtonType::ClearSlot1:
        case ButtonType::ClearSlot2:
        case ButtonType::ClearSlot3:
            return Index(Picture::Clear);
        case ButtonType::ClearBack1:
        case ButtonType::ClearBack2:
        case ButtonType::ClearBack3:
            return Index(Picture::Back);
        case ButtonType::ClearConfirm1:
        case ButtonType::ClearConfirm2:
        case ButtonType::ClearConfirm3:
            return Index(Picture::Confirm);
        case ButtonType::OK:
        case ButtonType::BackFromLanguages:
            return Index(Picture::Back);
        case ButtonType::LangEn:
            return Index(Picture::English);
        case ButtonType::LangRu:
            return Index(Picture::Russian);
        case ButtonType::Play:
            return Index(Picture::Play);
        case ButtonType::Pause:
            return Index(Picture::Pause);
        case ButtonType::Menu:
            return Index(Picture::Menu);
        case ButtonType::Vibration:
            return Index(SharedConfig::enableVibration ? Picture::VibrationOn : Picture::VibrationOff);
        case ButtonType::Restart:
        case ButtonType::Retry:
            return Index(Picture::Restart);
        case ButtonType::Next:
            return Index(Picture::Next);
        // Has no picture of its own and ends at index 0, the first sprite of the list.
        case ButtonType::Languages:
            break;
    }
    return 0;
}

std::string ButtonBeh::Caption(ButtonType type) {
    switch (type) {
        case ButtonType::Campaign:
            return Text2DBeh::GetText(TextID::Campaign);
        case ButtonType::Levels:
            return Text2DBeh::GetText(TextID::Levels);
        case ButtonType::Settings:
            return Text2DBeh::GetText(TextID::Settings);
        case ButtonType::Sounds:
            return Text2DBeh::GetText(TextID::SoundFX);
        case ButtonType::Music:
            return Text2DBeh::GetText(TextID::Music);
        case ButtonType::Multiplayer:
            return Text2DBeh::GetText(TextID::Duel);
        case ButtonType::Slot1:
            // The slot number is added here, so one translated word serves all three slots.
            return Text2DBeh::GetText(TextID::Save) + " 1";
        case ButtonType::Slot2:
            return Text2DBeh::GetText(TextID::Save) + " 2";
        case ButtonType::Slot3:
            return Text2DBeh::GetText(TextID::Save) + " 3";
        case ButtonType::Help:
            return Text2DBeh::GetText(TextID::Help);
        case ButtonType::Vibration:
            return Text2DBeh::GetText(TextID::Vibration);
        // Play shows only on the pause screen, where it plays on.
        case ButtonType::Play:
            return Text2DBeh::GetText(TextID::Resume);
        case ButtonType::Restart:
            return Text2DBeh::GetText(TextID::Restart);
        case ButtonType::Retry:
            return Text2DBeh::GetText(TextID::Retry);
        case ButtonType::Next:
            return Text2DBeh::GetText(TextID::Next);
        case ButtonType::Menu:
            return Text2DBeh::GetText(TextID::Menu);
        // An empty caption tells CreateCaption to make no text object; picture-only buttons such
        // as Exit and Pause end here.
        default:
            return "";
    }
}

void ButtonBeh::Create(ButtonType bType, Vec3 pos, PressButton func) {
    btnType = bType;
    // The caption is later placed from the object's own position, so it carries this small depth
    // shift too.
    gameObject()->SetPosition(pos + Vec3(0.0f, 0.0f, -0.1f));
    OnPressButton = std::move(func);
    if (bType == ButtonType::Play) beat = true;
    // Create may run again on the same button; the old caption goes first so that two never
    // overlap.
    scene().Destroy(textObj);
    textObj.Reset();
    // A button whose picture cannot be found gets no caption either.
    if (!ShowPicture()) return;
    CreateCaption();
}

// Returns an empty handle without a prefab, and the bare object when the prefab has no ButtonBeh.
// An empty `layer` keeps the prefab's own layer and order, and `order` is then ignored.
ObjectRef ButtonBeh::Spawn(const PrefabRef& base, Scene& scene, ButtonType type, Vec3 pos, PressButton func,
                           const std::string& layer, int order) {
    if (!base) return {};
    ObjectRef ref = base->Instantiate(scene, pos);
    GameObject* go = scene.Get(ref);
    auto* button = go ? go->GetComponent<ButtonBeh>() : nullptr;
    if (!button) return ref;
    // Create makes the caption while the renderer still has the prefab's layer, which is why the
    // caption is given its layer again further down.
    button->Create(type, pos, std::move(func));
    if (layer.empty()) return ref;
    if (!go->renderer) go->renderer.emplace();
    go->renderer->SetLayer(layer);
    go->renderer->order = order;
    // The caption stays just above its button.
    if (auto* caption = scene.Get<Text2DBeh>(button->textObj)) caption->SetLayer(layer, order + 1);
    return ref;
}

bool ButtonBeh::ShowPicture() {
    const int index = PictureIndex(btnType);
    // On failure the renderer is left untouched, so an earlier picture stays.
    if (index >= static_cast<int>(btnSprites.size())) {
        Log::Error("Index of button sprite is out of range.");
        return false;
    }
    GameObject* go = gameObject();
    if (!go->renderer) go->renderer.emplace();
    go->renderer->sprite = btnSprites[static_cast<size_t>(index)];
    return true;
}

void ButtonBeh::CreateCaption() {
    const std::string caption = Caption(btnType);
    if (caption.empty() || !text2Dbase) return;
    // A separate object, so that the beat never scales the caption.
    const Vec3 anchor = gameObject()->Position() + Vec3(0.0f, textVerShift, 0.0f);
    // Drawn on the button's layer, just above it, so whatever the button
    // shows over also leaves its caption readable.
    const auto& r = gameObject()->renderer;
    // The layer and order are read once, here; a button without a renderer passes an empty layer
    // name and order 0.
    textObj = Text2DBeh::Spawn(text2Dbase, scene(), anchor, caption, TextAlign::Center,
                               Text2DBeh::CaptionScale(defaultScale), defaultColor,
                               r ? SortingLayerName(r->layer) : "", r ? r->order + 1 : 0);
}

// The ring is the button's child, just under it: it beats and goes with the button.
void ButtonBeh::SetChosen(bool chosen) {
    // Only one ring handle is kept, so a repeated call with the same value must not create another
    // ring.
    if (chosen == IsChosen()) return;
    if (!chosen) {
        scene().Destroy(ringObj);
        ringObj.Reset();
        return;
    }
    // Without a ring sprite the choice leaves no visible mark.
    if (!chosenRingSprite) return;
    ringObj = scene().CreateObject("ButtonRing");
    GameObject* ring = scene().Get(ringObj);
    ring->SetParent(ref(), false);
    ring->renderer.emplace();
    ring->renderer->sprite = chosenRingSprite;
    // Copied once, so SetChosen belongs after the button's layer and order are set. With the
    // button at order 5, the ring is drawn at 4 and the caption at 6.
    if (const auto& r = gameObject()->renderer) {
        ring->renderer->layer = r->layer;
        ring->renderer->order = r->order - 1;
    }
}

void ButtonBeh::Click() {
    // A button without a callback is inert: no sound, and no hover light in Update.
    if (!OnPressButton) return;
    // Played ahead of the callback, which may close the screen or change the sound setting.
    if (SoundMngrBeh* sound = SoundMngrBeh::Published()) sound->PlayButtonClick();
    const ObjectRef self = ref();
    OnPressButton(btnType);
    // The callback toggles the switch the picture shows; it may also have
    // closed the screen this button is on.
    if (!scene().IsAlive(self)) return;
    // These three are the types whose picture PictureIndex picks by a setting; the others have
    // nothing to redraw.
    if (btnType == ButtonType::Sounds || btnType == ButtonType::Music || btnType == ButtonType::Vibration)
        ShowPicture();
}

void ButtonBeh::Update(float deltaTime) {
    const bool hovered = OnPressButton && HoverLight::ButtonUnderMouse() == ref();
    // Called every frame, with an empty handle when the mouse is elsewhere. It stands before the
    // `beat` check so that buttons that do not beat take part too.
    hover_.Follow(scene(), hovered ? ref() : ObjectRef{});
    if (!beat) return;
    // The scale runs up and down at a steady rate between buttonScale and maxBeatScale. Each end
    // clamps it and turns the direction, so a long frame cannot carry it outside: if the upper end
    // were 1.1 and a step reached 1.13, it would be set to 1.1 and shrink from there.
    beatScale += beatScaleDelta * deltaTime * beatDir;
    if (beatScale < buttonScale) {
        beatScale = buttonScale;
        beatDir = 1.0f;
    }
    if (beatScale > maxBeatScale) {
        beatScale = maxBeatScale;
        beatDir = -1.0f;
    }
    gameObject()->SetLocalScale(Vec3(beatScale, beatScale, 1.0f));
}

void ButtonBeh::OnDestroy() {
    // The caption is not a child of the button, so it would stay on screen if it were not
    // destroyed here.
    scene().Destroy(textObj);
    textObj.Reset();
    ringObj.Reset();  // a child: destroyed with the button
}

}  // namespace inlay
