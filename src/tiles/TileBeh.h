// One tile on a board area: a figure (gems) or a place (holes). It is
// selected and matched by taps, slides in chains, shows the area's movement,
// receives flying gems and spins away when it is removed.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "grid/BoardCoords.h"
#include "grid/Direction.h"
#include "platform/Scene.h"
#include "tiles/PartBeh.h"
#include "tiles/RulesEnums.h"
#include "tiles/TileOwner.h"
#include "ui/TouchDispatch.h"

namespace inlay {

class DestroyManager;
class GameRules;
class Palette;

enum class TileState : int { NotActive = 0, Active = 1, PartsFlyBeforeRemove = 2, Removing = 3, Done = 4 };

// Where and what a new tile is.
struct TileSetup {
    BoardCoords cell{};
    Vec3 position{};
    bool isHole = false;
    int iColor = 0;
    bool active = true;  // shown and playable; false: a hidden refill tile
};

// How a tile is removed.
struct TileRemoval {
    bool countAsProgress = true;  // reported to the area as a completed tile
    bool keepParts = false;       // its parts spin away with it
    bool withSound = true;        // the completion sound
};

class TileBeh : public Behaviour, public TapTarget {
  public:
    static constexpr float partMinSpeed = 16.0f;
    static constexpr float partMoveTime = 0.2f;
    static constexpr float removeFullTime = 2.0f;
    static constexpr float removeSpinSpeed = 80.0f;   // degrees per second
    static constexpr float removeShrinkSpeed = 0.8f;  // scale lost per second
    // A wrong pair: both tiles shake sideways, three times, dying away.
    static constexpr float shakeTime = 0.3f;
    static constexpr float shakeAmplitude = 0.07f;  // world units
    static constexpr int shakeCycles = 3;
    // With less motion asked for, they dim this much instead.
    static constexpr float shakeDim = 0.35f;

    // Set in the scene.
    PrefabRef tilePart;         // part object: renderer, trail, PartBeh
    PrefabRef tileGlow;         // selection glow sprite
    PrefabRef DebugCoordsBase;  // object with a DebugCoordsBeh

    void Create(const TileSetup& setup, std::shared_ptr<DestroyManager> _destroyer,
                std::shared_ptr<GameRules> _rules, ObjectRef _brdArea);
    // Adds a part at its place, or flying there from `flyFrom`.
    void AddPart(const PartSpec& spec, std::optional<Vec3> flyFrom = std::nullopt);

    // The tap handler, called by the touch dispatcher.
    void Click() override;
    bool Focusable() const override { return state == TileState::Active; }
    void Select();

    // The selection shared by every tile of every area.
    static ObjectRef GetSelected();
    static void ResetSelected();
    static ObjectRef GetSelectedGlow();
    static void EnableSelectedGlow(bool enable);
    static void SetSelectedGlowPosition(Vec3 pos);

    void Activate();
    void Deactivate();
    void ShowHint(ObjectRef _hinter);
    void HideHint();
    void ClearParts();

    void RemoveTile(TileRemoval how = {});

    // Movement in a tile chain.
    void StartMoveInChain(TileChain* _chain, float speed);
    bool MoveInChain(Vec3 limit, const Direction& dir, float deltaTime);
    void StopMoveInChain();
    void SetSpeedInChain(float newSpeed) { speedInChain = newSpeed; }
    void IncreaseSpeedInChain(float plusSpeed) { speedInChain += plusSpeed; }
    float GetSpeedInChain() const { return speedInChain; }
    bool IsInChain() const { return inChain; }
    TileChain* GetChain() const { return chain; }

    // The logical position, without the area's movement shift.
    void Translate(Vec3 v);
    Vec3 GetPosition() const { return position; }
    void SetPosition(Vec3 p) { position = p; }

    BoardCoords GetBoardCoords() const { return coords; }
    void SetBoardCoords(BoardCoords c) { coords = c; }
    bool IsHole() const { return isHole; }
    int GetColorIndex() const { return iColor; }
    Color GetProgressColor() const { return progressColor; }
    TileState GetState() const { return state; }
    ObjectRef GetBoardArea() const { return brdArea; }
    ObjectRef GetHinter() const { return hinter; }
    const std::vector<ObjectRef>& GetParts() const { return parts; }
    // Shape areas of the parts the tile carried when its removal started:
    // its own, and those that flew in from a figure.
    const std::vector<int>& GetLostParts() const { return lostParts; }
    const std::vector<int>& GetLostOpParts() const { return lostOpParts; }
    // Shape areas of the parts it carries now, split the same way.
    void CollectParts(std::vector<int>& own, std::vector<int>& opposite) const;
    float GetRemoveTime() const { return removeTime; }
    // Seconds of its wrong-pair shake still to go; 0 when still.
    float GetShakeTime() const { return shakeLeft; }
    ObjectRef GetDebugCoords() const { return debugCoords; }

    void Update(float deltaTime) override;
    void OnDestroy() override;

    TileState state = TileState::NotActive;

  private:
    TileOwner* Area() const;
    PartBeh* Part(ObjectRef ref) const;
    void UpdateDisplay();
    void Show(bool show);
    // The shape areas of its parts, in order.
    std::vector<int> Shapes() const;
    // Whether this figure and place carry the same shapes.
    static bool Matches(const TileBeh& figure, const TileBeh& place);
    void MatchWith(TileBeh& other);
    // A figure and a place of different shapes: both shake, a soft sound plays.
    static void AnswerWrongPair(TileBeh& figure, TileBeh& place, const TileBeh& tapped);
    void StartShake();
    // How far the shake moves the tile now (nothing with less motion, which dims it instead).
    Vec3 ShakeOffset() const;
    void UpdateShake(float deltaTime);
    void DestroyDebugCoords();

    BoardCoords coords;
    bool isHole = false;
    int iColor = 0;
    Color progressColor = Color::White();
    ObjectRef brdArea;
    std::shared_ptr<Palette> palette;  // the area's, taken at creation
    std::shared_ptr<DestroyManager> destroyer;
    std::shared_ptr<GameRules> rules;
    std::vector<ObjectRef> parts;
    std::vector<int> lostParts;
    std::vector<int> lostOpParts;
    ObjectRef hinter;
    ObjectRef debugCoords;

    Vec3 position;
    TileChain* chain = nullptr;
    float speedInChain = 0.0f;
    bool inChain = false;
    float removeTime = 0.0f;
    Vec3 removeRotation;
    float shakeLeft = 0.0f;
    Vec3 shakeShown;  // the offset the shake added to the drawn position

    // Held as handles: a destroyed tile or glow (end of a level, of a test)
    // never leaves them pointing at a dead object.
    static inline ObjectRef selected1;
    static inline ObjectRef selectedGlow1;
    friend class SelectionGlowBeh;
};

}  // namespace inlay
