// Board area: creation and filling with tiles.
#include "board/BoardAreaBeh.h"

#include <algorithm>
#include <cmath>

#include "board/BoardAreaScheme.h"
#include "board/BoardLevel.h"
#include "board/BorderBeh.h"
#include "board/TilesMoveChain.h"
#include "config/SharedConfig.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "sprites/PartSpritesManager.h"
#include "sprites/TileMaterial.h"
#include "tiles/DestroyManager.h"
#include "tiles/GameRules.h"
#include "tiles/TileBeh.h"

namespace inlay {

// Takes a blueprint at a uniformly random index out of the list.
TileBlueprint BoardAreaBeh::TakeRandom(std::vector<TileBlueprint>& list) {
    // The list must not be empty, because the element at the drawn index is read without a check;
    // the puzzle fills test for that before calling.
    int i = Random::Range(0, static_cast<int>(list.size()));
    // Moved out before the erase, which closes the gap and shifts later entries down. Repeated
    // calls therefore hand out every blueprint exactly once, in random order.
    TileBlueprint bp = std::move(list[static_cast<size_t>(i)]);
    list.erase(list.begin() + i);
    return bp;
}

// A tile counts as gone from the moment its removal starts, not just when it ends. The pointer is
// dereferenced, so callers must have resolved the tile first.
bool BoardAreaBeh::IsGone(const TileBeh* t) {
    return t->GetState() == TileState::Removing || t->GetState() == TileState::Done;
}

// The destroyer exists from construction because GetDestroyer dereferences it, even before Create
// has run.
BoardAreaBeh::BoardAreaBeh() : destroyer(std::make_shared<DestroyManager>()) {}

BoardAreaBeh::~BoardAreaBeh() = default;

// Order matters here: old contents are cleared, bookkeeping is reset, the border style is found,
// the object is placed, the cells are filled, and the state becomes Created last. A null level
// still gets that far, with no tiles; a null scheme returns early, before anything is built.
void BoardAreaBeh::Create(std::shared_ptr<BoardAreaScheme> _scheme, std::shared_ptr<const BoardLevel> _level,
                          CompletedTileEvent newCompletedTileEvent) {
    if (state != BoardAreaState::NotCreated) Clear();
    completedTileEvent = std::move(newCompletedTileEvent);
    scheme = std::move(_scheme);
    level = std::move(_level);
    if (!scheme) {
        Log::Error("Empty scheme for a board area.");
        return;
    }
    // Fresh values drop what an earlier board left behind: units and completed tiles return to 0,
    // and the puzzle total stays 0 unless a puzzle fill sets it.
    filling = {};
    curtains = {};
    removal = {};
    motion = {.moveDir = scheme->GetMovingDir(), .moveSpeed = scheme->GetMovingSpeed()};
    // Must be replaced before the filling below, since MakeTile passes this pointer to the tiles
    // it creates.
    destroyer = std::make_shared<DestroyManager>();
    tiles.clear();
    chains.clear();

    // FindBorder comes first because PlaceOnScheme builds the frame from the style it stores.
    // FillForScheme comes last and relies on the motion direction set above.
    FindBorder();
    PlaceOnScheme();
    FillForScheme();

    hinter.Reset();
    // Uses the object's position, so it has to follow PlaceOnScheme, which moves the object to the
    // scheme's centre.
    if (ShowsHints() && hinterBase) hinter = hinterBase->Instantiate(scene(), gameObject()->Position(), 0.0f);
    state = BoardAreaState::Created;
}

void BoardAreaBeh::FindBorder() {
    const int iBorder = scheme->GetBorderIndex();
    // Cleared before the range check, so a bad index leaves the area without a style or pieces
    // rather than with those of a previous scheme. The error does not stop the creation.
    border.Reset();
    borderPieces.clear();
    if (iBorder < 0 || iBorder >= static_cast<int>(SharedConfig::borders.size())) {
        Log::Error("Index of border is out of range.");
    } else {
        border = SharedConfig::borders[static_cast<size_t>(iBorder)];
    }
}

// The area's object covers its cells and a margin; its border is drawn around them.
void BoardAreaBeh::PlaceOnScheme() {
    const BoardCoords size = scheme->GetSize();
    // Each curtain spans half the width but the full height: for 6 by 9 cells the scales are 3 and
    // 9 times spriteScale.
    curtains.halfXsprite = SharedConfig::spriteScale * static_cast<float>(size.x) * 0.5f;
    curtains.sizeYsprite = SharedConfig::spriteScale * static_cast<float>(size.y);

    GameObject* go = gameObject();
    const Vec2 centre = scheme->GetCenter();
    go->SetPosition({centre.x, centre.y, 0.0f});
    // The 0.4 is added once per dimension, whatever the number of cells.
    go->SetLocalScale({SharedConfig::tileSizeScale * static_cast<float>(size.x) + 0.4f,
                       SharedConfig::tileSizeScale * static_cast<float>(size.y) + 0.4f, 1.0f});

    if (useBorder) {
        // When the style can't be resolved, borderPieces stays empty, as FindBorder left it.
        if (auto* b = scene().Get<BorderBeh>(border))
            borderPieces = b->MakeBorder(scheme->GetStart(), size.x, size.y, scheme->GetBorderMask());
    }
}

// A spring fills its chains; other areas fill their cells, at random or as a puzzle.
void BoardAreaBeh::FillForScheme() {
    // The order of the tests decides the fill. A spring whose direction is missing or undefined
    // gets no chains and falls through to the plain fills, and a missing level makes no tiles,
    // though the spring depth below is still set.
    if (!level) {
        Log::Error("No level to fill a board area.");
    } else if (scheme->GetAreaType() == BoardAreaType::Spring && motion.moveDir &&
               motion.moveDir->IsDefined()) {
        MakeAndFillChains();
    } else if (scheme->GetFillType() == BoardAreaFill::Normal) {
        FillTiles();
    } else {
        FillPuzzle();
    }
    if (scheme->GetAreaType() != BoardAreaType::Spring) return;
    const BoardCoords size = scheme->GetSize();
    const bool horizontal = motion.moveDir && (motion.moveDir->IsEqual(CardinalDir::East) ||
                                               motion.moveDir->IsEqual(CardinalDir::West));
    // Depth is measured along the axis of movement: a 6 by 9 area gets 6 when moving east or west
    // and 9 otherwise, also when there is no direction.
    motion.tilesShiftMax = horizontal ? size.x : size.y;
    // Chains of a separated spring sink independently, so each needs the depth limit and direction
    // for itself.
    if (scheme->IsSeparatedSpring()) {
        for (auto& chain : chains) {
            chain->tilesShiftMax = motion.tilesShiftMax;
            chain->moveDir = motion.moveDir;
        }
    }
}

// The scheme's start is the centre of cell {0, 0}, and x and y grow by one tileSizeScale per cell.
// Coordinates outside the grid are not rejected but extrapolated; without a scheme the origin
// serves as the start.
Vec3 BoardAreaBeh::CalcTilePosition(BoardCoords c) const {
    Vec2 start = scheme ? scheme->GetStart() : Vec2{};
    return {start.x + SharedConfig::tileSizeScale * static_cast<float>(c.x),
            start.y + SharedConfig::tileSizeScale * static_cast<float>(c.y), 0.0f};
}

// Counts grid cells between `c` and the edge, excluding `c` itself, whether or not they hold
// tiles. In a 6 by 9 area, cell {2, 3} gives 5 to the north, 3 east, 3 south and 2 west. A cell
// outside the grid gives 0.
int BoardAreaBeh::CountTilesInDir(BoardCoords c, CardinalDir dir) const {
    if (!scheme) return 0;
    BoardCoords size = scheme->GetSize();
    if (c.x < 0 || c.y < 0 || c.x >= size.x || c.y >= size.y) return 0;
    switch (dir) {
        case CardinalDir::North:
            return size.y - c.y - 1;
        case CardinalDir::East:
            return size.x - c.x - 1;
        case CardinalDir::South:
            return c.y;
        case CardinalDir::West:
            return c.x;
        default:
            return 0;
    }
}

// No blueprint is passed, so MakeTile draws a new one for each cell from the level's rules.
void BoardAreaBeh::FillTiles() {
    BoardCoords size = scheme->GetSize();
    for (int row = 0; row < size.y; ++row) {
        for (int col = 0; col < size.x; ++col) {
            AddTile({col, row}, CalcTilePosition({col, row}), scheme->GetMatIndex());
        }
    }
}

// Unlike FillTiles, the whole set of tiles is requested from the rules at once and then dealt to
// the cells at random, so the tiles can be planned to belong together.
void BoardAreaBeh::FillPuzzle() {
    BoardCoords size = scheme->GetSize();
    filling.nFullPuzzleTiles = size.x * size.y;
    std::vector<TileBlueprint> list;
    if (GameRules* rules = LevelRules()) {
        rules->FillPuzzleList(list, level->GetRulesPool(), filling.nFullPuzzleTiles, scheme->GetPool(),
                              scheme->GetNewTileRules(), scheme->GetMinSplits(), scheme->GetMaxSplits(), 0);
    }
    for (int row = 0; row < size.y; ++row) {
        for (int col = 0; col < size.x; ++col) {
            // A short list, or one left empty for want of rules, leaves the remaining cells
            // without tiles and logs nothing.
            if (list.empty()) continue;
            TileBlueprint bp = TakeRandom(list);
            // `bp` lives only for this pass of the loop; passing its address works because
            // MakeTile takes a copy during the call.
            AddTile({col, row}, CalcTilePosition({col, row}), scheme->GetMatIndex(), {.blueprint = &bp});
        }
    }
}

// Builds one chain per line of cells along the movement, fills the board cells, then the refill
// stacks, and starts the chains at the end. It dereferences motion.moveDir, which FillForScheme
// has checked.
void BoardAreaBeh::MakeAndFillChains() {
    const BoardCoords size = scheme->GetSize();
    const CardinalDir move = motion.moveDir->GetDir();
    const bool horizontal = move == CardinalDir::East || move == CardinalDir::West;
    // For a 6 by 9 area moving south this gives 6 chains of 9 tiles; moving east, 9 chains of 6.
    const int perChain = horizontal ? size.x : size.y;
    const int nChains = horizontal ? size.y : size.x;
    const bool puzzle = scheme->GetFillType() == BoardAreaFill::Puzzle;
    // A negative limit means no refill tiles at all.
    const int refillLimit = std::max(0, scheme->GetRefillLimit());
    const int iMat = scheme->GetMatIndex();

    std::vector<TileBlueprint> list;
    if (puzzle) {
        // Refill tiles belong to the same puzzle: 6 by 9 cells with a refill limit of 3 and 6
        // chains ask for 54 + 18 = 72 tiles.
        filling.nFullPuzzleTiles = size.x * size.y + refillLimit * nChains;
        if (GameRules* rules = LevelRules()) {
            rules->FillPuzzleList(list, level->GetRulesPool(), filling.nFullPuzzleTiles, scheme->GetPool(),
                                  scheme->GetNewTileRules(), scheme->GetMinSplits(), scheme->GetMaxSplits(),
                                  0);
        }
    }

    for (int c = 0; c < nChains; ++c) {
        BoardCoords target;
        // The target is the end cell the movement leads away from: y grows northwards, so a chain
        // moving south has its target in the top row. The chain itself is given the opposite
        // direction.
        switch (move) {
            case CardinalDir::South:
                target = {c, size.y - 1};
                break;
            case CardinalDir::North:
                target = {c, 0};
                break;
            case CardinalDir::East:
                target = {0, c};
                break;
            default:
                target = {size.x - 1, c};
                break;
        }
        auto chain =
            std::make_shared<TilesMoveChain>(motion.moveDir->GetOppositeDir(), target,
                                             CalcTilePosition(target), this, true, scheme->GetChainSpeed());
        chains.push_back(chain);
        for (int i = 0; i < perChain; ++i) {
            BoardCoords cell = horizontal ? BoardCoords(i, c) : BoardCoords(c, i);
            Vec3 pos = CalcTilePosition(cell);
            ObjectRef tile;
            if (!puzzle) {
                tile = AddTile(cell, pos, iMat);
            } else if (list.empty()) {
                Log::Error("Not enough tiles to fill a puzzle.");
            } else {
                TileBlueprint bp = TakeRandom(list);
                tile = AddTile(cell, pos, iMat, {.blueprint = &bp});
            }
            // A refused or missing tile is not linked in, so the chain may hold fewer than
            // perChain tiles.
            if (tile) chain->AddTile(tile);
        }
    }

    // A separate pass, so that the board cells of every chain are served first; if the puzzle list
    // runs short, the refill stacks go without before the board does.
    for (auto& chain : chains) {
        for (int k = 0; k < refillLimit; ++k) {
            if (!puzzle) {
                // Cell {0, 0} is a placeholder: a refill tile waits off the board at
                // refillPosition.
                AddTile({0, 0}, refillPosition, iMat, {.refillChain = chain.get()});
            } else if (list.empty()) {
                Log::Error("Not enough tiles to fill the refill list for a puzzle.");
            } else {
                TileBlueprint bp = TakeRandom(list);
                AddTile({0, 0}, refillPosition, iMat, {.refillChain = chain.get(), .blueprint = &bp});
            }
        }
    }
    if (puzzle && !list.empty()) Log::Error("Not all tiles were used for a puzzle.");
    // Chains start after both passes, when their tiles and refill stacks are in place.
    for (auto& chain : chains) chain->StartMoving();
}

// Either re-places an existing tile or makes a new one, then files it in one of two places: the
// area's tile list or a chain's refill stack. A null ref means nothing was added.
ObjectRef BoardAreaBeh::AddTile(BoardCoords bCoords, Vec3 pos, int iMat, const NewTileOptions& how) {
    if (state == BoardAreaState::Finishing || state == BoardAreaState::Done) {
        Log::Error("Trying to add a tile to an area in a wrong state.");
        return {};
    }
    if (!scheme) return {};
    const Vec3 position{pos.x, pos.y, 0.0f};
    ObjectRef tileRef;
    // Re-placing changes just the cell and position; the material and blueprint arguments are
    // ignored on this path.
    if (how.existTile) {
        TileBeh* tile = scene().Get<TileBeh>(how.existTile);
        if (!tile) return {};
        tile->SetBoardCoords(bCoords);
        tile->SetPosition(position);
        tileRef = how.existTile;
    } else {
        tileRef = MakeTile(bCoords, position, iMat, how);
        if (!tileRef) return {};
        ClipToArea(tileRef);
    }

    // Refill tiles stay out of `tiles`, so GetTilesCount does not include them while they wait in
    // the stack.
    if (!how.refillChain) {
        AddTileToList(tileRef);
    } else {
        scene().Get<TileBeh>(tileRef)->Deactivate();
        if (how.pushFront) {
            how.refillChain->PushFrontRefillTile(tileRef);
        } else {
            how.refillChain->PushRefillTile(tileRef);
        }
    }
    return tileRef;
}

// The given blueprint, or a random tile of the level's rules for this area.
TileBlueprint BoardAreaBeh::NewBlueprint(GameRules& rules) const {
    TileBlueprint bp;
    // The call fills bp.areas and returns the kind. It also receives the units earned so far,
    // which are 0 while Create fills the area.
    bp.isHole = rules.GetRandomTile(bp.areas, level->GetRulesPool(), 0, scheme->GetPool(),
                                    scheme->GetNewTileRules(), removal.units);
    // The scheme's rule overrides the drawn kind but keeps the drawn shapes; with neither of these
    // two values, the draw stands.
    if (const NewTileRules* ntr = scheme->GetNewTileRules()) {
        if (ntr->holesPartsRule == HolesPartsRule::OnlyHoles) bp.isHole = true;
        if (ntr->holesPartsRule == HolesPartsRule::OnlyParts) bp.isHole = false;
    }
    return bp;
}

// A colour of the scheme's mask for the tile's kind, else of its palette.
int BoardAreaBeh::NewTileColour(bool isHole) const {
    // A missing or empty mask falls back to the palette, and without a palette the colour index is
    // 0.
    const auto& mask = scheme->GetPaletteMask(isHole);
    if (mask && !mask->empty())
        return (*mask)[static_cast<size_t>(Random::Range(0, static_cast<int>(mask->size())))];
    const std::shared_ptr<Palette>& palette = scheme->GetPalette();
    return palette ? palette->GetRandomColorIndex() : 0;
}

ObjectRef BoardAreaBeh::MakeTile(BoardCoords bCoords, Vec3 position, int iMat, const NewTileOptions& how) {
    GameRules* rules = LevelRules();
    if (!rules) return {};
    // Settled before the colour, because the colour masks differ for holes and figures.
    const TileBlueprint bp = how.blueprint ? *how.blueprint : NewBlueprint(*rules);
    const int colour = NewTileColour(bp.isHole);
    if (!SharedConfig::gameTile) {
        Log::Error("No game tile template for a board area.");
        return {};
    }
    Scene& sc = scene();
    const ObjectRef tileRef = SharedConfig::gameTile->Instantiate(sc, position, 0.0f);
    TileBeh* tile = sc.Get<TileBeh>(tileRef);
    if (!tile) {
        Log::Error("No game tile template for a board area.");
        // The instance is already in the scene, so it must be destroyed here or it would stay
        // behind without an owner.
        sc.Destroy(tileRef);
        return {};
    }
    tile->Create({.cell = bCoords,
                  .position = position,
                  .isHole = bp.isHole,
                  .iColor = colour,
                  .active = how.refillChain == nullptr},
                 destroyer, level->GetRules(), ref());
    const std::shared_ptr<Palette>& palette = scheme->GetPalette();
    const auto& materials = SharedConfig::materials;
    // An index out of range or an empty material slot is tolerated: the tile keeps the look of its
    // template.
    if (iMat >= 0 && iMat < static_cast<int>(materials.size()) && materials[static_cast<size_t>(iMat)]) {
        GameObject* go = sc.Get(tileRef);
        if (!go->renderer) go->renderer.emplace();
        go->renderer->sprite = materials[static_cast<size_t>(iMat)]->GetEmptySprite(palette);
    }
    AddParts(*tile, bp, iMat, colour);
    return tileRef;
}

// The gems of a figure or the holes of a place, in the tile's colour.
void BoardAreaBeh::AddParts(TileBeh& tile, const TileBlueprint& bp, int iMat, int colour) const {
    const std::shared_ptr<Palette>& palette = scheme->GetPalette();
    // Without a palette or a colour entry, the parts are drawn white.
    const HSVColor* hsv = palette ? palette->GetHSVColor(colour) : nullptr;
    const Color partColour = hsv ? hsv->GetColor() : Color::White();
    auto* sprites = SharedConfig::sprites.get();
    for (const TileArea& area : bp.areas) {
        const int s = area.sprite;
        SpritePtr partSprite;
        SpritePtr flare;
        Color flareColour;
        if (bp.isHole) {
            partSprite = sprites ? sprites->GetSprite(s, iMat, palette, colour, true) : nullptr;
            // Holes get a flare only when the palette's inner volume is at least 1, tinted with
            // the dark variant of the colour; figures get theirs whenever sprites are loaded.
            if (sprites && palette && palette->GetInnerVolume() >= 1) flare = sprites->GetInVolumeSprite(s);
            flareColour = hsv ? hsv->GetDarkColor() : Color::White();
        } else {
            partSprite = sprites ? sprites->GetSprite(s, iMat, palette, colour, false) : nullptr;
            if (sprites) flare = sprites->GetFlare(s);
            // The palette's own flare colour applies unless it asks for the part colour; with no
            // palette the flare matches the part.
            flareColour = (palette && !palette->UsePartColor()) ? palette->GetFlareColor() : partColour;
        }
        tile.AddPart({.partType = area.partType,
                      .sprite = partSprite,
                      .flare = flare,
                      .type = area.area,
                      .offset = {area.coords.x, area.coords.y},
                      .colorPart = partColour,
                      .colorFlare = flareColour});
    }
}

// Performs the same lookup as AddParts, with the scheme's material and palette, so a sprite
// requested later matches those of tiles made with that material.
SpritePtr BoardAreaBeh::GetPartSprite(int iSprite, int iColor, bool isHole) const {
    if (!SharedConfig::sprites || !scheme) return nullptr;
    return SharedConfig::sprites->GetSprite(iSprite, scheme->GetMatIndex(), scheme->GetPalette(), iColor,
                                            isHole);
}

SpritePtr BoardAreaBeh::GetPartFlare(int iSprite) const {
    return SharedConfig::sprites ? SharedConfig::sprites->GetFlare(iSprite) : nullptr;
}

std::shared_ptr<Palette> BoardAreaBeh::GetTilePalette() const {
    return scheme ? scheme->GetPalette() : nullptr;
}

// Returns a non-owning pointer, null without a level or rules; callers must test it before use.
GameRules* BoardAreaBeh::LevelRules() const {
    return level ? level->GetRules().get() : nullptr;
}

bool BoardAreaBeh::ShowsHints() const {
    return level && level->GetShowHint();
}

}  // namespace inlay
