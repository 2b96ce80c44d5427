#include "levels/LevelCatalogue.h"

#include <optional>
#include <string>
#include <utility>

#include "grid/CardinalDirMask.h"
#include "config/SharedConfig.h"
#include "platform/Log.h"
#include "platform/Random.h"

namespace inlay {
namespace {

enum class Form { Puzzle, Static, Spring };

constexpr CardinalDir N = CardinalDir::North;
constexpr CardinalDir E = CardinalDir::East;
constexpr CardinalDir S = CardinalDir::South;
constexpr CardinalDir W = CardinalDir::West;
constexpr BoardAreaFill kNormal = BoardAreaFill::Normal;
constexpr BoardAreaFill kPuzzle = BoardAreaFill::Puzzle;

// Static areas hold places only, steered toward the rarest shape; the springs
// beside them hold figures only.
const NewTileRules kHolesRare{HolesPartsRule::OnlyHoles, PoolBehavior::AddRare, 1.0f};
const NewTileRules kPartsRandom{HolesPartsRule::OnlyParts, PoolBehavior::Random, 1.0f};

struct AreaRow {
    Form form = Form::Spring;
    Vec2 start;  // in tiles
    int xSize = 1;
    int ySize = 1;
    int iBorder = 0;
    const char* borderMask = "";  // sides with a border; "" adds no mask
    std::vector<int> holes;
    std::vector<int> parts;
    // Puzzle form.
    int minSplits = 0;
    int maxSplits = 0;
    // Static and spring forms.
    BoardAreaFill fill = kPuzzle;
    const char* shifts = "";
    float speed = 0.0f;
    int refill = -1;
    CardinalDir dir = CardinalDir::None;
    bool separated = false;
    float acc = 0.0f;  // 0: no acceleration
    std::optional<NewTileRules> newTiles;
};

struct LevelRow {
    int rulesPool = 0;
    BackImageType back = BackImageType::Teal;
    int palette = 0;
    std::vector<AreaRow> areas;
};

AreaRow Puzzle(Vec2 start, int xs, int ys, int border, std::vector<int> holes, std::vector<int> parts,
               int minSplits, int maxSplits) {
    AreaRow a;
    a.form = Form::Puzzle;
    a.start = start;
    a.xSize = xs;
    a.ySize = ys;
    a.iBorder = border;
    a.holes = std::move(holes);
    a.parts = std::move(parts);
    a.minSplits = minSplits;
    a.maxSplits = maxSplits;
    return a;
}

AreaRow Static(Vec2 start, int xs, int ys, int border, const char* mask, std::vector<int> holes,
               std::vector<int> parts, BoardAreaFill fill, const char* shifts, NewTileRules newTiles) {
    AreaRow a;
    a.form = Form::Static;
    a.start = start;
    a.xSize = xs;
    a.ySize = ys;
    a.iBorder = border;
    a.borderMask = mask;
    a.holes = std::move(holes);
    a.parts = std::move(parts);
    a.fill = fill;
    a.shifts = shifts;
    a.newTiles = newTiles;
    return a;
}

AreaRow Spring(Vec2 start, int xs, int ys, int border, const char* mask, std::vector<int> holes,
               std::vector<int> parts, float speed, BoardAreaFill fill, int refill, CardinalDir dir,
               float acc = 0.0f, bool separated = false,
               std::optional<NewTileRules> newTiles = std::nullopt) {
    AreaRow a;
    a.form = Form::Spring;
    a.start = start;
    a.xSize = xs;
    a.ySize = ys;
    a.iBorder = border;
    a.borderMask = mask;
    a.holes = std::move(holes);
    a.parts = std::move(parts);
    a.speed = speed;
    a.fill = fill;
    a.refill = refill;
    a.dir = dir;
    a.acc = acc;
    a.separated = separated;
    a.newTiles = newTiles;
    return a;
}

// A Normal-filled spring beside a static area: figures only.
AreaRow PartsSpring(Vec2 start, int xs, int ys, int border, const char* mask, std::vector<int> holes,
                    std::vector<int> parts, float speed, int refill, CardinalDir dir, float acc = 0.0f) {
    return Spring(start, xs, ys, border, mask, std::move(holes), std::move(parts), speed, kNormal, refill,
                  dir, acc, false, kPartsRandom);
}

AreaRow HolesStatic(Vec2 start, int xs, int ys, int border, const char* mask, std::vector<int> parts,
                    const char* shifts) {
    return Static(start, xs, ys, border, mask, {0, 1, 2, 3}, std::move(parts), kNormal, shifts, kHolesRare);
}

constexpr float kNoAcc = 0.0f;
constexpr bool kSeparated = true;

using B = BackImageType;

const std::vector<int> k0123 = {0, 1, 2, 3};
const std::vector<int> k012 = {0, 1, 2};
const std::vector<int> k4567 = {4, 5, 6, 7};
const std::vector<int> k4568 = {4, 5, 6, 8};

// clang-format off
const std::vector<LevelRow>& Catalogue() {
    static const std::vector<LevelRow> levels = {
        // 1 .. 6: Teal, palette 0.
        {0, B::Teal, 0, {Puzzle({-1.5f, -3.2f}, 4, 7, 0, {0, 1}, {2}, 0, 0)}},
        {1, B::Teal, 0, {Puzzle({-1.5f, -3.2f}, 4, 7, 0, {0, 1}, {2, 3, 4}, 0, 0)}},
        {2, B::Teal, 0, {Spring({-1.5f, -3.2f}, 4, 7, 0, "", {0, 1}, {2, 3, 4}, 0.2f, kPuzzle, 0, S)}},
        {3, B::Teal, 0, {Spring({-1.5f, -3.2f}, 4, 7, 0, "", {0, 1}, {2, 3, 4}, 0.4f, kPuzzle, 4, S)}},
        {4, B::Teal, 0, {Spring({-1.5f, -3.2f}, 4, 7, 0, "", {0, 1}, {2, 3, 4}, 0.6f, kPuzzle, 4, S)}},
        {4, B::Teal, 0, {Spring({-2.0f, -3.2f}, 5, 7, 0, "", {0, 1}, {2, 3, 4}, 0.6f, kPuzzle, 1, S)}},
        // 7 .. 12: Wood, palette 1.
        {13, B::Wood, 1,
         {HolesStatic({-2.0f, 2.8f}, 5, 1, 1, "NEW", k4567, "S"),
          PartsSpring({-2.0f, -3.2f}, 5, 6, 1, "ESW", k0123, k4567, 0.6f, 0, S)}},
        {5, B::Wood, 1, {Spring({-2.0f, -3.2f}, 5, 7, 1, "", k0123, k4568, 0.7f, kPuzzle, 5, S)}},
        {6, B::Wood, 1, {Spring({-2.0f, -3.2f}, 5, 7, 1, "", k0123, k4567, 0.7f, kPuzzle, 5, N)}},
        {7, B::Wood, 1, {Spring({-2.0f, -3.2f}, 5, 7, 1, "", k0123, k4568, 0.5f, kPuzzle, 5, N)}},
        {8, B::Wood, 1, {Spring({-2.0f, -3.2f}, 5, 7, 1, "", k0123, k4568, 0.4f, kPuzzle, 1, E)}},
        {7, B::Wood, 1, {Spring({-2.0f, -3.2f}, 5, 7, 1, "", k0123, k4568, 0.5f, kPuzzle, 3, W)}},
        // 13 .. 19: Purple, palette 1.
        {9, B::Purple, 1, {Spring({-2.0f, -3.5f}, 5, 8, 3, "", k0123, {4, 5, 6, 7, 8}, 0.5f, kPuzzle, 8, S)}},
        {8, B::Purple, 1,
         {Spring({-2.0f, 0.6f}, 5, 4, 3, "NEW", k0123, k4568, 0.3f, kPuzzle, 0, N),
          Spring({-2.0f, -3.4f}, 5, 4, 3, "ESW", k0123, k4568, 0.3f, kPuzzle, 0, S)}},
        {9, B::Purple, 1,
         {Spring({-2.0f, 0.6f}, 5, 4, 3, "NEW", {1, 2}, {4}, 0.25f, kPuzzle, 2, E),
          Spring({-2.0f, -3.4f}, 5, 4, 6, "ESW", {0, 3}, {7}, 0.25f, kPuzzle, 2, W)}},
        {10, B::Purple, 1,
         {PartsSpring({-2.0f, -3.5f}, 4, 8, 3, "NSW", k0123, k4567, 0.7f, 4, S),
          HolesStatic({2.0f, -3.5f}, 1, 8, 6, "NES", k4567, "NS")}},
        {11, B::Purple, 1, {Spring({-2.0f, -3.5f}, 5, 8, 3, "", k0123, k4568, 0.6f, kPuzzle, 4, N)}},
        {9, B::Purple, 1,
         {Spring({-2.0f, 0.6f}, 5, 4, 3, "NEW", k0123, k4568, 0.3f, kPuzzle, 6, W),
          Spring({-2.0f, -3.4f}, 5, 4, 3, "ESW", k0123, k4568, 0.3f, kPuzzle, 6, E)}},
        {12, B::Purple, 1,
         {PartsSpring({-1.0f, -3.5f}, 4, 8, 3, "NES", k0123, k4567, 0.55f, 4, E),
          HolesStatic({-2.0f, -3.5f}, 1, 8, 6, "NSW", k4567, "NS")}},
        // 20 .. 33: Triple, palette 3.
        {11, B::Triple, 3, {Spring({-2.0f, -3.5f}, 5, 8, 5, "", k0123, k4567, 0.6f, kPuzzle, 12, S)}},
        {12, B::Triple, 3, {Spring({-2.0f, -3.5f}, 5, 8, 5, "", k0123, {4, 5, 7, 8}, 0.2f, kPuzzle, 12, S, 0.02f)}},
        {12, B::Triple, 3,
         {PartsSpring({-2.0f, -3.5f}, 2, 8, 1, "NSW", k0123, {6, 7}, 0.5f, 4, S),
          PartsSpring({1.0f, -3.5f}, 2, 8, 6, "NES", k0123, {4, 5}, 0.5f, 4, S),
          HolesStatic({0.0f, -3.5f}, 1, 8, 5, "NS", k4567, "NS")}},
        {14, B::Triple, 3,
         {HolesStatic({-2.0f, 2.5f}, 5, 2, 5, "NEW", k4567, "EW"),
          PartsSpring({-2.0f, -3.5f}, 5, 6, 1, "ESW", k0123, k4567, 1.0f, 4, S)}},
        {15, B::Triple, 3,
         {PartsSpring({-2.0f, -3.5f}, 2, 8, 1, "NSW", k0123, k4567, 1.0f, 6, S),
          PartsSpring({1.0f, -3.5f}, 2, 8, 1, "NES", k0123, k4568, 1.0f, 6, N),
          HolesStatic({0.0f, -3.5f}, 1, 8, 5, "NS", k4567, "NS")}},
        {8, B::Triple, 3,
         {Spring({-2.0f, 0.6f}, 5, 4, 5, "NEW", k0123, k4567, 0.4f, kPuzzle, 6, N),
          Spring({-2.0f, -3.4f}, 5, 4, 5, "ESW", k0123, k4567, 0.4f, kPuzzle, 6, E)}},
        {16, B::Triple, 3,
         {PartsSpring({-2.0f, 1.5f}, 5, 3, 5, "NEW", k0123, {5, 7}, 0.6f, 6, E),
          PartsSpring({-2.0f, -3.5f}, 5, 3, 6, "ESW", k0123, {4, 5}, 0.6f, 6, W),
          HolesStatic({-2.0f, -0.5f}, 5, 2, 4, "EW", k4567, "EW")}},
        {9, B::Triple, 3,
         {Spring({-2.0f, -3.5f}, 2, 8, 6, "NSW", k0123, {4, 5, 8}, 0.6f, kPuzzle, 12, S, 0.02f),
          Spring({0.0f, -3.5f}, 3, 8, 1, "NES", k0123, {6, 7, 8}, 0.6f, kPuzzle, 8, S)}},
        {4, B::Triple, 3,
         {Spring({-2.0f, -3.5f}, 5, 8, 5, "", k0123, {4, 5, 6, 7, 8}, 0.5f, kPuzzle, 12, N, 0.025f)}},
        {7, B::Triple, 3,
         {Spring({-2.0f, 0.6f}, 5, 4, 5, "NEW", k0123, k4567, 0.5f, kPuzzle, 8, N),
          Spring({-2.0f, -3.4f}, 5, 4, 2, "ESW", k0123, k4567, 0.5f, kPuzzle, 8, S)}},
        {17, B::Triple, 3,
         {HolesStatic({-2.0f, 2.5f}, 5, 2, 5, "NEW", k4567, "EW"),
          PartsSpring({-2.0f, -3.5f}, 5, 6, 2, "ESW", k0123, {4, 5, 8}, 0.4f, 8, S, 0.025f)}},
        // Level 31's middle spring asks for place colour 10, which palette 3
        // does not have: the mask is rejected and its places take any colour.
        {14, B::Triple, 3,
         {HolesStatic({-2.0f, 2.5f}, 5, 2, 5, "NEW", k4567, "EW"),
          PartsSpring({-2.0f, -0.5f}, 5, 3, 7, "EW", {10}, {4, 8}, 0.5f, 6, E, 0.03f),
          PartsSpring({-2.0f, -3.5f}, 5, 3, 2, "ESW", {3}, {7, 9}, 0.4f, 6, W, 0.03f)}},
        {8, B::Triple, 3,
         {Spring({-2.0f, 2.5f}, 5, 2, 5, "NEW", k0123, {6, 7}, 0.4f, kPuzzle, 8, W),
          Spring({-2.0f, -1.5f}, 5, 4, 6, "EW", k0123, {4, 5}, 0.4f, kPuzzle, 8, E),
          Spring({-2.0f, -3.5f}, 5, 2, 2, "ESW", k0123, {8, 9}, 0.4f, kPuzzle, 8, W)}},
        {6, B::Triple, 3, {Spring({-2.0f, -3.5f}, 5, 8, 4, "", k0123, {4, 5, 7, 9}, 0.5f, kPuzzle, 12, S, 0.03f)}},
        // 34 .. 40: Milky, palette 2.
        {4, B::Milky, 2, {Spring({-2.0f, -3.5f}, 5, 8, 4, "", k012, k4567, 0.5f, kPuzzle, 12, S, kNoAcc, kSeparated)}},
        {5, B::Milky, 2,
         {Spring({-2.0f, 1.5f}, 5, 3, 4, "NEW", {0, 1}, k4567, 0.2f, kPuzzle, 7, N, 0.005f),
          Spring({-2.0f, -0.5f}, 5, 2, 1, "EW", {2}, {8}, 0.4f, kPuzzle, 6, W, 0.025f),
          Spring({-2.0f, -3.5f}, 5, 3, 4, "ESW", {0, 1}, k4567, 0.2f, kPuzzle, 7, S, 0.005f)}},
        {12, B::Milky, 2,
         {Spring({-2.0f, -3.5f}, 5, 8, 4, "", k012, k4567, 0.25f, kPuzzle, 12, W, kNoAcc, kSeparated)}},
        {18, B::Milky, 2,
         {Spring({-2.0f, -3.5f}, 5, 8, 4, "", k012, k4568, 0.3f, kPuzzle, 12, E, kNoAcc, kSeparated)}},
        {7, B::Milky, 2,
         {Spring({-2.0f, -3.5f}, 3, 8, 4, "NSW", k012, k4567, 0.6f, kPuzzle, 12, S, 0.02f),
          Spring({1.0f, -3.5f}, 2, 8, 4, "NES", k012, k4568, 0.5f, kPuzzle, 12, N, 0.025f)}},
        {8, B::Milky, 2,
         {Spring({-2.0f, 0.6f}, 5, 4, 4, "NEW", k012, k4567, 0.3f, kPuzzle, 6, W, 0.02f),
          Spring({-2.0f, -3.4f}, 5, 4, 4, "ESW", k012, k4567, 0.3f, kPuzzle, 6, E, 0.02f)}},
        {12, B::Milky, 2,
         {Spring({-2.0f, -3.5f}, 5, 8, 4, "", k012, k4567, 0.3f, kPuzzle, 12, S, 0.01025f, kSeparated)}},
    };
    return levels;
}
// clang-format on

CardinalDirMask MaskOf(const char* sides) {
    CardinalDirMask mask;
    for (const char* c = sides; *c != '\0'; ++c) {
        switch (*c) {
            case 'N':
                mask.SetValue(N, true);
                break;
            case 'E':
                mask.SetValue(E, true);
                break;
            case 'S':
                mask.SetValue(S, true);
                break;
            case 'W':
                mask.SetValue(W, true);
                break;
            default:
                break;
        }
    }
    return mask;
}

template <typename T>
std::shared_ptr<T> At(const std::vector<std::shared_ptr<T>>& list, int index) {
    return index >= 0 && index < static_cast<int>(list.size()) ? list[static_cast<size_t>(index)] : nullptr;
}

std::shared_ptr<BoardAreaScheme> MakeScheme(const AreaRow& row, const std::shared_ptr<Palette>& palette,
                                            float chainSpeed) {
    constexpr int kMat = 0;
    constexpr int kPool = 0;
    Vec2 start = row.start * SharedConfig::tileSizeScale;
    std::shared_ptr<BoardAreaScheme> scheme;
    switch (row.form) {
        case Form::Puzzle:
            scheme =
                std::make_shared<BoardAreaScheme>(palette, kMat, row.iBorder, start, row.xSize, row.ySize,
                                                  true, kPool, chainSpeed, row.minSplits, row.maxSplits);
            break;
        case Form::Static:
            scheme =
                std::make_shared<BoardAreaScheme>(palette, kMat, row.iBorder, start, row.xSize, row.ySize,
                                                  false, kPool, row.fill, chainSpeed, MaskOf(row.shifts));
            break;
        case Form::Spring:
            scheme = std::make_shared<BoardAreaScheme>(palette, kMat, row.iBorder, start, row.xSize,
                                                       row.ySize, true, kPool, row.fill, chainSpeed,
                                                       row.refill, row.dir, row.speed, row.separated);
            break;
    }
    if (row.borderMask[0] != '\0')
        scheme->AddBorderMask(std::make_shared<CardinalDirMask>(MaskOf(row.borderMask)));
    if (row.newTiles) scheme->AddNewTileRules(row.newTiles);
    if (row.acc != 0.0f) scheme->AddSpringAcceleratePerUnit(row.acc, true);
    scheme->AddPaletteMask(true, row.holes);
    scheme->AddPaletteMask(false, row.parts);
    return scheme;
}

}  // namespace

std::shared_ptr<GameLevel> BuildLevel(int iLevel, const std::vector<std::shared_ptr<GameRules>>& rules,
                                      const std::vector<std::shared_ptr<Palette>>& palettes,
                                      float defChainSpeed) {
    const auto& catalogue = Catalogue();
    if (iLevel < 1 || iLevel > SharedConfig::maxLevel || iLevel > static_cast<int>(catalogue.size())) {
        Log::Info("Wrong level number.");
        iLevel = 1;
    }
    const LevelRow& row = catalogue[static_cast<size_t>(iLevel - 1)];
    auto level = GameLevel::MakeCatalogueLevel(At(rules, 0), row.rulesPool, row.back, LevelMusic::Work);
    static constexpr TextID kHints[] = {TextID::Hint1, TextID::Hint2, TextID::Hint3};
    if (iLevel <= 3) {
        level->AddTextHint(kHints[iLevel - 1], Vec3(0.0f, 4.0f, 0.0f));
        level->SetShowHint(true);
    }
    std::shared_ptr<Palette> palette = At(palettes, row.palette);
    for (const AreaRow& area : row.areas) level->AddBoardArea(MakeScheme(area, palette, defChainSpeed));
    return level;
}

std::shared_ptr<GameLevel> BuildEndlessLevel(const std::vector<std::shared_ptr<GameRules>>& rules,
                                             const std::vector<std::shared_ptr<Palette>>& palettes,
                                             float defChainSpeed) {
    // Ten distinct shapes out of the thirty, in the order they were drawn.
    constexpr int kShapes = 30;
    constexpr int kDrawn = 10;
    std::vector<int> remaining;
    for (int i = 0; i < kShapes; ++i) remaining.push_back(i);
    std::vector<int> indexes;
    for (int i = 0; i < kDrawn; ++i) {
        int at = Random::Range(0, static_cast<int>(remaining.size()));
        indexes.push_back(remaining[static_cast<size_t>(at)]);
        remaining.erase(remaining.begin() + at);
    }

    std::shared_ptr<GameRules> endlessRules = At(rules, 1);
    if (endlessRules != nullptr) {
        endlessRules->ClearAreaPools();
        endlessRules->AddAreaPoolWithWindow(indexes, 6, 0.0f, 0.1f);
    }

    auto level = GameLevel::MakeEndlessLevel(endlessRules, 0, BackImageType::Teal, LevelMusic::Work);
    AreaRow spring = Spring({-2.0f, -3.5f}, 5, 8, 0, "", k0123, {4, 5, 6, 7, 8}, 0.1f, kPuzzle, 2, S, 0.008f);
    level->AddBoardArea(MakeScheme(spring, At(palettes, 1), defChainSpeed));
    return level;
}

}  // namespace inlay
