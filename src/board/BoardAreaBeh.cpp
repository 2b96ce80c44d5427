#include "board/BoardAreaBeh.h"

#include <algorithm>
#include <cmath>

#include "board/BoardAreaScheme.h"
#include "board/BoardLevel.h"
#include "board/BorderBeh.h"
#include "tiles/DestroyManager.h"
#include "board/HinterBeh.h"
#include "board/TilesMoveChain.h"
#include "config/SharedConfig.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Trace.h"
#include "sprites/PartSpritesManager.h"
#include "sprites/TileMaterial.h"
#include "tiles/GameRules.h"
#include "tiles/PartBeh.h"
#include "tiles/TileBeh.h"
#include "ui/SoundMngrBeh.h"

namespace inlay {
namespace {

// Takes a blueprint at a uniformly random index out of the list.
TileBlueprint TakeRandom(std::vector<TileBlueprint>& list) {
    int i = Random::Range(0, static_cast<int>(list.size()));
    TileBlueprint bp = std::move(list[static_cast<size_t>(i)]);
    list.erase(list.begin() + i);
    return bp;
}

bool IsGone(const TileBeh* t) {
    return t->GetState() == TileState::Removing || t->GetState() == TileState::Done;
}

}  // namespace

BoardAreaBeh::BoardAreaBeh() : destroyer(std::make_shared<DestroyManager>()) {}

BoardAreaBeh::~BoardAreaBeh() = default;

// ---------------------------------------------------------------- creation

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
    moveDir = scheme->GetMovingDir();
    moveSpeed = scheme->GetMovingSpeed();
    moving = springBack = springAtTop = failed = false;
    moveShift = 0.0f;
    tilesShift = 0;
    springDelay = 0.0f;
    units = 0;
    nCompletedTiles = 0;
    nFullPuzzleTiles = 0;
    destroyer = std::make_shared<DestroyManager>();
    tiles.clear();
    chains.clear();

    int iBorder = scheme->GetBorderIndex();
    border.Reset();
    if (iBorder < 0 || iBorder >= static_cast<int>(SharedConfig::borders.size())) {
        Log::Error("Index of border is out of range.");
    } else {
        border = SharedConfig::borders[static_cast<size_t>(iBorder)];
    }

    const BoardCoords size = scheme->GetSize();
    halfXsprite = SharedConfig::spriteScale * static_cast<float>(size.x) * 0.5f;
    sizeYsprite = SharedConfig::spriteScale * static_cast<float>(size.y);

    GameObject* go = gameObject();
    Vec2 centre = scheme->GetCenter();
    go->SetPosition({centre.x, centre.y, 0.0f});
    go->SetLocalScale({SharedConfig::tileSizeScale * static_cast<float>(size.x) + 0.4f,
                       SharedConfig::tileSizeScale * static_cast<float>(size.y) + 0.4f, 1.0f});

    if (useBorder) {
        if (auto* b = scene().Get<BorderBeh>(border))
            b->MakeBorder(scheme->GetStart(), size.x, size.y, scheme->GetBorderMask());
    }

    if (!level) {
        Log::Error("No level to fill a board area.");
    } else if (scheme->GetAreaType() == BoardAreaType::Spring && moveDir && moveDir->IsDefined()) {
        MakeAndFillChains();
    } else if (scheme->GetFillType() == BoardAreaFill::Normal) {
        FillTiles();
    } else {
        FillPuzzle();
    }

    if (scheme->GetAreaType() == BoardAreaType::Spring) {
        bool horizontal =
            moveDir && (moveDir->IsEqual(CardinalDir::East) || moveDir->IsEqual(CardinalDir::West));
        tilesShiftMax = horizontal ? size.x : size.y;
        if (scheme->IsSeparatedSpring()) {
            for (auto& chain : chains) {
                chain->tilesShiftMax = tilesShiftMax;
                chain->moveDir = moveDir;
            }
        }
    }

    hinter.Reset();
    if (ShowsHints() && hinterBase) hinter = hinterBase->Instantiate(scene(), go->Position(), 0.0f);
    state = BoardAreaState::Created;
}

Vec3 BoardAreaBeh::CalcTilePosition(BoardCoords c) const {
    Vec2 start = scheme ? scheme->GetStart() : Vec2{};
    return {start.x + SharedConfig::tileSizeScale * static_cast<float>(c.x),
            start.y + SharedConfig::tileSizeScale * static_cast<float>(c.y), 0.0f};
}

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

void BoardAreaBeh::FillTiles() {
    BoardCoords size = scheme->GetSize();
    for (int row = 0; row < size.y; ++row) {
        for (int col = 0; col < size.x; ++col) {
            Vec3 p = CalcTilePosition({col, row});
            AddTile(col, row, p.x, p.y, scheme->GetMatIndex(), nullptr, false, {}, nullptr);
        }
    }
}

void BoardAreaBeh::FillPuzzle() {
    BoardCoords size = scheme->GetSize();
    nFullPuzzleTiles = size.x * size.y;
    std::vector<TileBlueprint> list;
    if (GameRules* rules = LevelRules()) {
        rules->FillPuzzleList(list, level->GetRulesPool(), nFullPuzzleTiles, scheme->GetPool(),
                              scheme->GetNewTileRules(), scheme->GetMinSplits(), scheme->GetMaxSplits(), 0);
    }
    for (int row = 0; row < size.y; ++row) {
        for (int col = 0; col < size.x; ++col) {
            if (list.empty()) continue;
            TileBlueprint bp = TakeRandom(list);
            Vec3 p = CalcTilePosition({col, row});
            AddTile(col, row, p.x, p.y, scheme->GetMatIndex(), nullptr, false, {}, &bp);
        }
    }
}

void BoardAreaBeh::MakeAndFillChains() {
    const BoardCoords size = scheme->GetSize();
    const CardinalDir move = moveDir->GetDir();
    const bool horizontal = move == CardinalDir::East || move == CardinalDir::West;
    const int perChain = horizontal ? size.x : size.y;
    const int nChains = horizontal ? size.y : size.x;
    const bool puzzle = scheme->GetFillType() == BoardAreaFill::Puzzle;
    // A negative limit means no refill tiles at all.
    const int refillLimit = std::max(0, scheme->GetRefillLimit());
    const int iMat = scheme->GetMatIndex();

    std::vector<TileBlueprint> list;
    if (puzzle) {
        nFullPuzzleTiles = size.x * size.y + refillLimit * nChains;
        if (GameRules* rules = LevelRules()) {
            rules->FillPuzzleList(list, level->GetRulesPool(), nFullPuzzleTiles,
                                  scheme->GetPool(), scheme->GetNewTileRules(), scheme->GetMinSplits(),
                                  scheme->GetMaxSplits(), 0);
        }
    }

    for (int c = 0; c < nChains; ++c) {
        BoardCoords target;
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
        auto chain = std::make_shared<TilesMoveChain>(
            moveDir->GetOppositeDir(), target, CalcTilePosition(target), this, true, scheme->GetChainSpeed());
        chains.push_back(chain);
        for (int i = 0; i < perChain; ++i) {
            BoardCoords cell = horizontal ? BoardCoords(i, c) : BoardCoords(c, i);
            Vec3 pos = CalcTilePosition(cell);
            ObjectRef tile;
            if (!puzzle) {
                tile = AddTile(cell, pos, iMat, nullptr, false, {}, nullptr);
            } else if (list.empty()) {
                Log::Error("Not enough tiles to fill a puzzle.");
            } else {
                TileBlueprint bp = TakeRandom(list);
                tile = AddTile(cell, pos, iMat, nullptr, false, {}, &bp);
            }
            if (tile) chain->AddTile(tile);
        }
    }

    for (auto& chain : chains) {
        for (int k = 0; k < refillLimit; ++k) {
            if (!puzzle) {
                AddTile(0, 0, 1000.0f, 1000.0f, iMat, chain.get(), false, {}, nullptr);
            } else if (list.empty()) {
                Log::Error("Not enough tiles to fill the refill list for a puzzle.");
            } else {
                TileBlueprint bp = TakeRandom(list);
                AddTile(0, 0, 1000.0f, 1000.0f, iMat, chain.get(), false, {}, &bp);
            }
        }
    }
    if (puzzle && !list.empty()) Log::Error("Not all tiles were used for a puzzle.");
    for (auto& chain : chains) chain->StartMoving();
}

ObjectRef BoardAreaBeh::AddTile(BoardCoords bCoords, Vec3 pos, int iMat, TilesMoveChain* refillChain,
                                bool pushFront, ObjectRef existTile, const TileBlueprint* blueprint) {
    return AddTile(bCoords.x, bCoords.y, pos.x, pos.y, iMat, refillChain, pushFront, existTile, blueprint);
}

ObjectRef BoardAreaBeh::AddTile(int col, int row, float xCoord, float yCoord, int iMat,
                                TilesMoveChain* refillChain, bool pushFront, ObjectRef existTile,
                                const TileBlueprint* blueprint) {
    if (state == BoardAreaState::Finishing || state == BoardAreaState::Done) {
        Log::Error("Trying to add a tile to an area in a wrong state.");
        return {};
    }
    if (!scheme) return {};
    Scene& sc = scene();
    ObjectRef tileRef;
    TileBeh* tile = nullptr;
    if (existTile) {
        tile = sc.Get<TileBeh>(existTile);
        if (!tile) return {};
        tile->SetBoardCoords({col, row});
        tile->SetPosition({xCoord, yCoord, 0.0f});
        tileRef = existTile;
    } else {
        GameRules* rules = LevelRules();
        if (!rules) return {};
        TileBlueprint bp;
        if (blueprint) {
            bp = *blueprint;
        } else {
            bp.isHole = rules->GetRandomTile(bp.areas, level->GetRulesPool(), 0,
                                             scheme->GetPool(), scheme->GetNewTileRules(), units);
            if (const NewTileRules* ntr = scheme->GetNewTileRules()) {
                if (ntr->holesPartsRule == HolesPartsRule::OnlyHoles) bp.isHole = true;
                if (ntr->holesPartsRule == HolesPartsRule::OnlyParts) bp.isHole = false;
            }
        }
        const std::shared_ptr<Palette>& palette = scheme->GetPalette();
        int colour = 0;
        const auto& mask = scheme->GetPaletteMask(bp.isHole);
        if (mask && !mask->empty()) {
            colour = (*mask)[static_cast<size_t>(Random::Range(0, static_cast<int>(mask->size())))];
        } else if (palette) {
            colour = palette->GetRandomColorIndex();
        }
        if (!SharedConfig::gameTile) {
            Log::Error("No game tile template for a board area.");
            return {};
        }
        tileRef = SharedConfig::gameTile->Instantiate(sc, {xCoord, yCoord, 0.0f}, 0.0f);
        tile = sc.Get<TileBeh>(tileRef);
        if (!tile) {
            Log::Error("No game tile template for a board area.");
            sc.Destroy(tileRef);
            return {};
        }
        tile->Create(col, row, {xCoord, yCoord, 0.0f}, bp.isHole, destroyer, level->GetRules(),
                     ref(), colour, refillChain == nullptr);
        GameObject* go = sc.Get(tileRef);
        ClipToArea(tileRef);
        if (iMat >= 0 && iMat < static_cast<int>(SharedConfig::materials.size()) &&
            SharedConfig::materials[static_cast<size_t>(iMat)]) {
            if (!go->renderer) go->renderer.emplace();
            go->renderer->sprite = SharedConfig::materials[static_cast<size_t>(iMat)]->GetEmptySprite(palette);
        }
        const HSVColor* hsv = palette ? palette->GetHSVColor(colour) : nullptr;
        const Color partColour = hsv ? hsv->GetColor() : Color::White();
        for (const TileArea& area : bp.areas) {
            const int s = area.sprite;
            SpritePtr partSprite;
            SpritePtr flare;
            Color flareColour;
            auto* sprites = SharedConfig::sprites.get();
            if (bp.isHole) {
                partSprite = sprites ? sprites->GetSprite(s, iMat, palette, colour, true) : nullptr;
                if (sprites && palette && palette->GetInnerVolume() >= 1)
                    flare = sprites->GetInVolumeSprite(s);
                flareColour = hsv ? hsv->GetDarkColor() : Color::White();
            } else {
                partSprite = sprites ? sprites->GetSprite(s, iMat, palette, colour, false) : nullptr;
                if (sprites) flare = sprites->GetFlare(s);
                flareColour = (palette && !palette->UsePartColor()) ? palette->GetFlareColor() : partColour;
            }
            tile->AddPart(area.partType, partSprite, flare, area.area, area.coords.x, area.coords.y, false,
                          {}, false, partColour, flareColour);
        }
    }

    if (!refillChain) {
        AddTileToList(tileRef);
    } else {
        tile->Deactivate();
        if (pushFront) {
            refillChain->PushFrontRefillTile(tileRef);
        } else {
            refillChain->PushRefillTile(tileRef);
        }
    }
    return tileRef;
}

void BoardAreaBeh::AddTileToList(ObjectRef tileRef) {
    if (std::find(tiles.begin(), tiles.end(), tileRef) != tiles.end()) return;
    auto* tile = scene().Get<TileBeh>(tileRef);
    if (!tile) return;
    tiles.push_back(tileRef);
    GameRules* rules = LevelRules();
    if (!rules) return;
    const int pool = scheme->GetPool();
    rules->GetStats().IncPoolStats(pool, tile->IsHole());
    std::vector<int> own, opposite;
    tile->CollectParts(own, opposite);
    for (int a : own) rules->IncAreaStats(a, pool, tile->IsHole());
    for (int a : opposite) rules->IncAreaStats(a, pool, !tile->IsHole());
}

void BoardAreaBeh::RemoveTileFromList(ObjectRef tileRef) {
    auto it = std::find(tiles.begin(), tiles.end(), tileRef);
    if (it == tiles.end()) return;
    tiles.erase(it);
    auto* tile = scene().Get<TileBeh>(tileRef);
    if (!tile) return;
    if (ShowsHints()) tile->HideHint();
    GameRules* rules = LevelRules();
    if (!rules) return;
    const int pool = scheme->GetPool();
    rules->GetStats().DecPoolStats(pool, tile->IsHole());
    // A removed tile reports the parts it had when its removal started; a
    // tile that only leaves the visible board (a spring pushing it over its
    // edge) still carries them and is counted in again when it comes back.
    std::vector<int> own, opposite;
    if (IsGone(tile)) {
        own = tile->GetLostParts();
        opposite = tile->GetLostOpParts();
    } else {
        tile->CollectParts(own, opposite);
    }
    for (int a : own) rules->DecAreaStats(a, pool, tile->IsHole());
    for (int a : opposite) rules->DecAreaStats(a, pool, !tile->IsHole());
}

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

GameRules* BoardAreaBeh::LevelRules() const {
    return level ? level->GetRules().get() : nullptr;
}

bool BoardAreaBeh::ShowsHints() const {
    return level && level->GetShowHint();
}

// ---------------------------------------------------------------- lifecycle

void BoardAreaBeh::StartArea() {
    if (state != BoardAreaState::Created) {
        Log::Error("Board area started from wrong state.");
        return;
    }
    state = BoardAreaState::Starting;
    stateTime = 0.0f;
    startingSubState = 0;
    DestroyCurtains();
    MakeCurtains();
    CurtainsScale(halfXsprite);
    const float c = curtainStartColor;
    CurtainsColor(Color(c, c, c, 1.0f));
}

void BoardAreaBeh::Update(float deltaTime) {
    switch (state) {
        case BoardAreaState::Starting:
            UpdateStarting(deltaTime);
            break;
        case BoardAreaState::Playing:
            if (ShowsHints()) SearchHint();
            break;
        case BoardAreaState::Finishing:
            UpdateFinishing(deltaTime);
            break;
        case BoardAreaState::Failing:
            UpdateFailing(deltaTime);
            break;
        default:
            break;
    }
}

// The sub-phases run in order within one frame; each adds the frame time
// before testing, so a phase that ends lets the next one start at once.
void BoardAreaBeh::UpdateStarting(float deltaTime) {
    if (startingSubState == 0) {
        stateTime += deltaTime;
        float g;
        if (stateTime > startingLightTime) {
            stateTime -= startingLightTime;
            startingSubState = 1;
            g = 1.0f;
        } else {
            g = curtainStartColor + (1.0f - curtainStartColor) * stateTime / startingLightTime;
        }
        CurtainsColor(Color(g, g, g, 1.0f));
    }
    if (startingSubState == 1) {
        stateTime += deltaTime;
        float a;
        if (stateTime > startingFadeTime) {
            stateTime -= startingFadeTime;
            startingSubState = 2;
            a = curtainFadedAlpha;
        } else {
            a = 1.0f - (1.0f - curtainFadedAlpha) * stateTime / startingFadeTime;
        }
        CurtainsColor(Color(1.0f, 1.0f, 1.0f, a));
    }
    if (startingSubState == 2) {
        stateTime += deltaTime;
        float s;
        if (stateTime > startingMoveTime) {
            stateTime -= startingMoveTime;
            startingSubState = 3;
            if (auto* h = scene().Get<HinterBeh>(hinter)) h->Create();
            state = BoardAreaState::Playing;
            StartMoving();
            s = 0.01f;
        } else {
            s = halfXsprite - halfXsprite * stateTime / startingMoveTime;
        }
        CurtainsScale(s);
    }
    if (startingSubState >= 3) DestroyCurtains();
}

void BoardAreaBeh::FinishArea() {
    if (state != BoardAreaState::Playing) return;
    state = BoardAreaState::Finishing;
    finishingSubState = 0;
    StartFinalSequence(true);
}

void BoardAreaBeh::FailArea() {
    if (state != BoardAreaState::Playing) return;
    state = BoardAreaState::Failing;
    failingSubState = 0;
    StartFinalSequence(false);
}

void BoardAreaBeh::StartFinalSequence(bool light) {
    stateTime = 0.0f;
    if (auto* h = scene().Get<HinterBeh>(hinter)) h->Deactivate();
    DestroyCurtains();
    MakeCurtains();
    CurtainsScale(SharedConfig::spriteScale * 0.01f);
    const float v = light ? 1.0f : 0.0f;
    CurtainsColor(Color(v, v, v, curtainFadedAlpha));
}

void BoardAreaBeh::UpdateFinishing(float deltaTime) {
    if (finishingSubState == 0) {
        stateTime += deltaTime;
        float s;
        if (stateTime > finishingTimePhase1) {
            stateTime -= finishingTimePhase1;
            finishingSubState = 1;
            RemoveAllTiles();
            s = halfXsprite;
        } else {
            s = halfXsprite * stateTime / startingMoveTime;
        }
        CurtainsScale(s);
    }
    if (finishingSubState == 1) {
        stateTime += deltaTime;
        if (stateTime > finishingTimePhase2) {
            stateTime -= finishingTimePhase2;
            finishingSubState = 2;
        }
    }
    if (finishingSubState == 2) {
        stateTime += deltaTime;
        if (stateTime > finishingTimePhase3) {
            stateTime -= finishingTimePhase3;
            finishingSubState = 3;
            state = BoardAreaState::Done;
        }
    }
    if (finishingSubState >= 3) DestroyCurtains();
}

void BoardAreaBeh::UpdateFailing(float deltaTime) {
    if (failingSubState == 0) {
        stateTime += deltaTime;
        float s;
        if (stateTime > failingTimePhase1) {
            stateTime -= failingTimePhase1;
            failingSubState = 1;
            RemoveAllTiles();
            if (auto* snd = SoundMngrBeh::Published()) snd->PlayFailShut1();
            s = halfXsprite;
        } else {
            s = halfXsprite * stateTime / failingTimePhase1;
        }
        CurtainsScale(s);
    }
    if (failingSubState == 1) {
        stateTime += deltaTime;
        if (stateTime > failingTimePhase2) {
            stateTime -= failingTimePhase2;
            failingSubState = 2;
        }
    }
    // The closed dark curtains stay until the area is cleared.
    if (failingSubState >= 2) state = BoardAreaState::Done;
}

void BoardAreaBeh::RemoveAllTiles() {
    const std::vector<ObjectRef> all = tiles;
    for (ObjectRef ref : all) {
        if (auto* t = scene().Get<TileBeh>(ref)) t->RemoveTile(false, false, true, false);
    }
}

void BoardAreaBeh::MakeCurtains() {
    if (!curtainBase) return;
    Vec3 p = gameObject()->Position();
    curtainLeft = curtainBase->Instantiate(scene(), p, 0.0f);
    curtainRight = curtainBase->Instantiate(scene(), p, 0.0f);
}

void BoardAreaBeh::DestroyCurtains() {
    if (!Engine::Exists()) return;
    scene().Destroy(curtainLeft);
    scene().Destroy(curtainRight);
    curtainLeft.Reset();
    curtainRight.Reset();
}

void BoardAreaBeh::CurtainsScale(float s) {
    GameObject* left = scene().Get(curtainLeft);
    GameObject* right = scene().Get(curtainRight);
    if (!left || !right) return;
    Vec3 p = gameObject()->Position();
    Vec3 offset((halfXsprite - s * 0.5f) * curtainSpriteWidth, 0.0f, 0.0f);
    left->SetLocalScale({s, sizeYsprite, 1.0f});
    right->SetLocalScale({s, sizeYsprite, 1.0f});
    left->SetPosition(p - offset);
    right->SetPosition(p + offset);
}

void BoardAreaBeh::CurtainsColor(Color color) {
    GameObject* left = scene().Get(curtainLeft);
    GameObject* right = scene().Get(curtainRight);
    if (!left || !right) return;
    if (left->renderer) left->renderer->color = color;
    if (right->renderer) right->renderer->color = color;
}

void BoardAreaBeh::UpdateArea(float deltaTime) {
    if (!scheme) return;
    destroyer->DisposeDoneTiles();

    std::vector<ObjectRef> postpone;
    const std::vector<ObjectRef> done = destroyer->GetDoneTiles();
    for (ObjectRef ref : done) {
        auto* tile = scene().Get<TileBeh>(ref);
        if (!tile) continue;
        if (tile->GetBoardArea() != this->ref()) {
            Log::Error("Tile in destroyer is not in the board area.");
            continue;
        }
        RemoveTileFromList(ref);
        if (scheme->GetAreaType() == BoardAreaType::Puzzle) continue;
        TilesMoveChain* chain = FindChainForRemovedTile(ref);
        if (!chain) {
            postpone.push_back(ref);
            continue;
        }
        PushTileInChain(chain);
        if (scheme->GetAreaType() == BoardAreaType::Spring) {
            if (IsSeparatedSpring()) {
                chain->springBack = true;
                chain->springAtTop = false;
            } else {
                springBack = true;
                springAtTop = false;
            }
        }
    }
    for (ObjectRef ref : postpone) destroyer->PostponeTile(ref);

    UpdateMoving(deltaTime);
    destroyer->MoveDoneTiles();
}

bool BoardAreaBeh::IsComplete() const {
    if (!scheme) return false;
    if (scheme->GetAreaType() == BoardAreaType::Puzzle) return tiles.empty();
    return std::all_of(chains.begin(), chains.end(), [](const auto& c) { return c->IsAllEmpty(); });
}

float BoardAreaBeh::GetProgress() const {
    if (!scheme) return -1.0f;
    switch (scheme->GetAreaType()) {
        case BoardAreaType::Spring:
            if (nFullPuzzleTiles == 0) return -1.0f;
            return static_cast<float>(nCompletedTiles) / static_cast<float>(nFullPuzzleTiles);
        case BoardAreaType::Puzzle: {
            BoardCoords size = scheme->GetSize();
            int cells = size.x * size.y;
            return static_cast<float>(cells - static_cast<int>(tiles.size())) / static_cast<float>(cells);
        }
        default:
            return -1.0f;
    }
}

bool BoardAreaBeh::CompletedTile(int cost, Vec3 coords, bool isHole, Color32 color) {
    nCompletedTiles += 1;
    units += cost;
    bool bonus = completedTileEvent ? completedTileEvent(cost, 0, -1, coords, isHole, color) : false;
    Trace::Event(
        "tile_completed",
        {{"area", std::to_string(areaIndex)}, {"hole", isHole ? "1" : "0"}, {"bonus", bonus ? "1" : "0"}});
    return bonus;
}

void BoardAreaBeh::SearchHint() {
    auto* h = scene().Get<HinterBeh>(hinter);
    if (!h || units > hintMaxUnits || !h->IsTimeToShow() || tiles.size() < 2) return;
    // Only tiles that can still be tapped are worth pointing at.
    auto candidate = [this](ObjectRef ref) -> TileBeh* {
        auto* t = scene().Get<TileBeh>(ref);
        return t && t->GetState() == TileState::Active && t->GetBoardCoords().y >= hintMinRow ? t : nullptr;
    };
    auto shapes = [this](const TileBeh& t) {
        std::vector<int> types;
        for (ObjectRef p : t.GetParts()) {
            if (auto* part = scene().Get<PartBeh>(p)) types.push_back(part->type);
        }
        return types;
    };
    for (int i = 0; i < hintTries; ++i) {
        ObjectRef a = tiles[static_cast<size_t>(Random::Range(0, static_cast<int>(tiles.size())))];
        TileBeh* ta = candidate(a);
        if (!ta) continue;
        std::vector<int> aTypes = shapes(*ta);
        if (aTypes.empty()) continue;
        for (ObjectRef b : tiles) {
            TileBeh* tb = candidate(b);
            if (!tb || tb->IsHole() == ta->IsHole()) continue;
            std::vector<int> bTypes = shapes(*tb);
            bool fits = std::all_of(aTypes.begin(), aTypes.end(), [&](int t) {
                return std::find(bTypes.begin(), bTypes.end(), t) != bTypes.end();
            });
            if (!fits) continue;
            ta->ShowHint(hinter);
            tb->ShowHint(hinter);
            h->StartShow();
            return;
        }
    }
}

void BoardAreaBeh::Clear() {
    if (!Engine::Exists()) return;
    Scene& sc = scene();
    sc.Destroy(hinter);
    hinter.Reset();
    waitingTilesList.clear();
    for (auto& chain : chains) chain->Clear();
    chains.clear();
    const std::vector<ObjectRef> all = std::move(tiles);
    tiles.clear();
    for (ObjectRef ref : all) sc.Destroy(ref);
    if (auto* b = sc.Get<BorderBeh>(border)) b->Clear();
    DestroyCurtains();
    if (destroyer) destroyer->Clear();
}

// ---------------------------------------------------------------- movement

bool BoardAreaBeh::IsSeparatedSpring() const {
    return scheme && scheme->GetAreaType() == BoardAreaType::Spring && scheme->IsSeparatedSpring();
}

Vec2 BoardAreaBeh::GetShiftVector2() const {
    return moveDir ? moveDir->ToVector2() * moveShift : Vec2{};
}

Vec3 BoardAreaBeh::GetShiftVector3() const {
    return Vec3(GetShiftVector2());
}

float BoardAreaBeh::CalcMovePerTime(float deltaTime) const {
    const float acc = scheme ? scheme->GetAcceleratePerUnit() : 0.0f;
    if (!scheme || !scheme->IsSmoothAcc() || acc <= 0.0f)
        return (acc * static_cast<float>(units) + moveSpeed) * deltaTime;
    // Every block of units adds less than the one before, down to about 0.2.
    float sum = 0.0f;
    float f = 1.0f;
    int left = units;
    while (left >= smoothAccBlock) {
        sum += acc * static_cast<float>(smoothAccBlock) * f;
        left -= smoothAccBlock;
        if (f >= 0.2f) f -= smoothAccStep;
    }
    sum += acc * static_cast<float>(left) * f;
    return (sum + moveSpeed) * deltaTime;
}

void BoardAreaBeh::StartMoving() {
    if (!scheme || scheme->GetAreaType() != BoardAreaType::Spring || moving) return;
    if (moveShift < SharedConfig::epsilon) {
        const auto all = chains;
        for (auto& chain : all) PushTileInChain(chain.get());
    }
    moving = true;
}

TilesMoveChain* BoardAreaBeh::FindChainInList(const TilesMoveChain* chain) const {
    for (const auto& c : chains) {
        if (c.get() == chain) return c.get();
    }
    return nullptr;
}

bool BoardAreaBeh::HoldsTile(ObjectRef tile) const {
    return std::find(tiles.begin(), tiles.end(), tile) != tiles.end();
}

TilesMoveChain* BoardAreaBeh::FindChainForRemovedTile(ObjectRef tileRef) {
    for (auto& chain : chains) {
        if (chain->FindAndRemoveTile(tileRef)) return chain.get();
    }
    auto* tile = scene().Get<TileBeh>(tileRef);
    if (!tile) return nullptr;
    const BoardCoords c = tile->GetBoardCoords();

    CardinalDirMask excluded;
    int tries = removedTileTries;
    while (!excluded.AreAllTrue()) {
        CardinalDir d = scheme->GetRandomShift(excluded);
        if (d == CardinalDir::None) {
            if (excluded.AreAllFalse()) Log::Error("Can't find a new direction of shift for a removed tile.");
            return nullptr;
        }
        TilesMoveChain* overlapped = nullptr;
        bool blocked = false;
        for (auto& chain : chains) {
            ChainCollisionResult r = chain->HasCollisionsWith(c, d);
            if (r == ChainCollisionResult::Inside) return chain.get();
            if (r == ChainCollisionResult::Overlap) overlapped = chain.get();
            if (r == ChainCollisionResult::Intersection) {
                blocked = true;
                break;
            }
        }
        if (!blocked) {
            TilesMoveChain* chain = overlapped;
            if (chain) {
                chain->StopMoving();
                chain->ExtendChain(c, CalcTilePosition(c));
            } else {
                auto made = std::make_shared<TilesMoveChain>(d, c, CalcTilePosition(c), this, false,
                                                             scheme->GetChainSpeed());
                chains.push_back(made);
                chain = made.get();
            }
            FillChain(chain, tileRef);
            chain->StartMoving();
            return chain;
        }
        excluded.SetValue(d, true);
        if (--tries <= 0) {
            Log::Info("Used all tries to find a direction for removed tile.");
            return nullptr;
        }
    }
    return nullptr;
}

void BoardAreaBeh::FillChain(TilesMoveChain* chain, ObjectRef exceptTile) {
    if (!chain) return;
    const BoardCoords step = chain->GetDirection().ToBoardCoords();
    const BoardCoords target = chain->GetTargetCoords();
    for (ObjectRef ref : tiles) {
        if (ref == exceptTile) continue;
        auto* t = scene().Get<TileBeh>(ref);
        // A tile whose removal has started leaves the board in the next
        // update; its cell is then closed by the chain on its line.
        if (!t || IsGone(t)) continue;
        BoardCoords d = target - t->GetBoardCoords();
        d.Normalize();
        if (d == step) chain->AddTile(ref);
    }
}

void BoardAreaBeh::PushTileInChain(TilesMoveChain* chain) { PushTileInChain(chain, false); }

void BoardAreaBeh::PushTileInChain(TilesMoveChain* chain, bool springingBack) {
    if (!chain || !scheme) return;
    Scene& sc = scene();
    BoardCoords back = chain->GetDirection().ToBoardCoords();
    back.ChangeToOpposite();
    const Vec3 backVec(static_cast<float>(back.x), static_cast<float>(back.y), 0.0f);

    BoardCoords cell = chain->GetTargetCoords();
    Vec3 pos = chain->GetTargetPos();
    if (auto* last = sc.Get<TileBeh>(chain->GetLastTile())) {
        cell = last->GetBoardCoords() + back;
        pos = last->GetPosition() + backVec * SharedConfig::tileSizeScale;
    }
    // A new tile always enters from at least one cell outside the area.
    const Vec2 start = scheme->GetStart();
    const Vec2 end = scheme->GetEnd();
    const float t = SharedConfig::tileSizeScale;
    switch (chain->GetDirection().GetOppositeDir()) {
        case CardinalDir::West:
            pos.x = std::min(pos.x, start.x - t);
            break;
        case CardinalDir::East:
            pos.x = std::max(pos.x, end.x + t);
            break;
        case CardinalDir::South:
            pos.y = std::min(pos.y, start.y - t);
            break;
        case CardinalDir::North:
            pos.y = std::max(pos.y, end.y + t);
            break;
        default:
            break;
    }
    pos -= IsSeparatedSpring() ? chain->GetShiftVector3() : GetShiftVector3();

    ObjectRef newTile;
    const int iMat = scheme->GetMatIndex();
    if (scheme->GetAreaType() == BoardAreaType::Spring) {
        // Springing back brings back the tiles that sank out; only when there
        // are none left does the endless supply make a new one, so that the
        // hidden stack never grows through a long game.
        const bool makeNew = !springingBack || chain->IsRefillEmpty();
        if (level && !level->IsTimeLevel() && makeNew) {
            if (waitingTilesList.empty()) {
                if (GameRules* rules = LevelRules()) {
                    rules->FillPuzzleList(waitingTilesList, level->GetRulesPool(), newTilesBatch,
                                          scheme->GetPool(), scheme->GetNewTileRules(),
                                          scheme->GetMinSplits(), scheme->GetMaxSplits(), units);
                }
            }
            if (!waitingTilesList.empty()) {
                TileBlueprint bp = TakeRandom(waitingTilesList);
                AddTile(0, 0, 1000.0f, 1000.0f, iMat, chain, true, {}, &bp);
            }
        }
        ObjectRef popped = chain->PopRefillTile();
        if (auto* tile = sc.Get<TileBeh>(popped)) {
            if (AddTile(cell, pos, iMat, nullptr, false, popped, nullptr)) {
                tile->Activate();
                newTile = popped;
            } else {
                chain->PushRefillTile(popped);
            }
        }
    } else {
        newTile = AddTile(cell, pos, iMat, nullptr, false, {}, nullptr);
    }
    if (newTile) chain->PushTile(newTile);
}

int BoardAreaBeh::CellsToShift(float& shift, bool back, int shifted, float distance) {
    const float t = SharedConfig::tileSizeScale;
    int n = 0;
    if (back) {
        shift += -springBackFactor * distance;
        while (shift < 0.0f) {
            n += 1;
            shift += t;
        }
        // Never above the start position.
        if (n > shifted) {
            shift = 0.0f;
            n = shifted;
        }
    } else {
        shift += distance;
        while (shift >= t) {
            n += 1;
            shift -= t;
        }
    }
    return n;
}

void BoardAreaBeh::ShiftChain(TilesMoveChain& chain, int n, bool back) {
    Scene& sc = scene();
    BoardCoords v = moveDir ? moveDir->ToBoardCoords() : BoardCoords{};
    v = BoardCoords(v.x * n, v.y * n);
    if (back) v.ChangeToOpposite();
    const float t = SharedConfig::tileSizeScale;
    const Vec3 move(static_cast<float>(v.x) * t, static_cast<float>(v.y) * t, 0.0f);
    const BoardCoords size = scheme->GetSize();

    chain.StopMoving();
    const Vec3 shiftVec = IsSeparatedSpring() ? chain.GetShiftVector3() : GetShiftVector3();
    std::vector<ObjectRef> out;
    const std::vector<ObjectRef> chainTiles = chain.GetTiles();
    for (ObjectRef ref : chainTiles) {
        auto* tile = sc.Get<TileBeh>(ref);
        if (!tile) continue;
        tile->Translate(move);
        BoardCoords c = tile->GetBoardCoords() + v;
        bool beyond = (c.x < 0 && v.x < 0) || (c.x >= size.x && v.x > 0) || (c.y < 0 && v.y < 0) ||
                      (c.y >= size.y && v.y > 0);
        Vec3 drawn = tile->GetPosition() + shiftVec;
        // A place tile whose gems are still flying in stays until it is removed.
        if (beyond && !scheme->IsTileInside(drawn.XY()) && tile->GetState() == TileState::Active)
            out.push_back(ref);
    }
    for (auto it = out.rbegin(); it != out.rend(); ++it) {
        chain.FindAndRemoveTile(*it);
        RemoveTileFromList(*it);
        if (auto* tile = sc.Get<TileBeh>(*it)) tile->Deactivate();
        chain.PushRefillTile(*it);
    }
    chain.MoveTarget(chain.GetTargetCoords() + v, chain.GetTargetPos() + move);
    chain.StartMoving();

    if (back) {
        if (!FindChainInList(&chain)) {
            Log::Error("Can't find a chain in list to save tile for spring.");
        } else {
            // In the endless mode every push brings a tile: one that sank out, or a new one.
            const bool endless = level && !level->IsTimeLevel();
            for (int i = 0; i < n && (endless || !chain.IsRefillEmpty()); ++i) PushTileInChain(&chain, true);
        }
    }
}

void BoardAreaBeh::SpringBookkeeping(bool& back, bool& atTop, float& delay, int& shifted, float shift, int n,
                                     float deltaTime) {
    if (!back) {
        shifted += n;
        return;
    }
    shifted -= n;
    if (shifted > 0 || shift >= SharedConfig::epsilon) return;
    shifted = 0;
    if (atTop) {
        // Pausing at the top; sinking resumes when the pause is over.
        delay -= deltaTime;
        if (delay <= 0.0f) {
            delay = 0.0f;
            atTop = false;
            back = false;
        }
    } else {
        atTop = true;
        delay = springDelayMax;
        if (auto* s = SoundMngrBeh::Published()) s->PlayTilesBump();
    }
}

void BoardAreaBeh::CheckChainsConsistency() {
    size_t inChains = 0;
    for (const auto& c : chains) inChains += c->GetTiles().size();
    if (inChains != tiles.size()) Log::Error("Not all tiles are in chains in moving area.");
}

void BoardAreaBeh::UpdateMoving(float deltaTime) {
    if (state == BoardAreaState::Playing) {
        for (size_t i = 0; i < chains.size();) {
            if (chains[i]->UpdateMoving(deltaTime)) {
                chains[i]->Clear();
                chains.erase(chains.begin() + static_cast<long>(i));
            } else {
                ++i;
            }
        }
    }
    if (!moving || moveSpeed == 0.0f) {
        if (std::fabs(moveShift) < 0.001f) moveShift = 0.0f;
        return;
    }
    if (IsSeparatedSpring()) {
        const auto all = chains;
        for (auto& chain : all) {
            int n = CellsToShift(chain->moveShift, chain->springBack, chain->tilesShift,
                                 CalcMovePerTime(deltaTime));
            if (n > 0) ShiftChain(*chain, n, chain->springBack);
            if (chain->IsAllEmpty()) continue;
            SpringBookkeeping(chain->springBack, chain->springAtTop, chain->springDelay, chain->tilesShift,
                              chain->moveShift, n, deltaTime);
            if (chain->tilesShift >= chain->tilesShiftMax) failed = true;
        }
        CheckChainsConsistency();
        return;
    }
    const float acc = scheme->GetAcceleratePerUnit();
    const float distance = (moveSpeed + acc * static_cast<float>(units)) * deltaTime;
    int n = CellsToShift(moveShift, springBack, tilesShift, distance);
    if (n > 0) {
        const auto all = chains;
        for (auto& chain : all) ShiftChain(*chain, n, springBack);
        CheckChainsConsistency();
    }
    if (IsComplete()) return;
    SpringBookkeeping(springBack, springAtTop, springDelay, tilesShift, moveShift, n, deltaTime);
    if (tilesShift >= tilesShiftMax) failed = true;
}

}  // namespace inlay
