// The built-in player, for tests, demos and tools. It plays only through the
// real input: every tap is a mouse press and release at the on-screen
// position of what it chooses, and it taps at most once per `interval`
// seconds of game time. In the menu it presses Play (or Endless); on the
// level-select screen it picks the highest open level; in a level it taps a
// figure and a place of the same shape; it answers a lost level's and the
// endless game's result screens with Play and the last level's with Menu,
// and waits for a won level's screen to move on by itself. It uses no
// randomness of its own, so a seed gives the same game every time.
#pragma once

#include <optional>
#include <vector>

#include "platform/Scene.h"

namespace inlay {

class TileBeh;

class Autoplay : public Behaviour {
  public:
    static constexpr float defaultInterval = 0.25f;

    // Set by its creator.
    ObjectRef game;
    ObjectRef table;
    ObjectRef menuPanel;
    float interval = defaultInterval;
    bool endless = false;  // the menu answer: Endless instead of Play

    void Update(float deltaTime) override;
    int GetTapCount() const { return tapCount; }

  private:
    struct Candidate {
        ObjectRef tile;
        Vec3 position;
        bool isHole = false;
        std::vector<int> shape;
        float danger = 0.0f;     // how close its area (or chain) is to overflowing, 0 .. 1
        float exitDistance = 0.0f;  // cells left before it sinks out of sight
    };

    std::optional<Vec3> ChooseTap() const;
    std::optional<Vec3> ChooseMenuTap() const;
    std::optional<Vec3> ChooseLevelTap() const;
    std::optional<Vec3> ChooseTileTap() const;
    std::optional<Vec3> FindButton(int buttonType) const;
    std::vector<Candidate> CollectTiles() const;
    bool Hittable(ObjectRef ref, Vec3 world) const;
    void Tap(Vec3 world);

    double clock = 0.0;  // game seconds, summed in double so that S is met exactly
    double lastTap = -1e9;
    int tapCount = 0;
};

}  // namespace inlay
