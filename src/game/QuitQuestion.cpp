/*
 * Runs the two-press quit on one optional time, askedAt_, which is set exactly while the question
 * stands.
 */
#include "game/QuitQuestion.h"

#include "ui/Text2DBeh.h"

namespace inlay {

bool QuitQuestion::Press(Scene& scene, const PrefabRef& textBase, double now) {
    // Expiry comes first: asked at 10.0, a press at 12.0 still quits, but one at 12.5 finds the
    // question dismissed and asks anew.
    Update(scene, now);
    if (IsAsking()) return true;
    askedAt_ = now;
    if (textBase) {
        line_ = Text2DBeh::Spawn(textBase, scene, Vec3(0.0f, y, 0.0f), Text2DBeh::GetText(TextID::QuitAgain),
                                 TextAlign::Center, scale, color, "InterLevel", 100);
    }
    return false;
}

void QuitQuestion::Update(Scene& scene, double now) {
    if (askedAt_ && now - *askedAt_ > window) Dismiss(scene);
}

void QuitQuestion::Dismiss(Scene& scene) {
    askedAt_.reset();
    scene.Destroy(line_);
    line_.Reset();
}

}  // namespace inlay
