// The pause screen: an opaque curtain over the whole view (the board stays
// hidden while the clock stands still) and a plate with the title, the level
// it pauses, Resume, Menu and Restart, and the sound and music switches. It
// only records the player's choice; the play table polls it, acts on it and
// destroys the screen. The switches act at once.
#pragma once

#include <string>
#include <vector>

#include "platform/Scene.h"
#include "ui/ButtonType.h"
#include "ui/TextID.h"

namespace inlay {

enum class PauseScrState : int { NotActive = 0, Active = 1, Exit = 2, Play = 3, Restart = 4 };

class PauseScrBeh : public Behaviour {
  public:
    static constexpr Color32 curtainColor{35, 73, 109, 255};
    // Back to front on the "InterLevel" layer: the curtain at 0.
    static constexpr int plateOrder = 1;
    static constexpr int textOrder = 2;
    static constexpr int buttonOrder = 3;

    // Set in the scene.
    PrefabRef buttonBase;
    PrefabRef textBase;
    PrefabRef curtainBase;
    PrefabRef plateBase;  // carries a PlateBeh

    void Create();
    PauseScrState GetState() const { return state; }
    void PressButton(ButtonType type);

    // The table does not dispatch touches during the pause: the screen does.
    void Update(float deltaTime) override;
    void OnDestroy() override;

    // What the screen shows: the curtain, the plate, the texts and the buttons.
    const std::vector<ObjectRef>& GetObjects() const { return objects; }

  private:
    void AddCurtain();
    void AddPlate(float top, float bottom);
    void AddText(const std::string& str, Vec3 pos, float scale);
    void AddButton(ButtonType type, Vec3 pos);

    std::vector<ObjectRef> objects;
    PauseScrState state = PauseScrState::NotActive;
};

}  // namespace inlay
