/*
 * Builds and checks the settings of one board area. Each public constructor passes the common
 * settings to the private one, sets the fields of its own form and ends in Setup, which fixes the
 * rectangle. Unusable sizes, directions and masks are logged, then corrected or refused. The Add
 * methods refine the finished scheme, and the geometry queries work on the start and end that
 * Setup left.
 */
#include "board/BoardAreaScheme.h"

#include <utility>

#include "config/SharedConfig.h"
#include "platform/Log.h"
#include "platform/Random.h"

namespace inlay {
namespace {

// Both edges count as inside. lo must not exceed hi on either axis, or no point can pass.
bool InBox(Vec2 p, Vec2 lo, Vec2 hi) {
    return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y;
}

}  // namespace

// Sets what the three forms share. As the public constructors delegate here, the fields with
// defaults, moveDir among them, exist before their bodies run.
BoardAreaScheme::BoardAreaScheme(std::shared_ptr<Palette> _palette, int _iMat, int _iBorder, int _pool,
                                 float _chainSpeed)
    : pool(_pool), palette(std::move(_palette)), iMat(_iMat), iBorder(_iBorder), chainSpeed(_chainSpeed) {}

BoardAreaScheme::BoardAreaScheme(std::shared_ptr<Palette> _palette, int _iMat, int _iBorder, Vec2 _start,
                                 int xSize, int ySize, bool _needToWin, int _pool, float _chainSpeed,
                                 int minSplits, int maxSplits)
    : BoardAreaScheme(std::move(_palette), _iMat, _iBorder, _pool, _chainSpeed) {
    areaType = BoardAreaType::Puzzle;
    fillType = BoardAreaFill::Puzzle;
    puzzleMinSplits = minSplits;
    puzzleMaxSplits = maxSplits;
    Setup(_start, xSize, ySize, _needToWin);
}

BoardAreaScheme::BoardAreaScheme(std::shared_ptr<Palette> _palette, int _iMat, int _iBorder, Vec2 _start,
                                 int xSize, int ySize, bool _needToWin, int _pool, BoardAreaFill _fillType,
                                 float _chainSpeed, const CardinalDirMask& _shiftsMask)
    : BoardAreaScheme(std::move(_palette), _iMat, _iBorder, _pool, _chainSpeed) {
    areaType = BoardAreaType::Static;
    fillType = _fillType;
    shiftsMask = _shiftsMask;
    if (shiftsMask.AreAllFalse()) {
        Log::Error("Number of possible shifts less than 1. Increased to 1 to fix.");
        shiftsMask.SetValue(CardinalDir::North, true);
    }
    Setup(_start, xSize, ySize, _needToWin);
}

BoardAreaScheme::BoardAreaScheme(std::shared_ptr<Palette> _palette, int _iMat, int _iBorder, Vec2 _start,
                                 int xSize, int ySize, bool _needToWin, int _pool, BoardAreaFill _fillType,
                                 float _chainSpeed, int _refillLimit, CardinalDir dir, float speed,
                                 bool separated)
    : BoardAreaScheme(std::move(_palette), _iMat, _iBorder, _pool, _chainSpeed) {
    areaType = BoardAreaType::Spring;
    fillType = _fillType;
    refillLimit = _refillLimit;
    separatedSpring = separated;
    // Checked before use because dir goes into both moveDir and shiftsMask, which must agree on
    // the way the spring moves.
    if (static_cast<int>(dir) < 0 || static_cast<int>(dir) > static_cast<int>(CardinalDir::West)) {
        Log::Error("No movement direction for spring area. Changed to west.");
        dir = CardinalDir::West;
    }
    moveDir->SetDir(dir);
    moveMaxSpeed = speed;
    shiftsMask.SetValue(dir, true);
    Setup(_start, xSize, ySize, _needToWin);
}

void BoardAreaScheme::Setup(Vec2 _start, int xSize, int ySize, bool _needToWin) {
    start = _start;
    needToWin = _needToWin;
    size = BoardCoords(xSize, ySize);
    // Corrected before end is worked out: a size of 0 would put end one tile before start.
    if (size.x <= 0) {
        Log::Error("X size of board area less than 1. Changed to 1.");
        size.x = 1;
    }
    if (size.y <= 0) {
        Log::Error("Y size of board area less than 1. Changed to 1.");
        size.y = 1;
    }
    // end is the centre of the last cell, not its outer edge, hence size minus one. With start (0,
    // 0), a size of 4 by 3 and a tile scale of 1, end is (3, 2); a single cell gives end equal to
    // start.
    end = start +
          Vec2(static_cast<float>(size.x - 1), static_cast<float>(size.y - 1)) * SharedConfig::tileSizeScale;
}

void BoardAreaScheme::AddBorderMask(std::shared_ptr<CardinalDirMask> newMask) {
    // A full mask is stored as null, so a border on every side has a single form and operator==
    // treats both ways of asking for it as equal.
    if (newMask != nullptr && newMask->AreAllTrue()) newMask.reset();
    borderMask = std::move(newMask);
}

void BoardAreaScheme::AddNewTileRules(const std::optional<NewTileRules>& rules) {
    if (!rules) {
        Log::Error("Empty rules for adding a new tile.");
        return;
    }
    if (newTileRules) {
        Log::Error("Double rules for adding a new tile.");
        return;
    }
    newTileRules = rules;
}

void BoardAreaScheme::AddSpringAcceleratePerUnit(float springAccelerate, bool smooth) {
    if (areaType != BoardAreaType::Spring) {
        Log::Error("Wrong board area type.");
        return;
    }
    accPerUnit = springAccelerate;
    smoothAcc = smooth;
}

void BoardAreaScheme::AddPaletteMask(bool forHoles, const std::vector<int>& mask) {
    if (mask.empty()) {
        Log::Error("Trying to add an empty palette mask.");
        return;
    }
    std::optional<std::vector<int>>& target = forHoles ? holesPaletteMask : partsPaletteMask;
    // A repeated mask is logged but not refused: emplace throws away the earlier list and the new
    // one takes its place.
    if (target) Log::Error("Double palette mask.");
    target.emplace();
    // Without a palette the count is 0 and the first index is refused, leaving the mask present
    // but empty. With 5 colours, the mask 0, 4, 5, 1 is kept as 0, 4.
    int count = palette != nullptr ? palette->Count() : 0;
    for (int index : mask) {
        if (index < 0 || index >= count) {
            Log::Error("Index of color in mask is out of range.");
            break;
        }
        target->push_back(index);
    }
}

bool BoardAreaScheme::IsTileInside(Vec2 coords) const {
    // The margin keeps a tile whose computed position is off by a rounding error from falling
    // outside its own edge cell.
    float eps = SharedConfig::epsilon;
    return InBox(coords, start - Vec2(eps, eps), end + Vec2(eps, eps));
}

CardinalDir BoardAreaScheme::GetRandomShift(const CardinalDirMask& excludeMask) const {
    std::vector<CardinalDir> allowed;
    for (CardinalDir d : CardinalDirMask::kAll) {
        // If North and East are allowed and excludeMask holds North, only East is left to pick; if
        // it holds both, the result is None.
        if (shiftsMask.GetValue(d) && !excludeMask.GetValue(d)) allowed.push_back(d);
    }
    if (allowed.empty()) return CardinalDir::None;
    return allowed[static_cast<size_t>(Random::Range(0, static_cast<int>(allowed.size())))];
}

bool BoardAreaScheme::CheckAreasOverlap(Vec2 areaStart, Vec2 areaEnd) const {
    return InBox(areaStart, start, end) || InBox(areaEnd, start, end) || InBox(start, areaStart, areaEnd) ||
           InBox(end, areaStart, areaEnd);
}

bool BoardAreaScheme::operator==(const BoardAreaScheme& o) const {
    auto sameMask = [](const std::shared_ptr<CardinalDirMask>& a, const std::shared_ptr<CardinalDirMask>& b) {
        // Two nulls are equal and a null never equals a mask; the values are read only when both
        // exist.
        return (a == nullptr || b == nullptr) ? a == b : *a == *b;
    };
    auto sameDir = [](const std::shared_ptr<Direction>& a, const std::shared_ptr<Direction>& b) {
        return (a == nullptr || b == nullptr) ? a == b : *a == *b;
    };
    return start == o.start && end == o.end && size == o.size && needToWin == o.needToWin &&
           areaType == o.areaType && fillType == o.fillType && shiftsMask == o.shiftsMask &&
           refillLimit == o.refillLimit && separatedSpring == o.separatedSpring &&
           sameDir(moveDir, o.moveDir) && moveMaxSpeed == o.moveMaxSpeed && accPerUnit == o.accPerUnit &&
           smoothAcc == o.smoothAcc && pool == o.pool && newTileRules == o.newTileRules &&
           palette == o.palette && iMat == o.iMat && iBorder == o.iBorder && chainSpeed == o.chainSpeed &&
           sameMask(borderMask, o.borderMask) && puzzleMinSplits == o.puzzleMinSplits &&
           puzzleMaxSplits == o.puzzleMaxSplits && holesPaletteMask == o.holesPaletteMask &&
           partsPaletteMask == o.partsPaletteMask;
}

}  // namespace inlay
