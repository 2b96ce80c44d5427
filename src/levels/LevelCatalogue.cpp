/*
 * Keeps the numbered levels as a table of plain rows and turns one row into a fresh GameLevel on
 * request. Small helpers stamp each area row with its form and presets; BuildLevel picks a row,
 * looks up the shared rules and palette by index, and has MakeScheme turn each area row into a
 * scheme for the level. The endless level goes through MakeScheme too, but its single area is
 * written in its builder, which first changes the rule set it was given.
 */
#include "levels/LevelCatalogue.h"

#include <optional>
#include <string>
#include <utility>

#include "config/SharedConfig.h"
#include "grid/CardinalDirMask.h"
#include "platform/Log.h"
#include "platform/Random.h"

namespace inlay {
namespace {

// Decides which BoardAreaScheme constructor MakeScheme calls, and with it which fields of an
// AreaRow are read at all.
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

// One board area of a level, written with the names of what it sets.
struct AreaRow {
    // The rows name these fields with designated initialisers, which C++ accepts only in
    // declaration order, so moving a field here can break the table. The helpers below overwrite
    // this one, whatever a row says.
    Form form = Form::Spring;
    // The area's lowest left tile; x grows to the east and y to the north. A start of -2.0 with
    // width 5 gives columns -2, -1, 0, 1 and 2, balanced around zero; width 4 needs -1.5 for the
    // same balance.
    Vec2 start{};  // in tiles
    int width = 1;
    int height = 1;
    int border = 0;                // border style
    // Neighbouring areas leave out the edge they share: in level 7 the upper area has "NEW" and
    // the lower one "ESW", so neither lists the line between them.
    const char* borderSides = "";  // sides with a border; "" adds no mask
    // The numbers count within the palette chosen by the level's row. In each area below, the two
    // lists have no colour in common.
    std::vector<int> holes{};      // palette colours of places and of figures
    std::vector<int> parts{};
    // Puzzle form.
    int minSplits = 0;
    int maxSplits = 0;
    // Static and spring forms.
    float speed = 0.0f;
    BoardAreaFill fill = kPuzzle;
    const char* shifts = "";  // sides a static area's tiles close gaps toward
    // This, the sink and the separated flag are read for springs only. Every spring row sets a
    // refill, if only 0, so -1 stays with the other forms.
    int refill = -1;          // hidden refill tiles per chain
    CardinalDir sink = CardinalDir::None;
    float acc = 0.0f;  // speed gained per completed tile; 0: none
    bool separated = false;
    std::optional<NewTileRules> newTiles{};
};

// Rows fill this by position, not by name. The rules pool and the palette are both plain ints, so
// swapping the two fields would still compile and quietly give each level the wrong numbers. Areas
// join the level in the order written.
struct LevelRow {
    int rulesPool = 0;
    BackImageType back = BackImageType::Teal;
    int palette = 0;
    std::vector<AreaRow> areas;
};

// The row comes in by value, so the helper changes its own copy and hands that back; the other
// helpers do the same.
AreaRow Puzzle(AreaRow a) {
    a.form = Form::Puzzle;
    return a;
}

AreaRow Spring(AreaRow a) {
    a.form = Form::Spring;
    return a;
}

// A Normal-filled spring beside a static area: figures only.
AreaRow PartsSpring(AreaRow a) {
    // Rows built this way stand beside a HolesStatic area in the same level, since these springs
    // bring figures but no places. The fill and tile rules set here replace those of the row.
    a.form = Form::Spring;
    a.fill = kNormal;
    a.newTiles = kPartsRandom;
    return a;
}

// A static area of places of every colour, steered toward the rarest shape.
AreaRow HolesStatic(AreaRow a) {
    a.form = Form::Static;
    // Overwrites the row's holes, which is why rows of this kind list only parts. Those are kept
    // and reach the scheme's palette mask as well.
    a.holes = {0, 1, 2, 3};
    a.fill = kNormal;
    a.newTiles = kHolesRare;
    return a;
}

using B = BackImageType;

const std::vector<int> k0123 = {0, 1, 2, 3};
const std::vector<int> k012 = {0, 1, 2};
const std::vector<int> k4567 = {4, 5, 6, 7};
const std::vector<int> k4568 = {4, 5, 6, 8};

// clang-format off
const std::vector<LevelRow>& Catalogue() {
    // Built once, on the first call, and kept for the rest of the run. It copies the colour lists
    // and tile rules above, so that call must not come before they are set up, as another file's
    // static initialiser might. Level n is row n - 1: inserting a row moves the later levels up
    // one number, while hints and star times stay with the old numbers.
    static const std::vector<LevelRow> levels = {
        // 1 .. 6: Teal, palette 0.
        {0, B::Teal, 0, {Puzzle({.start = {-1.5f, -3.2f}, .width = 4, .height = 7, .border = 0, .holes = {0, 1}, .parts = {2}})}},
        {1, B::Teal, 0, {Puzzle({.start = {-1.5f, -3.2f}, .width = 4, .height = 7, .border = 0, .holes = {0, 1}, .parts = {2, 3, 4}})}},
        {2, B::Teal, 0, {Spring({.start = {-1.5f, -3.2f}, .width = 4, .height = 7, .border = 0, .holes = {0, 1}, .parts = {2, 3, 4}, .speed = 0.2f, .refill = 0, .sink = S})}},
        {3, B::Teal, 0, {Spring({.start = {-1.5f, -3.2f}, .width = 4, .height = 7, .border = 0, .holes = {0, 1}, .parts = {2, 3, 4}, .speed = 0.4f, .refill = 4, .sink = S})}},
        {4, B::Teal, 0, {Spring({.start = {-1.5f, -3.2f}, .width = 4, .height = 7, .border = 0, .holes = {0, 1}, .parts = {2, 3, 4}, .speed = 0.6f, .refill = 4, .sink = S})}},
        {4, B::Teal, 0, {Spring({.start = {-2.0f, -3.2f}, .width = 5, .height = 7, .border = 0, .holes = {0, 1}, .parts = {2, 3, 4}, .speed = 0.6f, .refill = 1, .sink = S})}},
        // 7 .. 12: Wood, palette 1.
        {13, B::Wood, 1,
         {HolesStatic({.start = {-2.0f, 2.8f}, .width = 5, .height = 1, .border = 1, .borderSides = "NEW", .parts = k4567, .shifts = "S"}),
          PartsSpring({.start = {-2.0f, -3.2f}, .width = 5, .height = 6, .border = 1, .borderSides = "ESW", .holes = k0123, .parts = k4567, .speed = 0.6f, .refill = 0, .sink = S})}},
        {5, B::Wood, 1, {Spring({.start = {-2.0f, -3.2f}, .width = 5, .height = 7, .border = 1, .holes = k0123, .parts = k4568, .speed = 0.7f, .refill = 5, .sink = S})}},
        {6, B::Wood, 1, {Spring({.start = {-2.0f, -3.2f}, .width = 5, .height = 7, .border = 1, .holes = k0123, .parts = k4567, .speed = 0.7f, .refill = 5, .sink = N})}},
        {7, B::Wood, 1, {Spring({.start = {-2.0f, -3.2f}, .width = 5, .height = 7, .border = 1, .holes = k0123, .parts = k4568, .speed = 0.5f, .refill = 5, .sink = N})}},
        {8, B::Wood, 1, {Spring({.start = {-2.0f, -3.2f}, .width = 5, .height = 7, .border = 1, .holes = k0123, .parts = k4568, .speed = 0.4f, .refill = 1, .sink = E})}},
        {7, B::Wood, 1, {Spring({.start = {-2.0f, -3.2f}, .width = 5, .height = 7, .border = 1, .holes = k0123, .parts = k4568, .speed = 0.5f, .refill = 3, .sink = W})}},
        // 13 .. 19: Purple, palette 1.
        {9, B::Purple, 1, {Spring({.start = {-2.0f, -3.5f}, .width = 5, .height = 8, .border = 3, .holes = k0123, .parts = {4, 5, 6, 7, 8}, .speed = 0.5f, .refill = 8, .sink = S})}},
        {8, B::Purple, 1,
         {Spring({.start = {-2.0f, 0.6f}, .width = 5, .height = 4, .border = 3, .borderSides = "NEW", .holes = k0123, .parts = k4568, .speed = 0.3f, .refill = 0, .sink = N}),
          Spring({.start = {-2.0f, -3.4f}, .width = 5, .height = 4, .border = 3, .borderSides = "ESW", .holes = k0123, .parts = k4568, .speed = 0.3f, .refill = 0, .sink = S})}},
        {9, B::Purple, 1,
         {Spring({.start = {-2.0f, 0.6f}, .width = 5, .height = 4, .border = 3, .borderSides = "NEW", .holes = {1, 2}, .parts = {4}, .speed = 0.25f, .refill = 2, .sink = E}),
          Spring({.start = {-2.0f, -3.4f}, .width = 5, .height = 4, .border = 6, .borderSides = "ESW", .holes = {0, 3}, .parts = {7}, .speed = 0.25f, .refill = 2, .sink = W})}},
        {10, B::Purple, 1,
         {PartsSpring({.start = {-2.0f, -3.5f}, .width = 4, .height = 8, .border = 3, .borderSides = "NSW", .holes = k0123, .parts = k4567, .speed = 0.7f, .refill = 4, .sink = S}),
          HolesStatic({.start = {2.0f, -3.5f}, .width = 1, .height = 8, .border = 6, .borderSides = "NES", .parts = k4567, .shifts = "NS"})}},
        {11, B::Purple, 1, {Spring({.start = {-2.0f, -3.5f}, .width = 5, .height = 8, .border = 3, .holes = k0123, .parts = k4568, .speed = 0.6f, .refill = 4, .sink = N})}},
        {9, B::Purple, 1,
         {Spring({.start = {-2.0f, 0.6f}, .width = 5, .height = 4, .border = 3, .borderSides = "NEW", .holes = k0123, .parts = k4568, .speed = 0.3f, .refill = 6, .sink = W}),
          Spring({.start = {-2.0f, -3.4f}, .width = 5, .height = 4, .border = 3, .borderSides = "ESW", .holes = k0123, .parts = k4568, .speed = 0.3f, .refill = 6, .sink = E})}},
        {12, B::Purple, 1,
         {PartsSpring({.start = {-1.0f, -3.5f}, .width = 4, .height = 8, .border = 3, .borderSides = "NES", .holes = k0123, .parts = k4567, .speed = 0.55f, .refill = 4, .sink = E}),
          HolesStatic({.start = {-2.0f, -3.5f}, .width = 1, .height = 8, .border = 6, .borderSides = "NSW", .parts = k4567, .shifts = "NS"})}},
        // 20 .. 33: Triple, palette 3.
        {11, B::Triple, 3, {Spring({.start = {-2.0f, -3.5f}, .width = 5, .height = 8, .border = 5, .holes = k0123, .parts = k4567, .speed = 0.6f, .refill = 12, .sink = S})}},
        {12, B::Triple, 3, {Spring({.start = {-2.0f, -3.5f}, .width = 5, .height = 8, .border = 5, .holes = k0123, .parts = {4, 5, 7, 8}, .speed = 0.2f, .refill = 12, .sink = S, .acc = 0.02f})}},
        {12, B::Triple, 3,
         {PartsSpring({.start = {-2.0f, -3.5f}, .width = 2, .height = 8, .border = 1, .borderSides = "NSW", .holes = k0123, .parts = {6, 7}, .speed = 0.5f, .refill = 4, .sink = S}),
          PartsSpring({.start = {1.0f, -3.5f}, .width = 2, .height = 8, .border = 6, .borderSides = "NES", .holes = k0123, .parts = {4, 5}, .speed = 0.5f, .refill = 4, .sink = S}),
          HolesStatic({.start = {0.0f, -3.5f}, .width = 1, .height = 8, .border = 5, .borderSides = "NS", .parts = k4567, .shifts = "NS"})}},
        {14, B::Triple, 3,
         {HolesStatic({.start = {-2.0f, 2.5f}, .width = 5, .height = 2, .border = 5, .borderSides = "NEW", .parts = k4567, .shifts = "EW"}),
          PartsSpring({.start = {-2.0f, -3.5f}, .width = 5, .height = 6, .border = 1, .borderSides = "ESW", .holes = k0123, .parts = k4567, .speed = 1.0f, .refill = 4, .sink = S})}},
        {15, B::Triple, 3,
         {PartsSpring({.start = {-2.0f, -3.5f}, .width = 2, .height = 8, .border = 1, .borderSides = "NSW", .holes = k0123, .parts = k4567, .speed = 1.0f, .refill = 6, .sink = S}),
          PartsSpring({.start = {1.0f, -3.5f}, .width = 2, .height = 8, .border = 1, .borderSides = "NES", .holes = k0123, .parts = k4568, .speed = 1.0f, .refill = 6, .sink = N}),
          HolesStatic({.start = {0.0f, -3.5f}, .width = 1, .height = 8, .border = 5, .borderSides = "NS", .parts = k4567, .shifts = "NS"})}},
        {8, B::Triple, 3,
         {Spring({.start = {-2.0f, 0.6f}, .width = 5, .height = 4, .border = 5, .borderSides = "NEW", .holes = k0123, .parts = k4567, .speed = 0.4f, .refill = 6, .sink = N}),
          Spring({.start = {-2.0f, -3.4f}, .width = 5, .height = 4, .border = 5, .borderSides = "ESW", .holes = k0123, .parts = k4567, .speed = 0.4f, .refill = 6, .sink = E})}},
        {16, B::Triple, 3,
         {PartsSpring({.start = {-2.0f, 1.5f}, .width = 5, .height = 3, .border = 5, .borderSides = "NEW", .holes = k0123, .parts = {5, 7}, .speed = 0.6f, .refill = 6, .sink = E}),
          PartsSpring({.start = {-2.0f, -3.5f}, .width = 5, .height = 3, .border = 6, .borderSides = "ESW", .holes = k0123, .parts = {4, 5}, .speed = 0.6f, .refill = 6, .sink = W}),
          HolesStatic({.start = {-2.0f, -0.5f}, .width = 5, .height = 2, .border = 4, .borderSides = "EW", .parts = k4567, .shifts = "EW"})}},
        {9, B::Triple, 3,
         {Spring({.start = {-2.0f, -3.5f}, .width = 2, .height = 8, .border = 6, .borderSides = "NSW", .holes = k0123, .parts = {4, 5, 8}, .speed = 0.6f, .refill = 12, .sink = S, .acc = 0.02f}),
          Spring({.start = {0.0f, -3.5f}, .width = 3, .height = 8, .border = 1, .borderSides = "NES", .holes = k0123, .parts = {6, 7, 8}, .speed = 0.6f, .refill = 8, .sink = S})}},
        {4, B::Triple, 3,
         {Spring({.start = {-2.0f, -3.5f}, .width = 5, .height = 8, .border = 5, .holes = k0123, .parts = {4, 5, 6, 7, 8}, .speed = 0.5f, .refill = 12, .sink = N, .acc = 0.025f})}},
        {7, B::Triple, 3,
         {Spring({.start = {-2.0f, 0.6f}, .width = 5, .height = 4, .border = 5, .borderSides = "NEW", .holes = k0123, .parts = k4567, .speed = 0.5f, .refill = 8, .sink = N}),
          Spring({.start = {-2.0f, -3.4f}, .width = 5, .height = 4, .border = 2, .borderSides = "ESW", .holes = k0123, .parts = k4567, .speed = 0.5f, .refill = 8, .sink = S})}},
        {17, B::Triple, 3,
         {HolesStatic({.start = {-2.0f, 2.5f}, .width = 5, .height = 2, .border = 5, .borderSides = "NEW", .parts = k4567, .shifts = "EW"}),
          PartsSpring({.start = {-2.0f, -3.5f}, .width = 5, .height = 6, .border = 2, .borderSides = "ESW", .holes = k0123, .parts = {4, 5, 8}, .speed = 0.4f, .refill = 8, .sink = S, .acc = 0.025f})}},
        {14, B::Triple, 3,
         {HolesStatic({.start = {-2.0f, 2.5f}, .width = 5, .height = 2, .border = 5, .borderSides = "NEW", .parts = k4567, .shifts = "EW"}),
          PartsSpring({.start = {-2.0f, -0.5f}, .width = 5, .height = 3, .border = 7, .borderSides = "EW", .holes = k0123, .parts = {4, 8}, .speed = 0.5f, .refill = 6, .sink = E, .acc = 0.03f}),
          PartsSpring({.start = {-2.0f, -3.5f}, .width = 5, .height = 3, .border = 2, .borderSides = "ESW", .holes = {3}, .parts = {7, 9}, .speed = 0.4f, .refill = 6, .sink = W, .acc = 0.03f})}},
        {8, B::Triple, 3,
         {Spring({.start = {-2.0f, 2.5f}, .width = 5, .height = 2, .border = 5, .borderSides = "NEW", .holes = k0123, .parts = {6, 7}, .speed = 0.4f, .refill = 8, .sink = W}),
          Spring({.start = {-2.0f, -1.5f}, .width = 5, .height = 4, .border = 6, .borderSides = "EW", .holes = k0123, .parts = {4, 5}, .speed = 0.4f, .refill = 8, .sink = E}),
          Spring({.start = {-2.0f, -3.5f}, .width = 5, .height = 2, .border = 2, .borderSides = "ESW", .holes = k0123, .parts = {8, 9}, .speed = 0.4f, .refill = 8, .sink = W})}},
        {6, B::Triple, 3, {Spring({.start = {-2.0f, -3.5f}, .width = 5, .height = 8, .border = 4, .holes = k0123, .parts = {4, 5, 7, 9}, .speed = 0.5f, .refill = 12, .sink = S, .acc = 0.03f})}},
        // 34 .. 40: Milky, palette 2.
        {4, B::Milky, 2, {Spring({.start = {-2.0f, -3.5f}, .width = 5, .height = 8, .border = 4, .holes = k012, .parts = k4567, .speed = 0.5f, .refill = 12, .sink = S, .separated = true})}},
        {5, B::Milky, 2,
         {Spring({.start = {-2.0f, 1.5f}, .width = 5, .height = 3, .border = 4, .borderSides = "NEW", .holes = {0, 1}, .parts = k4567, .speed = 0.2f, .refill = 7, .sink = N, .acc = 0.005f}),
          Spring({.start = {-2.0f, -0.5f}, .width = 5, .height = 2, .border = 1, .borderSides = "EW", .holes = {2}, .parts = {8}, .speed = 0.4f, .refill = 6, .sink = W, .acc = 0.025f}),
          Spring({.start = {-2.0f, -3.5f}, .width = 5, .height = 3, .border = 4, .borderSides = "ESW", .holes = {0, 1}, .parts = k4567, .speed = 0.2f, .refill = 7, .sink = S, .acc = 0.005f})}},
        {12, B::Milky, 2,
         {Spring({.start = {-2.0f, -3.5f}, .width = 5, .height = 8, .border = 4, .holes = k012, .parts = k4567, .speed = 0.25f, .refill = 12, .sink = W, .separated = true})}},
        {18, B::Milky, 2,
         {Spring({.start = {-2.0f, -3.5f}, .width = 5, .height = 8, .border = 4, .holes = k012, .parts = k4568, .speed = 0.3f, .refill = 12, .sink = E, .separated = true})}},
        {7, B::Milky, 2,
         {Spring({.start = {-2.0f, -3.5f}, .width = 3, .height = 8, .border = 4, .borderSides = "NSW", .holes = k012, .parts = k4567, .speed = 0.6f, .refill = 12, .sink = S, .acc = 0.02f}),
          Spring({.start = {1.0f, -3.5f}, .width = 2, .height = 8, .border = 4, .borderSides = "NES", .holes = k012, .parts = k4568, .speed = 0.5f, .refill = 12, .sink = N, .acc = 0.025f})}},
        {8, B::Milky, 2,
         {Spring({.start = {-2.0f, 0.6f}, .width = 5, .height = 4, .border = 4, .borderSides = "NEW", .holes = k012, .parts = k4567, .speed = 0.3f, .refill = 6, .sink = W, .acc = 0.02f}),
          Spring({.start = {-2.0f, -3.4f}, .width = 5, .height = 4, .border = 4, .borderSides = "ESW", .holes = k012, .parts = k4567, .speed = 0.3f, .refill = 6, .sink = E, .acc = 0.02f})}},
        {12, B::Milky, 2,
         {Spring({.start = {-2.0f, -3.5f}, .width = 5, .height = 8, .border = 4, .holes = k012, .parts = k4567, .speed = 0.3f, .refill = 12, .sink = S, .acc = 0.01025f, .separated = true})}},
    };
    return levels;
}
// clang-format on

CardinalDirMask MaskOf(const char* sides) {
    // Starts with no side set and adds one per letter, so order and repeats don't matter: "NEW"
    // and "WEN" both leave just south unset. Other characters are skipped without a message, and
    // "" gives an empty mask. The pointer itself must not be null.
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

// Gives null for an index outside the list instead of reading past it. The returned pointer shares
// ownership of the entry with the list.
template <typename T>
std::shared_ptr<T> At(const std::vector<std::shared_ptr<T>>& list, int index) {
    return index >= 0 && index < static_cast<int>(list.size()) ? list[static_cast<size_t>(index)] : nullptr;
}

// Works in two stages: the constructor for the row's form takes the fixed properties, then the Add
// calls put on what only some rows have, and last the two palette masks each area gets. The row is
// only read, so it can serve many builds, and each call yields a new scheme that shares just the
// palette.
std::shared_ptr<BoardAreaScheme> MakeScheme(const AreaRow& row, const std::shared_ptr<Palette>& palette,
                                            float chainSpeed) {
    constexpr int kMat = 0;
    constexpr int kPool = 0;
    // Only the start is scaled from tiles; width and height are passed on as counts of tiles.
    Vec2 start = row.start * SharedConfig::tileSizeScale;
    std::shared_ptr<BoardAreaScheme> scheme;
    // A new Form needs a case here, since scheme would otherwise still be null when the calls
    // after the switch use it.
    switch (row.form) {
        case Form::Puzzle:
            // The constructors are told apart by the types that follow kPool: a float and two ints
            // here, a fill first in the other cases. Changing an argument can therefore pick
            // another overload.
            scheme =
                std::make_shared<BoardAreaScheme>(palette, kMat, row.border, start, row.width, row.height,
                                                  true, kPool, chainSpeed, row.minSplits, row.maxSplits);
            break;
        case Form::Static:
            scheme =
                std::make_shared<BoardAreaScheme>(palette, kMat, row.border, start, row.width, row.height,
                                                  false, kPool, row.fill, chainSpeed, MaskOf(row.shifts));
            break;
        case Form::Spring:
            // Two speeds go in: chainSpeed, the same for each area of a level, and the row's own.
            // Both are floats, so swapping them would go unnoticed by the compiler. Level 3 passes
            // 0.2 as its own speed, with refill 0 and sink south.
            scheme = std::make_shared<BoardAreaScheme>(palette, kMat, row.border, start, row.width,
                                                       row.height, true, kPool, row.fill, chainSpeed,
                                                       row.refill, row.sink, row.speed, row.separated);
            break;
    }
    // An empty string means no call at all, which differs from adding a mask with no side set.
    // Level 8 has border style 1 and no mask; level 7 adds a mask to both its areas.
    if (row.borderSides[0] != '\0')
        scheme->AddBorderMask(std::make_shared<CardinalDirMask>(MaskOf(row.borderSides)));
    if (row.newTiles) scheme->AddNewTileRules(row.newTiles);
    if (row.acc != 0.0f) scheme->AddSpringAcceleratePerUnit(row.acc, true);
    // The flag says which list follows: true for places, false for figures. Level 1 passes {0, 1}
    // with true and {2} with false.
    scheme->AddPaletteMask(true, row.holes);
    scheme->AddPaletteMask(false, row.parts);
    return scheme;
}

}  // namespace

std::shared_ptr<GameLevel> BuildLevel(int iLevel, const std::vector<std::shared_ptr<GameRules>>& rules,
                                      const std::vector<std::shared_ptr<Palette>>& palettes,
                                      float defChainSpeed) {
    const auto& catalogue = Catalogue();
    // Testing both limits keeps the index inside the table even if maxLevel and the number of rows
    // come to differ. With forty rows, 0 and 41 are both turned down.
    if (iLevel < 1 || iLevel > SharedConfig::maxLevel || iLevel > static_cast<int>(catalogue.size())) {
        Log::Info("Wrong level number.");
        // iLevel itself is replaced, so everything below treats the call as one for level 1, its
        // hint included.
        iLevel = 1;
    }
    const LevelRow& row = catalogue[static_cast<size_t>(iLevel - 1)];
    // Numbered levels all use rule set 0 and differ in the pool they name. Several may name the
    // same one: levels 5, 6, 28 and 34 have pool 4.
    auto level = GameLevel::MakeCatalogueLevel(At(rules, 0), row.rulesPool, row.back, LevelMusic::Work);
    static constexpr TextID kHints[] = {TextID::Hint1, TextID::Hint2, TextID::Hint3};
    // This bound must match the length of kHints: level 3 reads entry 2, the last. The hint's
    // position is passed on as it is, without the tile scale that area starts get.
    if (iLevel <= 3) {
        level->AddTextHint(kHints[iLevel - 1], Vec3(0.0f, 4.0f, 0.0f));
        level->SetShowHint(true);
    }
    std::shared_ptr<Palette> palette = At(palettes, row.palette);
    // The level leaves out an area that overlaps an earlier one, so a row's areas must lie side by
    // side. In level 16 the spring fills columns -2 to 1 and the static area takes column 2.
    for (const AreaRow& area : row.areas) level->AddBoardArea(MakeScheme(area, palette, defChainSpeed));
    return level;
}

std::shared_ptr<GameLevel> BuildEndlessLevel(const std::vector<std::shared_ptr<GameRules>>& rules,
                                             const std::vector<std::shared_ptr<Palette>>& palettes,
                                             float defChainSpeed) {
    // Ten distinct shapes out of the thirty, in the order they were drawn.
    constexpr int kShapes = 30;
    constexpr int kDrawn = 10;
    // Shapes still to be drawn. Taking each pick out of this list keeps the ten distinct without
    // retries: the first draw chooses among 30, the tenth among 21. kDrawn must not exceed
    // kShapes, or the list would run out.
    std::vector<int> remaining;
    for (int i = 0; i < kShapes; ++i) remaining.push_back(i);
    std::vector<int> indexes;
    for (int i = 0; i < kDrawn; ++i) {
        // This relies on the upper bound being exclusive, as an index equal to the size would lie
        // past the end.
        int at = Random::Range(0, static_cast<int>(remaining.size()));
        indexes.push_back(remaining[static_cast<size_t>(at)]);
        // Later entries move down one: if the first two draws both give 4, the shapes picked are 4
        // and then 5.
        remaining.erase(remaining.begin() + at);
    }

    // This is the caller's own rule set, changed in place, so an endless level built earlier on it
    // sees the new pool too. Clearing before adding keeps pools from piling up over repeated
    // builds.
    std::shared_ptr<GameRules> endlessRules = At(rules, 1);
    if (endlessRules != nullptr) {
        endlessRules->ClearAreaPools();
        endlessRules->AddAreaPoolWithWindow(indexes, 6, 0.0f, 0.1f);
    }

    auto level = GameLevel::MakeEndlessLevel(endlessRules, 0, BackImageType::Teal, LevelMusic::Work);
    // Starts slower than any numbered spring, at 0.1 against 0.2 for the slowest of those, and
    // gains speed from there. Border sides and tile rules keep their empty defaults, so MakeScheme
    // adds neither.
    AreaRow spring = Spring({.start = {-2.0f, -3.5f},
                             .width = 5,
                             .height = 8,
                             .border = 0,
                             .holes = k0123,
                             .parts = {4, 5, 6, 7, 8},
                             .speed = 0.1f,
                             .refill = 2,
                             .sink = S,
                             .acc = 0.008f});
    level->AddBoardArea(MakeScheme(spring, At(palettes, 1), defChainSpeed));
    return level;
}

}  // namespace inlay
