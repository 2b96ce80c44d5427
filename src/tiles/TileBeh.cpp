/*
 * Runs a tile from creation through taps, matching and sliding to its fading removal. All tiles
 * share one selection and one glow, kept as class-wide handles that are looked up again at each
 * use. A match hands the figure's parts to the place, which waits in PartsFlyBeforeRemove until
 * Update finds none still flying and calls RemoveTile; Update then fades the tile until it is
 * Done. The logical position is kept apart from the drawn one, to which UpdateDisplay adds the
 * area's or chain's shift and the shake. Create comes before AddPart, because parts take their
 * place and kind from the tile.
 */
#include "tiles/TileBeh.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "config/SharedConfig.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Trace.h"
#include "sprites/Palette.h"
#include "tiles/DebugCoordsBeh.h"
#include "tiles/DestroyManager.h"
#include "tiles/GameRules.h"
#include "tiles/PartBeh.h"
#include "ui/SoundMngrBeh.h"

namespace inlay {

// Marks the one selection glow, so that the class-wide handle is dropped the
// moment the glow goes.
class SelectionGlowBeh : public Behaviour {
  public:
    void OnDestroy() override {
        // The comparison keeps the end of an older glow from dropping a handle that already names
        // a newer one.
        if (TileBeh::selectedGlow1 == ref()) TileBeh::selectedGlow1.Reset();
    }
};

namespace {

// The static selection calls have no object to ask for a scene, so they go through the engine and
// do nothing when there is none.
Scene* CurrentScene() {
    return Engine::Exists() ? &Engine::Get().scene : nullptr;
}

}  // namespace

// ---- class-wide selection ----

ObjectRef TileBeh::GetSelected() {
    Scene* scene = CurrentScene();
    // A handle whose tile is gone reads as no selection; the stored handle itself is left as it
    // is.
    if (!scene || !scene->Get<TileBeh>(selected1)) return {};
    return selected1;
}

void TileBeh::ResetSelected() {
    selected1.Reset();
}

ObjectRef TileBeh::GetSelectedGlow() {
    Scene* scene = CurrentScene();
    if (!scene || !scene->Get<SelectionGlowBeh>(selectedGlow1)) return {};
    return selectedGlow1;
}

void TileBeh::EnableSelectedGlow(bool enable) {
    Scene* scene = CurrentScene();
    if (!scene) return;
    if (GameObject* glow = scene->Get(GetSelectedGlow())) glow->SetActive(enable);
}

void TileBeh::SetSelectedGlowPosition(Vec3 pos) {
    Scene* scene = CurrentScene();
    if (!scene) return;
    if (GameObject* glow = scene->Get(GetSelectedGlow())) glow->SetPosition(pos);
}

namespace {

// Both steps belong together: Update moves the glow only for the selected tile, so resetting the
// handle alone would leave the glow lit where it last stood.
void ClearSelection() {
    TileBeh::ResetSelected();
    TileBeh::EnableSelectedGlow(false);
}

// "3", or "3,5" for a tile of several shapes.
std::string ShapeList(const std::vector<int>& shapes) {
    std::string out;
    for (int shape : shapes) out += (out.empty() ? "" : ",") + std::to_string(shape);
    return out;
}

}  // namespace

// ---- creation ----

void TileBeh::Create(const TileSetup& setup, std::shared_ptr<DestroyManager> _destroyer,
                     std::shared_ptr<GameRules> _rules, ObjectRef _brdArea) {
    coords = setup.cell;
    position = setup.position;
    iColor = setup.iColor;
    destroyer = std::move(_destroyer);
    rules = std::move(_rules);
    isHole = setup.isHole;
    const bool active = setup.active;
    brdArea = _brdArea;
    TileOwner* area = Area();
    palette = area ? area->GetTilePalette() : nullptr;

    // Stays white when the area has no palette or the palette has no such colour; otherwise the
    // palette colour is used with its alpha forced to 1.
    progressColor = Color::White();
    if (palette) {
        if (const HSVColor* hsv = palette->GetHSVColor(iColor)) {
            const Color& c = hsv->GetColor();
            progressColor = Color(c.r, c.g, c.b, 1.0f);
        }
    }

    state = active ? TileState::Active : TileState::NotActive;
    Show(active);

    GameObject* go = gameObject();
    go->SetPosition(position);
    const float s = SharedConfig::spriteScale;
    go->SetLocalScale({s, s, s});

    chain = nullptr;
    inChain = false;
    speedInChain = 0.0f;
    hinter.Reset();

    // The first tile with a glow prefab makes the glow for all; later tiles find it alive and skip
    // this. ClearSelection then keeps it dark until a Select.
    if (tileGlow && !GetSelectedGlow()) {
        selectedGlow1 = tileGlow->Instantiate(scene(), position, 0.0f);
        if (GameObject* glow = scene().Get(selectedGlow1)) {
            // GetSelectedGlow recognises the glow by this component. Without it ClearSelection
            // could not hide the glow, and the next tile created would make another.
            glow->AddComponent<SelectionGlowBeh>();
            glow->name = "SelectionGlow";
        }
        ClearSelection();
    }

    DestroyDebugCoords();
    if (SharedConfig::inDebug && DebugCoordsBase) {
        debugCoords = DebugCoordsBase->Instantiate(scene(), position, 0.0f);
        if (auto* dbg = scene().Get<DebugCoordsBeh>(debugCoords)) dbg->Create(ref());
    }
}

void TileBeh::AddPart(const PartSpec& spec, std::optional<Vec3> flyFrom) {
    if (!tilePart) return;
    GameObject* go = gameObject();
    Vec3 target = go->Position() + Vec3(spec.offset.x, spec.offset.y, 0.0f);
    ObjectRef partRef = tilePart->Instantiate(scene(), flyFrom ? *flyFrom : target, 0.0f);
    GameObject* partObj = scene().Get(partRef);
    auto* part = scene().Get<PartBeh>(partRef);
    // A prefab without a PartBeh cannot serve as a part, so the object just made is destroyed
    // rather than left unowned.
    if (!part) {
        scene().Destroy(partRef);
        return;
    }
    part->Create(spec, isHole);
    partObj->SetParent(ref(), true);
    if (flyFrom) {
        float distance = Vec3::Distance(partObj->Position(), target);
        // A flight takes about partMoveTime, but never goes slower than partMinSpeed. A distance
        // of 8 gives 8 / 0.2 = 40 units per second; a distance of 1.6 gives 8, which is raised to
        // 16, so that gem lands in 0.1 seconds.
        part->MoveToPosition(std::max(partMinSpeed, distance / partMoveTime));
    }
    parts.push_back(partRef);
}

// ---- selection and matching ----

void TileBeh::Select() {
    // Selecting a tile that is not in play drops whatever was selected before.
    if (state != TileState::Active) {
        ClearSelection();
        return;
    }
    selected1 = ref();
    // The selection is already stored, so matching works even when there is no glow to show.
    if (GameObject* glow = scene().Get(GetSelectedGlow())) {
        glow->SetPosition(gameObject()->Position());
        const float s = SharedConfig::spriteScale;
        glow->SetLocalScale({s, s, 1.0f});
        glow->clipRect = gameObject()->clipRect;  // the glow stays inside the tile's area
        glow->SetActive(true);
        if (glow->renderer && palette) glow->renderer->color = palette->GetGlow();
    }
}

void TileBeh::Click() {
    TileOwner* area = Area();
    if (state != TileState::Active || !area || !area->IsPlaying()) return;

    auto* selected = scene().Get<TileBeh>(GetSelected());
    if (selected == this) {
        ClearSelection();
        return;
    }
    if (!selected) {
        Select();
        return;
    }
    // Only a figure with a place can match. Two tiles of one kind, or a pair that does not fit,
    // fall through to Select, so the tile tapped last becomes the selected one.
    if (selected->isHole != isHole) {
        TileBeh& figure = isHole ? *selected : *this;
        TileBeh& place = isHole ? *this : *selected;
        if (Matches(figure, place)) {
            figure.MatchWith(place);
            // RemoveTile drops the selection only when the figure held it; this also covers a
            // selected place.
            ClearSelection();
            return;
        }
        AnswerWrongPair(figure, place, *this);
    }
    Select();
}

std::vector<int> TileBeh::Shapes() const {
    std::vector<int> types;
    for (ObjectRef ref : parts) {
        if (PartBeh* p = Part(ref)) types.push_back(p->type);
    }
    // Sorting makes the comparison in Matches independent of the order in which parts were added:
    // 5,3 fits 3,5. Repeats still count, so 3,3 does not fit 3.
    std::sort(types.begin(), types.end());
    return types;
}

bool TileBeh::Matches(const TileBeh& figure, const TileBeh& place) {
    std::vector<int> a = figure.Shapes();
    // The emptiness test keeps two tiles without parts from counting as a pair.
    return !a.empty() && a == place.Shapes();
}

// Two figures or two places are a change of mind, not a try: only a figure
// and a place that do not fit are answered.
void TileBeh::AnswerWrongPair(TileBeh& figure, TileBeh& place, const TileBeh& tapped) {
    figure.StartShake();
    place.StartShake();
    if (auto* s = SoundMngrBeh::Published()) s->PlayTileMismatch();
    auto areaOf = [](const TileBeh& t) {
        const TileOwner* area = t.Area();
        // An index of -1 in the trace means the tile's area could not be found.
        return std::to_string(area ? area->GetAreaIndex() : -1);
    };
    Trace::Event("tile_mismatch", {{"figure_area", areaOf(figure)},
                                   {"figure_shape", ShapeList(figure.Shapes())},
                                   {"place_area", areaOf(place)},
                                   {"place_shape", ShapeList(place.Shapes())},
                                   {"tapped", tapped.isHole ? "place" : "figure"}});
}

void TileBeh::StartShake() {
    // A new wrong pair during a shake starts it over at full length.
    shakeLeft = shakeTime;
}

Vec3 TileBeh::ShakeOffset() const {
    if (shakeLeft <= 0.0f || SharedConfig::reduceMotion) return {};
    const float elapsed = shakeTime - shakeLeft;
    const float wave =
        std::sin(2.0f * std::numbers::pi_v<float> * static_cast<float>(shakeCycles) * elapsed / shakeTime);
    // The sine swings while the factor shakeLeft / shakeTime shrinks it to nothing. At 0.025
    // seconds the sine is at its first peak of 1 and the offset is 0.07 * 0.275 / 0.3, about
    // 0.064.
    return {shakeAmplitude * (shakeLeft / shakeTime) * wave, 0.0f, 0.0f};
}

// With less motion the tile dims and brightens again over the shake's time.
void TileBeh::UpdateShake(float deltaTime) {
    if (shakeLeft <= 0.0f) return;
    // Time is taken off before the colour is set, so the last step writes the undimmed colour;
    // after that the early return leaves the colour alone.
    shakeLeft = std::max(0.0f, shakeLeft - deltaTime);
    GameObject* go = gameObject();
    if (!go->renderer) return;
    const float elapsed = shakeTime - shakeLeft;
    // Halfway, at 0.15 seconds, the sine is 1 and the dimming 0.35, so the tile is drawn at 0.65
    // brightness. With normal motion this stays 0 and the tile keeps full brightness.
    const float dim = SharedConfig::reduceMotion
                          ? shakeDim * std::sin(std::numbers::pi_v<float> * elapsed / shakeTime)
                          : 0.0f;
    go->renderer->color = Color(1.0f - dim, 1.0f - dim, 1.0f - dim, 1.0f);
}

// This tile is the figure: its gems fly into `place` and it is removed. The
// phone buzzes as the match is made, not when the gems land.
void TileBeh::MatchWith(TileBeh& place) {
    if (auto* s = SoundMngrBeh::Published()) s->PlayTileShift();
    SharedConfig::Vibrate(SharedConfig::matchVibrationMs);
    // Leaving Active takes the place out of play during the flight, as Click and Focusable both
    // require that state. It also tells Update to remove the tile once the gems have landed.
    place.state = TileState::PartsFlyBeforeRemove;
    for (ObjectRef ref : parts) {
        PartBeh* p = Part(ref);
        if (!p) continue;
        // The place gets new part objects that start where the figure's are drawn. countAsOpposite
        // makes CollectParts list them apart from the place's own holes.
        place.AddPart({.partType = p->GetPartType(),
                       .sprite = p->GetSprite(),
                       .flare = p->GetFlareSprite(),
                       .type = p->type,
                       .offset = {p->x, p->y},
                       .countAsOpposite = true,
                       .colorPart = p->GetColorPart(),
                       .colorFlare = p->GetColorFlare()},
                      p->gameObject()->Position());
    }
    // The figure is emptied before RemoveTile so that its own lost lists stay empty; the flown
    // gems are then recorded once, among the place's lost opposite parts.
    ClearParts();
    place.progressColor = progressColor;
    // Default removal settings apply, so the figure is reported to the area now and the place
    // separately when its gems have landed.
    RemoveTile();
}

// ---- showing and hiding ----

void TileBeh::Show(bool show) {
    gameObject()->SetActive(show);
}

void TileBeh::Activate() {
    if (state != TileState::NotActive) return;
    state = TileState::Active;
    Show(true);
    // Draws the tile at its current shift at once instead of waiting for the next Update.
    UpdateDisplay();
}

void TileBeh::Deactivate() {
    // Tiles waiting for gems or already being removed cannot be hidden this way.
    if (state != TileState::Active) return;
    state = TileState::NotActive;
    if (GetSelected() == ref()) ClearSelection();
    Show(false);
    HideHint();
}

void TileBeh::ShowHint(ObjectRef _hinter) {
    hinter = _hinter;
    auto* h = scene().Get<TileHint>(hinter);
    if (!h) {
        Log::Info("Null hinter has sent to tile.");
        hinter.Reset();
        return;
    }
    h->AddTile(ref());
}

void TileBeh::HideHint() {
    if (!hinter) return;
    ObjectRef h = hinter;
    // The member is cleared before StopShow, so a hinter that calls HideHint again in answer finds
    // nothing to do.
    hinter.Reset();
    if (auto* beh = scene().Get<TileHint>(h)) beh->StopShow();
}

void TileBeh::ClearParts() {
    // The list is emptied before the objects are destroyed, so nothing reached through this tile
    // meanwhile sees handles to dying parts.
    const std::vector<ObjectRef> old = std::move(parts);
    parts.clear();
    for (ObjectRef ref : old) scene().Destroy(ref);
}

// Appends to both lists without clearing them, so a caller can gather several tiles into one pair
// of lists.
void TileBeh::CollectParts(std::vector<int>& own, std::vector<int>& opposite) const {
    for (ObjectRef ref : parts) {
        if (PartBeh* p = Part(ref)) (p->countAsOpposite ? opposite : own).push_back(p->type);
    }
}

// ---- removal ----

void TileBeh::RemoveTile(TileRemoval how) {
    // A tile is removed once; a second request (a level ending in the frame
    // of a match) changes nothing.
    if (state == TileState::Removing || state == TileState::Done) return;

    DestroyDebugCoords();
    HideHint();
    // The chain must let go of the tile first, because StopMoveInChain forgets which chain it was.
    if (chain) chain->FindAndRemoveTile(ref());
    StopMoveInChain();

    GameObject* go = gameObject();
    if (go->collider) go->collider->enabled = false;
    if (go->renderer) go->renderer->SetLayer("Default");

    // Must come before ClearParts, which empties the list these shapes are read from.
    CollectParts(lostParts, lostOpParts);

    if (GetSelected() == ref()) ClearSelection();
    shakeLeft = 0.0f;
    // Set before the destroyer and the area are told, so that a further RemoveTile from either one
    // stops at the check on top.
    state = TileState::Removing;
    if (!how.keepParts) ClearParts();
    int r = Random::Range(1, 10);
    // Normalizing keeps only the direction of a nonzero value: r = 2 gives 0.3 and becomes 1, r =
    // 8 gives -0.3 and becomes -1. Tiles thus turn either way at the same speed.
    removeRotation = Vec3(0.0f, 0.0f, static_cast<float>(5 - r) / 10.0f).Normalized();
    removeTime = removeFullTime;
    if (destroyer) destroyer->AddTile(ref());

    // Stays false when the removal is not counted or the area is gone, and the ordinary completion
    // sound is used.
    bool bonus = false;
    if (how.countAsProgress) {
        if (TileOwner* area = Area()) bonus = area->CompletedTile(1, go->Position(), isHole);
    }
    if (how.withSound) {
        if (auto* s = SoundMngrBeh::Published()) {
            if (bonus) {
                s->PlayBonusComplete();
            } else {
                s->PlayTileComplete();
            }
        }
    }
}

// ---- chains ----

void TileBeh::StartMoveInChain(TileChain* _chain, float speed) {
    if (!_chain) {
        Log::Error("Empty chain.");
        return;
    }
    // The tile does not own the chain. The pointer has to stay valid until StopMoveInChain, since
    // RemoveTile and OnDestroy call through it.
    chain = _chain;
    speedInChain = speed;
    inChain = true;
}

// Moves the logical position and returns true once it has reached the limit; a tile without a
// chain also answers true.
bool TileBeh::MoveInChain(Vec3 limit, const Direction& dir, float deltaTime) {
    if (!chain) {
        Log::Error("Tile is not in any chain to move.");
        return true;
    }
    Vec3 candidate = position + dir.ToVector3() * (speedInChain * deltaTime);
    // A step is taken only if it ends nearer the limit; otherwise the tile snaps onto it. With 0.1
    // left and a step of 0.3, the candidate would lie 0.2 beyond, so the limit is used.
    if (Vec3::Distance(candidate, limit) < Vec3::Distance(position, limit)) {
        position = candidate;
    } else {
        position = limit;
    }
    return Vec3::Distance(position, limit) < SharedConfig::epsilon;
}

void TileBeh::StopMoveInChain() {
    chain = nullptr;
    inChain = false;
    speedInChain = 0.0f;
}

void TileBeh::Translate(Vec3 v) {
    if (state == TileState::Removing || state == TileState::Done) return;
    position += v;
}

// ---- per frame ----

void TileBeh::UpdateDisplay() {
    // A tile being removed stays where it was last drawn, whatever its area does.
    if (state == TileState::Removing || state == TileState::Done) return;
    TileOwner* area = Area();
    GameObject* go = gameObject();
    // A separated spring's tile out of its chain stays where it is drawn.
    Vec3 shown = go->Position() - shakeShown;
    if (!area || !area->IsSeparatedSpring()) {
        shown = position + (area ? area->GetShiftVector3() : Vec3{});
    } else if (chain) {
        shown = position + chain->GetShiftVector3();
    }
    // Remembered so that the next call can subtract it from the drawn position; for a tile out of
    // its chain the offsets would otherwise add up frame by frame.
    shakeShown = ShakeOffset();
    go->SetPosition(shown + shakeShown);
}

void TileBeh::Update(float deltaTime) {
    if (state == TileState::Active) UpdateShake(deltaTime);
    UpdateDisplay();
    GameObject* go = gameObject();
    // Runs after UpdateDisplay so that the glow follows this frame's position, shake included.
    if (GetSelected() == ref()) SetSelectedGlowPosition(go->Position());

    if (state == TileState::Removing && removeTime > 0.0f) {
        go->Rotate(removeRotation.z * removeSpinSpeed * deltaTime);
        // The loss is a share of the present scale, not of the first one: a frame of 0.1 seconds
        // multiplies it by 0.92. Over the two seconds the tile shrinks to roughly a fifth.
        Vec3 s = go->LocalScale() * (1.0f - removeShrinkSpeed * deltaTime);
        go->SetLocalScale(s);
        // Runs from 1 towards 0 and fades tile and parts together; with 0.5 seconds left it is
        // 0.25.
        float d = removeTime / removeFullTime;
        if (go->renderer) go->renderer->color = Color(d, d, d, d);
        for (ObjectRef ref : parts) {
            if (PartBeh* p = Part(ref)) p->ColorDelta(d);
        }
        removeTime -= deltaTime;
        if (removeTime <= 0.0f) state = TileState::Done;
    }

    bool flying = false;
    for (ObjectRef ref : parts) {
        PartBeh* p = Part(ref);
        // Parts that are gone or already at rest do not hold up the removal.
        if (!p || !p->moveToPos) continue;
        GameObject* partObj = p->gameObject();
        // Worked out anew each frame, because the tile may move while its gems are on their way.
        Vec3 target = go->Position() + Vec3(p->x, p->y, 0.0f);
        float step = deltaTime * p->moveSpeed;
        if (Vec3::Distance(partObj->Position(), target) <= step) {
            p->StopMoving(target);
        } else {
            partObj->SetPosition(MoveTowards(partObj->Position(), target, step));
            flying = true;
        }
    }
    // Waits until the loop has ended, since RemoveTile clears the very list being walked. A gem
    // that lands in this frame no longer counts as flying.
    if (!flying && state == TileState::PartsFlyBeforeRemove) RemoveTile();
}

void TileBeh::OnDestroy() {
    HideHint();
    // The object already counts as gone here, so compare the handle itself.
    if (selected1 == ref()) ClearSelection();
    // Needed for a tile destroyed without RemoveTile; after RemoveTile the chain is already null.
    if (chain) chain->FindAndRemoveTile(ref());
    StopMoveInChain();
    ClearParts();
    DestroyDebugCoords();
}

void TileBeh::DestroyDebugCoords() {
    scene().Destroy(debugCoords);
    debugCoords.Reset();
}

// Looked up from the handle at every call, so it turns null once the area is gone; callers have to
// check.
TileOwner* TileBeh::Area() const {
    return scene().Get<TileOwner>(brdArea);
}

PartBeh* TileBeh::Part(ObjectRef ref) const {
    return scene().Get<PartBeh>(ref);
}

}  // namespace inlay
