// The result screen's star shower: big stars pop up at random places of a
// rectangle for 4 s; then (unless told not to) a line sweeps down it in 0.4 s
// and every star it passes drops out of view. For a player who asked for
// less motion only the first stars come, and they stay.
#pragma once

#include <vector>

#include "effects/StatesManager.h"
#include "platform/Scene.h"

namespace inlay {

enum class StickyStarsState : int { NotActive = 0, Sticking = 1, Falling = 2, Done = -1 };

class StickyStarsBeh : public Behaviour {
  public:
    static constexpr float stickingTime = 4.0f;
    static constexpr float sticking1StarPart = 0.1f;
    static constexpr float fallingTime = 0.4f;
    static constexpr float startScale = 0.02f;
    static constexpr float endScale = 0.6f;
    static constexpr float newStarTimeMax = 0.2f;
    static constexpr int firstStars = 12;
    static constexpr int starsPerWave = 5;
    static constexpr int topOrder = 1000;
    // The most stars one shower makes (the first ones and a wave at most every newStarTimeMax
    // while sticking, one wave spare), and the order under every one of them.
    static constexpr int maxStars =
        firstStars + starsPerWave * (static_cast<int>(stickingTime / newStarTimeMax + 0.5f) + 1);
    static constexpr int belowAllOrder = topOrder - maxStars;

    // Set in the scene: a star sprite carrying a BigStarBeh.
    PrefabRef starBase;

    void Create(Vec3 leftUpCorner, Vec3 rightDownCorner, bool noFall);
    StickyStarsState GetState() const { return static_cast<StickyStarsState>(statesMng.GetState()); }

    void Update(float deltaTime) override;
    void OnDestroy() override;

    std::vector<ObjectRef> stars;
    std::vector<Color> colors;
    Vec3 leftUp;
    Vec3 rightDown;
    float newStarTime = newStarTimeMax;
    bool waves = true;  // more stars every newStarTimeMax
    StatesManager statesMng;

  private:
    void AddStar(int order);
    void StickingStep(float dt);
    void FallingStep();
    void DropStarsAbove(float y);
};

}  // namespace inlay
