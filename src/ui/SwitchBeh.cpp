/*
 * Shows one of two pictures with a word under it, and passes taps to a callback. Click does not
 * change the state itself: the picture and word change only when Show is called.
 */
#include "ui/SwitchBeh.h"

#include "ui/SoundMngrBeh.h"
#include "ui/Text2DBeh.h"

namespace inlay {

void SwitchBeh::Create(Vec3 pos, bool on, std::function<void()> onPress) {
    onPress_ = std::move(onPress);
    gameObject()->SetPosition(pos);
    Show(on);
}

void SwitchBeh::Show(bool on) {
    on_ = on;
    GameObject* go = gameObject();
    // The renderer has to exist before the word is made, because the word takes its layer and
    // order from it.
    if (!go->renderer) go->renderer.emplace();
    go->renderer->sprite = on ? onSprite : offSprite;
    scene().Destroy(word_);
    word_.Reset();
    if (!textBase) return;
    const Vec3 at = go->Position() + Vec3(0.0f, wordShift, 0.0f);
    word_ = Text2DBeh::Spawn(textBase, scene(), at, Text2DBeh::GetText(on ? TextID::On : TextID::Off),
                             TextAlign::Center, Text2DBeh::CaptionScale(wordScale),
                             on ? onWordColor : offWordColor, SortingLayerName(go->renderer->layer),
                             go->renderer->order + 1);
}

void SwitchBeh::Click() {
    if (!onPress_) return;
    // The click is played before the callback runs, so it follows the sound settings as they were
    // before the press.
    if (SoundMngrBeh* sound = SoundMngrBeh::Published()) sound->PlayButtonClick();
    onPress_();
}

void SwitchBeh::OnDestroy() {
    scene().Destroy(word_);
    word_.Reset();
}

}  // namespace inlay
