/*
 * Polls the controller each frame until it is in the Menu state, then starts the chosen mode once.
 */
#include "app/StartPointBeh.h"

#include "game/GameBeh.h"
#include "game/GameConfig.h"

namespace inlay {

void StartPointBeh::Update(float /*deltaTime*/) {
    if (done) return;
    auto* controller = scene().Get<GameBeh>(game);
    if (!controller || controller->GetState() != GameState::Menu) return;
    done = true;
    switch (start) {
        case StartKind::Menu:
            break;
        case StartKind::Level:
            // PlayLevel takes no argument, so the level number is put in GameConfig before the
            // call.
            GameConfig::iLevel = level;
            controller->PlayLevel();
            break;
        case StartKind::Endless:
            controller->PlayInfiniteLevel();
            break;
        case StartKind::Daily:
            controller->PlayDailyLevel();
            break;
    }
}

}  // namespace inlay
