// One board area during a level: creation and filling, lifecycle with its
// curtains, removal bookkeeping of completed tiles, movement and hints.
#pragma once

#include <memory>
#include <vector>

#include "board/BoardAreaState.h"
#include "board/CompletedTileEvent.h"
#include "grid/BoardCoords.h"
#include "grid/Direction.h"
#include "platform/Scene.h"
#include "tiles/TileBlueprint.h"
#include "tiles/TileOwner.h"

namespace inlay {

class BoardAreaScheme;
class BoardLevel;
class GameRules;
class Palette;
class TileBeh;
class DestroyManager;
class TilesMoveChain;
namespace testing {
struct BoardAreaKit;
}

// What BoardAreaBeh::AddTile makes, beyond its cell, position and material.
struct NewTileOptions {
    TilesMoveChain* refillChain = nullptr;     // a hidden refill tile of this chain, not on the board
    bool pushFront = false;                    // on top of the chain's refill stack
    ObjectRef existTile{};                     // re-places this tile instead of making one
    const TileBlueprint* blueprint = nullptr;  // its shapes; none: drawn from the level's rules
};

class BoardAreaBeh : public Behaviour, public TileOwner {
  public:
    // Curtains and lifecycle timing, seconds.
    static constexpr float startingLightTime = 0.6f;
    static constexpr float startingFadeTime = 1.0f;
    static constexpr float startingMoveTime = 1.0f;
    static constexpr float curtainStartColor = 0.39215687f;
    static constexpr float curtainFadedAlpha = 0.2f;
    static constexpr float finishingTimePhase1 = 1.0f;
    static constexpr float finishingTimePhase2 = 0.6f;
    static constexpr float finishingTimePhase3 = 0.6f;
    static constexpr float failingTimePhase1 = 0.5f;
    static constexpr float failingTimePhase2 = 0.2f;
    // Width of the curtain sprite at scale 1, world units.
    static constexpr float curtainSpriteWidth = 1.28f;
    // Movement.
    static constexpr float springDelayMax = 0.2f;
    static constexpr float springBackFactor = 10.0f;
    static constexpr int newTilesBatch = 6;
    static constexpr int smoothAccBlock = 40;
    static constexpr float smoothAccStep = 0.1f;
    static constexpr int removedTileTries = 10;
    // Hints.
    static constexpr int hintMaxUnits = 4;
    static constexpr int hintMinRow = 4;
    static constexpr int hintTries = 20;

    // Set in the scene.
    PrefabRef curtainBase;
    PrefabRef hinterBase;
    PrefabRef debugChainHeadBase;
    PrefabRef debugChainBodyBase;
    bool useBorder = true;  // draws the border style of the scheme around the area

    BoardAreaBeh();
    ~BoardAreaBeh() override;

    // ---- creation and filling ----
    // Fills the area for `level` (no level: an error, and an empty area).
    void Create(std::shared_ptr<BoardAreaScheme> _scheme, std::shared_ptr<const BoardLevel> _level,
                CompletedTileEvent newCompletedTileEvent);
    // Index of the area in its level, reported with every completed tile.
    void SetAreaIndex(int index) { areaIndex = index; }
    int GetAreaIndex() const override { return areaIndex; }
    Vec3 CalcTilePosition(BoardCoords bCoords) const;
    int CountTilesInDir(BoardCoords coords, CardinalDir dir) const;
    // Where refill tiles wait, out of sight.
    static constexpr Vec3 refillPosition{1000.0f, 1000.0f, 0.0f};
    // Makes a tile at a cell and position of material `iMat` (or re-places
    // `existTile`); a null ref when refused.
    ObjectRef AddTile(BoardCoords bCoords, Vec3 pos, int iMat, const NewTileOptions& how = {});
    int GetTilesCount() const { return static_cast<int>(tiles.size()); }
    const std::vector<ObjectRef>& GetTiles() const { return tiles; }
    const std::shared_ptr<BoardAreaScheme>& GetScheme() const { return scheme; }
    SpritePtr GetPartSprite(int iSprite, int iColor, bool isHole) const;
    SpritePtr GetPartFlare(int iSprite) const;
    int GetFullPuzzleTiles() const { return filling.nFullPuzzleTiles; }
    // The inside of the area's border: its tiles, their gems and the
    // selection glow are drawn, and can be tapped, only there.
    ClipRect GetClipRect() const;
    // The border style drawing this area's frame, or a null ref.
    ObjectRef GetBorder() const { return border; }
    // The pieces of that style framing this area, and no other area's.
    const std::vector<ObjectRef>& GetBorderPieces() const { return borderPieces; }
    void ClipToArea(ObjectRef object) const;

    // ---- lifecycle ----
    void StartArea();
    BoardAreaState GetState() const { return state; }
    bool IsPlaying() const override { return state == BoardAreaState::Playing; }
    std::shared_ptr<Palette> GetTilePalette() const override;
    void UpdateArea(float deltaTime);
    bool IsComplete() const;
    // Sunk its whole depth: the level is lost.
    bool IsFailed() const { return motion.failed; }
    void FinishArea();
    void FailArea();
    float GetProgress() const;
    // Completed tiles over every tile the area ever held: completed, on the
    // board, and hidden in the refill stacks (sunk out or not yet in).
    float HeldTilesProgress() const;
    bool CompletedTile(int cost, Vec3 coords, bool isHole) override;
    void IncUnits(int value) { removal.units += value; }
    int GetUnits() const { return removal.units; }
    int GetCompletedTiles() const { return removal.nCompletedTiles; }
    void RemoveTileFromList(ObjectRef tile);
    // Removes everything the area made; safe to call more than once.
    void Clear();
    DestroyManager& GetDestroyer() { return *destroyer; }
    ObjectRef GetHinter() const { return hinter; }
    ObjectRef GetCurtainLeft() const { return curtains.left; }
    ObjectRef GetCurtainRight() const { return curtains.right; }

    // ---- movement ----
    void StartMoving();
    void StopMoving() { motion.moving = false; }
    void UpdateMoving(float deltaTime);
    TilesMoveChain* FindChainForRemovedTile(ObjectRef tile);
    void PushTileInChain(TilesMoveChain* chain);
    void FillChain(TilesMoveChain* chain, ObjectRef exceptTile);
    bool IsSeparatedSpring() const override;
    Vec2 GetShiftVector2() const;
    Vec3 GetShiftVector3() const override;
    float CalcMovePerTime(float deltaTime) const;
    // Units per second a moving spring sinks at now (its rows, when separated); 0 when it stands.
    float GetSinkSpeed() const;
    const std::vector<std::shared_ptr<TilesMoveChain>>& GetChains() const { return chains; }
    bool IsMoving() const { return motion.moving; }
    float GetMoveShift() const { return motion.moveShift; }
    int GetTilesShift() const { return motion.tilesShift; }
    int GetTilesShiftMax() const { return motion.tilesShiftMax; }
    bool IsSpringBack() const { return motion.springBack; }
    bool IsSpringAtTop() const { return motion.springAtTop; }
    const std::vector<TileBlueprint>& GetWaitingTiles() const { return filling.waitingTiles; }

    void Update(float deltaTime) override;
    void OnDestroy() override { Clear(); }

  private:
    friend struct testing::BoardAreaKit;

    // ---- what the area is and holds ----
    GameRules* LevelRules() const;
    bool ShowsHints() const;
    static bool IsGone(const TileBeh* tile);
    TilesMoveChain* FindChainInList(const TilesMoveChain* chain) const;

    BoardAreaState state = BoardAreaState::NotCreated;
    std::shared_ptr<BoardAreaScheme> scheme;
    std::shared_ptr<const BoardLevel> level;
    std::vector<ObjectRef> tiles;
    std::vector<std::shared_ptr<TilesMoveChain>> chains;
    std::shared_ptr<DestroyManager> destroyer;
    CompletedTileEvent completedTileEvent;
    int areaIndex = 0;
    ObjectRef border;
    std::vector<ObjectRef> borderPieces;
    ObjectRef hinter;

    // ---- creation and filling ----
    struct Filling {
        // Of a puzzle fill: every tile the area will ever hold, refill stacks included.
        int nFullPuzzleTiles = 0;
        // The endless supply's next tiles, drawn a batch at a time.
        std::vector<TileBlueprint> waitingTiles;
    };
    static TileBlueprint TakeRandom(std::vector<TileBlueprint>& list);
    ObjectRef MakeTile(BoardCoords bCoords, Vec3 position, int iMat, const NewTileOptions& how);
    TileBlueprint NewBlueprint(GameRules& rules) const;
    int NewTileColour(bool isHole) const;
    void AddParts(TileBeh& tile, const TileBlueprint& bp, int iMat, int colour) const;
    void FindBorder();
    void PlaceOnScheme();
    void FillForScheme();
    void FillTiles();
    void FillPuzzle();
    void MakeAndFillChains();
    Filling filling;

    // ---- lifecycle and curtains ----
    // The two curtains over the area while it opens, closes or fails, and the
    // progress of that sequence.
    struct Curtains {
        ObjectRef left;
        ObjectRef right;
        float halfXsprite = 0.0f;  // a curtain's scale across half the area
        float sizeYsprite = 0.0f;  // a curtain's scale over the area's height
        float stateTime = 0.0f;    // into the current phase, seconds
        int phase = 0;             // of the opening, finishing or failing sequence
    };
    void UpdateStarting(float deltaTime);
    void UpdateFinishing(float deltaTime);
    void UpdateFailing(float deltaTime);
    void StartFinalSequence(bool light);
    void RemoveAllTiles();
    void MakeCurtains();
    void DestroyCurtains();
    void CurtainsScale(float s);
    void CurtainsColor(Color color);
    Curtains curtains;

    // ---- removal bookkeeping and hints ----
    struct Removal {
        int nCompletedTiles = 0;
        int units = 0;  // points of the completed tiles: they speed a spring up
    };
    void AddTileToList(ObjectRef tile);
    void TakeDoneTilesOff();
    void SearchHint();
    Removal removal;

    // ---- motion ----
    // How far the area has sunk as a whole; in a separated spring each chain
    // keeps its own and only the direction and speed are the area's.
    struct Motion {
        std::shared_ptr<Direction> moveDir;
        float moveSpeed = 0.0f;
        bool moving = false;
        float moveShift = 0.0f;  // past the last whole cell
        int tilesShift = 0;      // whole cells sunk
        int tilesShiftMax = 0;   // the area's depth: sinking that far loses the level
        bool springBack = false;
        float springDelay = 0.0f;
        bool springAtTop = false;
        bool failed = false;  // the area, or one of its chains, sank its whole depth
    };
    // Whole cells to shift this frame, for the area or one separated chain.
    static int CellsToShift(float& shift, bool back, int shifted, float distance);
    void ShiftChain(TilesMoveChain& chain, int n, bool back);
    void SpringBookkeeping(bool& back, bool& atTop, float& delay, int& shifted, float shift, int n,
                           float deltaTime);
    void UpdateChains(float deltaTime);
    void MoveSeparatedChains(float deltaTime);
    void MoveWholeArea(float deltaTime);
    void CheckChainsConsistency();
    // Springing back reuses the tiles that sank out before the endless supply makes new ones.
    void PushTileInChain(TilesMoveChain* chain, bool springingBack);
    Motion motion;
};

}  // namespace inlay
