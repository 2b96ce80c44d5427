/*
 * Lays out the level grid and records the player's decision in `state`, for the owner to read.
 * Create makes the screen Active; from there PressLevel leads to Done or GoBack to Back, and
 * whichever comes first stands until Create runs again. Boxes and the back button report through
 * handles to this screen, not through pointers to it.
 */
#include "game/LevelsScrBeh.h"

#include "game/GameConfig.h"
#include "ui/ButtonBeh.h"
#include "ui/Text2DBeh.h"

namespace inlay {

// Levels count from 1: level 7 is row 1, column 1, at (-1, 2.5). Subtracting 2 centres the five
// columns on x = 0.
Vec3 LevelsScrBeh::BoxPosition(int level) {
    int r = (level - 1) / columns;
    int c = (level - 1) % columns;
    return {static_cast<float>(c - 2), 3.5f - static_cast<float>(r), 0.0f};
}

void LevelsScrBeh::Create() {
    // Lets Create be called again without leaving a second set of boxes behind.
    ClearObjects();
    if (textBase) {
        objects.push_back(Text2DBeh::Spawn(textBase, scene(), Vec3(0.0f, 4.6f, 0.0f),
                                           Text2DBeh::GetText(TextID::SelectLevel), TextAlign::Center, 1.0f,
                                           Color::White(), "InterLevel", 1));
    }
    if (levelBoxBase) {
        Scene* sc = &scene();
        ObjectRef self = ref();
        for (int level = 1; level <= rows * columns; ++level) {
            Vec3 pos = BoxPosition(level);
            ObjectRef boxRef = levelBoxBase->Instantiate(scene(), pos);
            if (auto* box = scene().Get<LevelBoxBeh>(boxRef)) {
                // A template that brings its own label prefab keeps it.
                if (!box->textBase) box->textBase = textBase;
                // Through the handle: a press after the screen is gone finds nothing.
                box->Create(pos, level, GameConfig::openLevel >= level, [sc, self](int pressed) {
                    if (auto* screen = sc->Get<LevelsScrBeh>(self)) screen->PressLevel(pressed);
                });
                // The levels below the open one have been completed; the open one is next.
                if (level < GameConfig::openLevel) box->ShowTick();
                // Once openLevel is past the last box, every box has a tick and none is marked as
                // next.
                if (level == GameConfig::openLevel) box->MarkNext();
            }
            objects.push_back(boxRef);
        }
    }
    AddBackButton();
    state = LevelsScrState::Active;
}

Vec3 LevelsScrBeh::BackButtonPosition() {
    return GameConfig::LeftUpCorner() + Vec3(0.55f, -0.55f, 0.0f);  // 0.1 clear of the edges
}

void LevelsScrBeh::AddBackButton() {
    Scene* sc = &scene();
    const ObjectRef self = ref();
    ObjectRef back = ButtonBeh::Spawn(buttonBase, scene(), ButtonType::BackFromMenu, BackButtonPosition(),
                                      [sc, self](ButtonType) {
                                          if (auto* screen = sc->Get<LevelsScrBeh>(self)) screen->GoBack();
                                      });
    if (GameObject* go = scene().Get(back)) go->SetLocalScale(Vec3(backButtonScale, backButtonScale, 1.0f));
    if (back) objects.push_back(back);
}

void LevelsScrBeh::GoBack() {
    if (state == LevelsScrState::Active) state = LevelsScrState::Back;
}

void LevelsScrBeh::PressLevel(int level) {
    // The lock is checked here as well as in the box, because this method can be called directly.
    if (state != LevelsScrState::Active || GameConfig::openLevel < level) return;
    selLevel = level;
    state = LevelsScrState::Done;
}

void LevelsScrBeh::ClearObjects() {
    // Destroying a box is enough, as it removes its own label and marks in its OnDestroy.
    for (ObjectRef obj : objects) scene().Destroy(obj);
    objects.clear();
}

void LevelsScrBeh::OnDestroy() {
    ClearObjects();
}

}  // namespace inlay
