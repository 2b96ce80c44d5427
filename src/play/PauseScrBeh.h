// The pause screen: an opaque curtain over the whole view, the word for pause
// and two buttons. It only records the player's choice; the play table polls
// it, acts on it and destroys the screen.
#pragma once

#include <string>
#include <vector>

#include "platform/Scene.h"
#include "ui/ButtonType.h"
#include "ui/TextID.h"

namespace inlay {

enum class PauseScrState : int { NotActive = 0, Active = 1, Exit = 2, Play = 3 };

class PauseScrBeh : public Behaviour {
  public:
    static constexpr Color32 curtainColor{35, 73, 109, 255};

    // Set in the scene.
    PrefabRef buttonBase;
    PrefabRef textBase;
    PrefabRef curtainBase;

    void Create();
    PauseScrState GetState() const { return state; }
    void PressButton(ButtonType type);

    // The table does not dispatch touches during the pause: the screen does.
    void Update(float deltaTime) override;
    void OnDestroy() override;

    // What the screen shows: the curtain, the title and the two buttons.
    const std::vector<ObjectRef>& GetObjects() const { return objects; }

  private:
    void AddCurtain();
    void AddTitle(TextID id, Vec3 pos, float scale, int order);
    void AddButton(ButtonType type, Vec3 pos, int order);

    std::vector<ObjectRef> objects;
    PauseScrState state = PauseScrState::NotActive;
};

}  // namespace inlay
