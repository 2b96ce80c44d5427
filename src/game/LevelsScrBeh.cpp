#include "game/LevelsScrBeh.h"

#include "config/LevelRecords.h"
#include "game/GameConfig.h"
#include "platform/Engine.h"
#include "platform/PortraitViewport.h"
#include "ui/ButtonBeh.h"
#include "ui/Text2DBeh.h"

namespace inlay {

namespace {

// The title and the grid of boxes: upright five columns a unit apart; on a landscape screen, wide and short,
// eight columns of larger boxes, so that their numbers stay readable in a 540 pixels tall window.
struct GridLook {
    int columns;
    float spacing, topRow, boxScale;
    float titleY, titleScale;
};
GridLook Grid() {
    if (IsLandscape(Engine::Get().screen)) return {8, 1.45f, 2.8f, 1.35f, 4.45f, 1.1f};
    return {LevelsScrBeh::columns, 1.0f, 3.5f, 1.0f, 4.6f, 1.0f};
}

}  // namespace

Vec3 LevelsScrBeh::BoxPosition(int level) {
    const GridLook grid = Grid();
    const int r = (level - 1) / grid.columns;
    const int c = (level - 1) % grid.columns;
    const float middle = 0.5f * static_cast<float>(grid.columns - 1);
    return {(static_cast<float>(c) - middle) * grid.spacing,
            grid.topRow - static_cast<float>(r) * grid.spacing, 0.0f};
}

void LevelsScrBeh::Create() {
    ClearObjects();
    if (textBase) {
        const GridLook grid = Grid();
        objects.push_back(Text2DBeh::Spawn(textBase, scene(), Vec3(0.0f, grid.titleY, 0.0f),
                                           Text2DBeh::GetText(TextID::SelectLevel), TextAlign::Center,
                                           grid.titleScale, Color::White(), "InterLevel", 1));
    }
    if (levelBoxBase) {
        Scene* sc = &scene();
        ObjectRef self = ref();
        for (int level = 1; level <= rows * columns; ++level) {
            Vec3 pos = BoxPosition(level);
            ObjectRef boxRef = levelBoxBase->Instantiate(scene(), pos);
            if (auto* box = scene().Get<LevelBoxBeh>(boxRef)) {
                if (!box->textBase) box->textBase = textBase;
                // Through the handle: a press after the screen is gone finds nothing.
                box->Create(pos, level, GameConfig::openLevel >= level, [sc, self](int pressed) {
                    if (auto* screen = sc->Get<LevelsScrBeh>(self)) screen->PressLevel(pressed);
                });
                if (GameObject* go = scene().Get(boxRef))
                    go->SetLocalScale(go->LocalScale() * Grid().boxScale);
                // The open level is next until it is completed.
                const PreferenceStore& prefs = Engine::Get().Prefs();
                if (IsLevelCompleted(prefs, level, GameConfig::openLevel)) {
                    box->ShowTick();
                    box->ShowStars(ReadLevelRecord(prefs, level).stars);
                } else if (level == GameConfig::openLevel) {
                    box->MarkNext();
                }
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
    if (state != LevelsScrState::Active || GameConfig::openLevel < level) return;
    selLevel = level;
    state = LevelsScrState::Done;
}

void LevelsScrBeh::ClearObjects() {
    for (ObjectRef obj : objects) scene().Destroy(obj);
    objects.clear();
}

void LevelsScrBeh::OnDestroy() {
    ClearObjects();
}

}  // namespace inlay
