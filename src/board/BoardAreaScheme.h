// The description of one board area before play: where it lies, its size,
// how it behaves and is filled, how it is drawn and how it moves. Built by the
// level catalogue through one of three forms (puzzle, static, spring) plus a
// few optional additions, then read by the board area; never changed after
// the level is built.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "grid/BoardCoords.h"
#include "grid/CardinalDirMask.h"
#include "grid/Direction.h"
#include "platform/Math.h"
#include "sprites/Palette.h"
#include "tiles/NewTileRules.h"

namespace inlay {

enum class BoardAreaType : int32_t {
    Puzzle = 0,
    Static = 1,
    Spring = 3,
};

enum class BoardAreaFill : int32_t {
    Normal = 0,
    Puzzle = 1,
};

class BoardAreaScheme {
  public:
    // Puzzle form.
    BoardAreaScheme(std::shared_ptr<Palette> palette, int iMat, int iBorder, Vec2 start, int xSize, int ySize,
                    bool needToWin, int pool, float chainSpeed, int minSplits, int maxSplits);
    // Static form. An empty shifts mask is corrected to North.
    BoardAreaScheme(std::shared_ptr<Palette> palette, int iMat, int iBorder, Vec2 start, int xSize, int ySize,
                    bool needToWin, int pool, BoardAreaFill fillType, float chainSpeed,
                    const CardinalDirMask& shiftsMask);
    // Spring form. Direction None is corrected to West.
    BoardAreaScheme(std::shared_ptr<Palette> palette, int iMat, int iBorder, Vec2 start, int xSize, int ySize,
                    bool needToWin, int pool, BoardAreaFill fillType, float chainSpeed, int refillLimit,
                    CardinalDir dir, float speed, bool separated);

    // A copy would share the direction object with its original; levels hold
    // schemes by shared pointer instead.
    BoardAreaScheme(const BoardAreaScheme&) = delete;
    BoardAreaScheme& operator=(const BoardAreaScheme&) = delete;
    BoardAreaScheme(BoardAreaScheme&&) = default;
    BoardAreaScheme& operator=(BoardAreaScheme&&) = default;

    // The mask is shared, not copied. Null or all four sides means a border on every side.
    void AddBorderMask(std::shared_ptr<CardinalDirMask> newMask);
    // Absent rules, or a second call, are logged and change nothing.
    void AddNewTileRules(const std::optional<NewTileRules>& rules);
    // Spring areas only.
    void AddSpringAcceleratePerUnit(float springAccelerate, bool smooth);
    // Colour indexes allowed for place tiles (forHoles) or figure tiles. Copying
    // stops at the first index outside the palette.
    void AddPaletteMask(bool forHoles, const std::vector<int>& mask);

    const std::shared_ptr<Palette>& GetPalette() const { return palette; }
    int GetMatIndex() const { return iMat; }
    int GetBorderIndex() const { return iBorder; }
    BoardAreaFill GetFillType() const { return fillType; }
    int GetPool() const { return pool; }
    float GetChainSpeed() const { return chainSpeed; }
    // Null when the area has no new-tile rules.
    const NewTileRules* GetNewTileRules() const { return newTileRules ? &*newTileRules : nullptr; }
    BoardAreaType GetAreaType() const { return areaType; }
    int GetRefillLimit() const { return refillLimit; }
    bool IsNeedToWin() const { return needToWin; }
    int GetMinSplits() const { return puzzleMinSplits; }
    int GetMaxSplits() const { return puzzleMaxSplits; }
    // Null means every side gets a border.
    const std::shared_ptr<CardinalDirMask>& GetBorderMask() const { return borderMask; }
    bool IsSeparatedSpring() const { return separatedSpring; }
    float GetAcceleratePerUnit() const { return accPerUnit; }
    bool IsSmoothAcc() const { return smoothAcc; }
    // The scheme's own direction object: the board area and its chains share it.
    const std::shared_ptr<Direction>& GetMovingDir() const { return moveDir; }
    float GetMovingSpeed() const { return moveMaxSpeed; }
    const CardinalDirMask& GetShiftsMask() const { return shiftsMask; }
    Vec2 GetStart() const { return start; }
    Vec2 GetEnd() const { return end; }
    BoardCoords GetSize() const { return size; }
    const std::optional<std::vector<int>>& GetPaletteMask(bool forHoles) const {
        return forHoles ? holesPaletteMask : partsPaletteMask;
    }

    Vec2 GetCenter() const { return start + (end - start) / 2.0f; }
    // The point lies within [start - eps, end + eps] on both axes.
    bool IsTileInside(Vec2 coords) const;
    // A random allowed shift direction that is not in `excludeMask`; None if there is none.
    CardinalDir GetRandomShift(const CardinalDirMask& excludeMask) const;
    // Whether one of the two areas holds a corner (cell centre) of the other.
    bool CheckAreasOverlap(Vec2 areaStart, Vec2 areaEnd) const;

    // Every field equal; palettes compared by identity, masks and directions by value.
    bool operator==(const BoardAreaScheme& o) const;

  private:
    BoardAreaScheme(std::shared_ptr<Palette> palette, int iMat, int iBorder, int pool, float chainSpeed);
    void Setup(Vec2 start, int xSize, int ySize, bool needToWin);

    Vec2 start;
    Vec2 end;
    BoardCoords size{1, 1};
    bool needToWin = false;
    BoardAreaType areaType = BoardAreaType::Puzzle;
    BoardAreaFill fillType = BoardAreaFill::Normal;
    CardinalDirMask shiftsMask;
    int refillLimit = -1;
    bool separatedSpring = false;
    std::shared_ptr<Direction> moveDir = std::make_shared<Direction>(CardinalDir::None);
    float moveMaxSpeed = 0.0f;
    float accPerUnit = 0.0f;
    bool smoothAcc = false;
    int pool = 0;
    std::optional<NewTileRules> newTileRules;
    std::shared_ptr<Palette> palette;
    int iMat = 0;
    int iBorder = 0;
    float chainSpeed = 0.0f;
    std::shared_ptr<CardinalDirMask> borderMask;
    int puzzleMinSplits = 0;
    int puzzleMaxSplits = 0;
    std::optional<std::vector<int>> holesPaletteMask;
    std::optional<std::vector<int>> partsPaletteMask;
};

}  // namespace inlay
