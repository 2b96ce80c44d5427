// The built-in player, for tests, demos and tools. It plays only through the
// real input: every tap is a mouse press and release at the on-screen
// position of what it chooses, and it taps at most once per `interval`
// seconds of game time. In the menu it presses Play (or Endless); on the
// level-select screen it picks the highest open level; in a level it taps a
// figure and a place of the same shape, and resumes the level from the
// pause screen; it answers a lost level's and the endless game's result
// screens with Retry and the last level's with Menu, and waits for a won
// level's screen to move on by itself. A full-screen advert is closed with a
// tap once it takes taps. It uses no randomness of its own, so a seed gives
// the same game every time.
//
// With `announceTaps` it makes no taps: it writes each one it wants on the
// trace (event=autoplay_tap n=<count> x= y=, window pixels from the top-left
// corner) and waits until the tap has come in from outside (a press, or what
// a press changes: the screen, the selected tile, an advert) before it
// chooses the next, so that a test can play through the real window.
//
// With `useKeys` it plays with the keyboard instead: it presses the arrows
// that lead the focus to what it would tap (the shortest way), then Enter;
// with `announceKeys` too it only writes each key on the trace (event=
// autoplay_key n=<count> key=Up|Down|Left|Right|Tab|Return) and waits for it
// to come in, as announced taps do. A full-screen advert is still tapped.
#pragma once

#include <optional>
#include <vector>

#include "content/GameScene.h"
#include "platform/Input.h"
#include "platform/Scene.h"

namespace inlay {

class TileBeh;

class Autoplay : public Behaviour {
  public:
    static constexpr float defaultInterval = 0.25f;

    // A player of its own object in the engine's scene, wired to the game's
    // controller, table and menu panel. Made after the scene, it acts after
    // the controller in every frame.
    static Autoplay* AddTo(const content::GameSceneRefs& refs, float interval = defaultInterval);

    // Set by its creator.
    ObjectRef game;
    ObjectRef table;
    ObjectRef menuPanel;
    float interval = defaultInterval;
    bool endless = false;  // the menu answer: Endless instead of Play
    bool daily = false;    // the menu answer: the day's puzzle instead of Play
    bool announceTaps = false;
    bool useKeys = false;       // play with the keys that move the focus and tap
    bool announceKeys = false;  // with useKeys: only announce them
    // An announced tap that has not come in by then is announced again.
    static constexpr float announceTimeout = 3.0f;

    void Update(float deltaTime) override;
    int GetTapCount() const { return tapCount; }
    int GetKeyCount() const { return keyCount; }
    // The key that brings the focus one step nearer to the control at `world`, or taps it there.
    std::optional<NavKey> KeyTowards(Vec3 world) const;

  private:
    struct Candidate {
        ObjectRef tile;
        Vec3 position;
        bool isHole = false;
        std::vector<int> shape;
        float danger = 0.0f;        // how close its area (or chain) is to overflowing, 0 .. 1
        float exitDistance = 0.0f;  // cells left before it sinks out of sight
    };

    // What a tap changes; an announced tap has landed when this changes.
    struct Situation {
        int game = -1;
        int table = -1;
        ObjectRef selected;
        bool advert = false;
        bool focusShown = false;
        ObjectRef focusObject;
        int focusControl = -1;
        bool operator==(const Situation&) const = default;
    };

    Situation Now() const;
    bool AnnouncedTapLanded();
    std::optional<Vec3> ChooseTap();
    std::optional<Vec3> ChooseAdvertTap();
    std::optional<Vec3> ChooseMenuTap() const;
    std::optional<Vec3> ChooseLevelTap() const;
    std::optional<Vec3> ChooseTileTap() const;
    std::optional<Vec3> FindButton(int buttonType) const;
    std::vector<Candidate> CollectTiles() const;
    bool Hittable(ObjectRef ref, Vec3 world) const;
    void Tap(Vec3 world);
    void Announce(Vec3 world);
    void PressKey(NavKey key);

    double clock = 0.0;  // game seconds, summed in double so that S is met exactly
    double lastTap = -1e9;
    int tapCount = 0;
    int keyCount = 0;
    double advertSeen = -1.0;  // when the full-screen advert now up was first seen; -1: none
    bool awaitingPress = false;
    double announcedAt = 0.0;
    Situation announcedIn;
};

}  // namespace inlay
