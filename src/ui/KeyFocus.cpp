/*
 * Moves a keyboard focus among the controls on the screen and turns a press into a tap at the
 * focused control's centre. For each key, Update gathers the spots of the panel and the scene,
 * resolves which one has the focus and applies the key; after the keys it lays the ring round the
 * result. All functions share one state, and the ring object is made when first needed. Without a
 * ring sprite the focus still moves, but nothing is drawn.
 */
#include "ui/KeyFocus.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "platform/Ads.h"
#include "platform/Engine.h"

namespace inlay {
namespace KeyFocus {
namespace {

struct State {
    bool shown = false;
    // Emptied when no control can hold the focus; lastCenter outlives it, so the focus comes back
    // near its old place.
    std::optional<Spot> focus;
    Vec3 lastCenter;  // where the focus was last, to pass it on when its control goes
    bool hasLast = false;
    long frame = 0;  // the input frame of the last Update
    ObjectRef ring;
    SpritePtr ringSprite;
    float ringCorner = 0.0f;  // pixels
    // The outer cells of ringSprite cut three by three, row by row without the middle. The ring's
    // children are made in the same order.
    std::array<SpritePtr, 8> pieces{};
};
State state;

// Hides the ring in frames no screen hands taps out in (a fade between
// screens), and under a full-screen advert.
class FocusRingBeh : public Behaviour {
  public:
    void Update(float) override {
        Engine& e = Engine::Get();
        const AdsSdk* ads = e.Ads();
        // One frame of slack, since this may run before the frame's own Update: at serial 10 a
        // last Update at 9 keeps the ring, one at 8 hides it. PlaceRing switches the pieces on
        // again.
        if (state.frame < e.input.FrameSerial() - 1 || (ads && ads->IsShowingFullScreen())) Show(false);
    }
    void Show(bool shown) {
        for (ObjectRef piece : gameObject()->Children()) {
            if (GameObject* go = scene().Get(piece); go && go->renderer) go->renderer->enabled = shown;
        }
    }
};

bool OnScreen(Vec2 p) {
    const Camera& cam = Engine::Get().camera;
    // The far edges are outside: a view 800 pixels wide takes x from 0 up to, but not including,
    // 800.
    return p.x >= 0.0f && p.y >= 0.0f && p.x < static_cast<float>(cam.PixelWidth()) &&
           p.y < static_cast<float>(cam.PixelHeight());
}

Vec2 ToScreen(Vec3 world) {
    return Engine::Get().camera.WorldToScreenPoint(world);
}

// The spot of a scene object that the focus may rest on: a tap at its centre reaches it.
std::optional<Spot> ObjectSpot(ObjectRef ref) {
    const Scene& scene = Engine::Get().scene;
    GameObject* go = scene.Get(ref);
    if (!go || (go->tag != "Button" && go->tag != "BaseTile") || !go->collider || !go->collider->enabled ||
        !go->ActiveInHierarchy())
        return std::nullopt;
    const TapTarget* target = go->GetComponent<TapTarget>();
    if (!target || !target->Focusable()) return std::nullopt;
    const BoxCollider& box = *go->collider;
    const Vec3 center = go->TransformPoint({box.offset.x, box.offset.y, 0.0f});
    const Vec2 screen = ToScreen(center);
    // A press becomes a tap at this very point, so a control whose centre is off the view or
    // covered by another target can't hold the focus.
    if (!OnScreen(screen) || TouchDispatch::ClickRay(screen) != ref) return std::nullopt;
    const Vec3 scale = go->LossyScale();
    // The index -1 marks a scene object. A mirrored object has a negative scale, hence the
    // absolute values for the size.
    return Spot{ref, -1, {center, {box.size.x * std::fabs(scale.x), box.size.y * std::fabs(scale.y)}}};
}

bool SameSpot(const Spot& a, const Spot& b) {
    // Panel controls share a null object and differ by index; scene objects share the index -1 and
    // differ by object. Both fields are needed to tell any two apart.
    return a.object == b.object && a.panelControl == b.panelControl;
}

// The squared distance in the plane; depth is ignored, and the root isn't needed for comparing.
float Distance2(Vec3 a, Vec3 b) {
    const float dx = a.x - b.x, dy = a.y - b.y;
    return dx * dx + dy * dy;
}

// Needs at least one spot, as an empty list would still give index 0. Equal distances go to the
// earlier spot.
size_t Nearest(const std::vector<Spot>& spots, Vec3 to) {
    size_t best = 0;
    for (size_t i = 1; i < spots.size(); ++i) {
        if (Distance2(spots[i].box.center, to) < Distance2(spots[best].box.center, to)) best = i;
    }
    return best;
}

bool IsTile(const Spot& spot) {
    const GameObject* go = Engine::Get().scene.Get(spot.object);
    return go && go->tag == "BaseTile";
}

// Where the focus is among the spots: its own, or the one nearest to where it
// was, or the first in reading order, on the board when there is one.
size_t Resolve(const std::vector<Spot>& spots) {
    // The list must not be empty: callers check that first, since every path here returns an index
    // into it.
    if (state.focus) {
        for (size_t i = 0; i < spots.size(); ++i) {
            if (SameSpot(spots[i], *state.focus)) return i;
        }
    }
    if (state.hasLast) return Nearest(spots, state.lastCenter);
    const std::vector<size_t> order = ReadingOrder(spots);
    const auto tile = std::find_if(order.begin(), order.end(), [&](size_t i) { return IsTile(spots[i]); });
    return tile != order.end() ? *tile : order.front();
}

void Focus(const Spot& spot) {
    state.focus = spot;
    state.lastCenter = spot.box.center;
    state.hasLast = true;
}

// The focus's spot this frame, passed on when its control went.
std::optional<Spot> Refresh(TapPanel* panel) {
    if (state.focus) {
        // Only the focused control is looked up at first; the whole list is gathered only when
        // that control is gone or can't be reached. The fresh box lets the ring follow a moving
        // control.
        if (state.focus->panelControl < 0) {
            if (std::optional<Spot> now = ObjectSpot(state.focus->object)) return now;
        } else if (panel) {
            const std::vector<ControlBox> boxes = panel->ControlBoxes();
            const auto i = static_cast<size_t>(state.focus->panelControl);
            if (i < boxes.size()) return Spot{{}, state.focus->panelControl, boxes[i]};
        }
    }
    const std::vector<Spot> spots = Spots(panel);
    if (spots.empty()) return std::nullopt;
    return spots[Resolve(spots)];
}

void CutRing() {
    const Sprite& s = *state.ringSprite;
    const float c = state.ringCorner;
    // For a picture 48 by 30 the corner is 10: the columns start 0, 10 and 38 pixels in and are
    // 10, 28 and 10 wide.
    const float xs[] = {s.rect.x, s.rect.x + c, s.rect.x + s.rect.width - c};
    const float ws[] = {c, s.rect.width - 2.0f * c, c};
    const float ys[] = {s.rect.y, s.rect.y + c, s.rect.y + s.rect.height - c};
    const float hs[] = {c, s.rect.height - 2.0f * c, c};
    size_t n = 0;
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            if (row == 1 && col == 1) continue;
            state.pieces[n++] = Sprite::Create(s.texture, {xs[col], ys[row], ws[col], hs[row]}, {0.5f, 0.5f},
                                               s.pixelsPerUnit, s.name);
        }
    }
}

GameObject* RingObject() {
    Scene& scene = Engine::Get().scene;
    // The ring is made again if the scene no longer has it.
    if (GameObject* ring = scene.Get(state.ring)) return ring;
    if (!state.ringSprite) return nullptr;
    state.ring = scene.CreateObject("FocusRing");
    GameObject* ring = scene.Get(state.ring);
    ring->AddComponent<FocusRingBeh>();
    // PlaceRing pairs children with pieces by index, so the children must be added in this order
    // and nothing else may be parented to the ring.
    for (const SpritePtr& piece : state.pieces) {
        GameObject* go = scene.Get(scene.CreateObject("FocusRingPiece"));
        go->SetParent(state.ring, false);
        go->renderer.emplace();
        go->renderer->sprite = piece;
        go->renderer->SetLayer("InterLevel");
        go->renderer->order = kRingOrder;
    }
    return ring;
}

// Lays the eight pieces round the box: the corners keep their size, the edges stretch.
void PlaceRing(const ControlBox& box) {
    GameObject* ring = RingObject();
    if (!ring) return;
    const Sprite& s = *state.ringSprite;
    const float ppu = s.pixelsPerUnit;
    const float corner = state.ringCorner / ppu;
    // The ring's line runs inside its picture, as far in as the corner's middle.
    const float w = std::max(box.size.x + 2.0f * (kRingGap + corner / 2.0f), 2.0f * corner);
    const float h = std::max(box.size.y + 2.0f * (kRingGap + corner / 2.0f), 2.0f * corner);
    // The lower limit on w and h keeps the middle sizes from going negative. With a corner of 0.2
    // and w of 1, the columns are 0.2, 0.6 and 0.2 wide, centred at -0.4, 0 and 0.4, so they meet
    // without a gap.
    const float colW[] = {corner, w - 2.0f * corner, corner};
    const float colX[] = {-(w - corner) / 2.0f, 0.0f, (w - corner) / 2.0f};
    const float rowH[] = {corner, h - 2.0f * corner, corner};
    const float rowY[] = {-(h - corner) / 2.0f, 0.0f, (h - corner) / 2.0f};
    ring->SetPosition({box.center.x, box.center.y, 0.0f});
    const std::vector<ObjectRef>& pieces = ring->Children();
    size_t n = 0;
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            if (row == 1 && col == 1) continue;
            GameObject* go = Engine::Get().scene.Get(pieces.at(n));
            const Vec2 size = state.pieces[n++]->WorldSize();
            go->SetLocalPosition({colX[col], rowY[row], 0.0f});
            // The scale is the wanted size over the piece's own: a piece 0.1 wide in a column of
            // 0.6 is stretched 6 times. A piece without size gets 0 and no division by zero.
            go->SetLocalScale(
                {size.x > 0.0f ? colW[col] / size.x : 0.0f, size.y > 0.0f ? rowH[row] / size.y : 0.0f, 1.0f});
            go->renderer->enabled = true;
        }
    }
}

void HideRing() {
    if (GameObject* ring = Engine::Get().scene.Get(state.ring))
        ring->GetComponent<FocusRingBeh>()->Show(false);
}

// World directions, with y growing upwards. Any key not named here counts as Right.
Vec2 ArrowAxis(NavKey arrow) {
    switch (arrow) {
        case NavKey::Up:
            return {0.0f, 1.0f};
        case NavKey::Down:
            return {0.0f, -1.0f};
        case NavKey::Left:
            return {-1.0f, 0.0f};
        default:
            return {1.0f, 0.0f};
    }
}

// What a key does with the focus at spots[at]; true when it taps there.
bool Apply(const std::vector<Spot>& spots, size_t at, NavKey key) {
    if (key == NavKey::Press) return true;
    if (key == NavKey::Next || key == NavKey::Previous) {
        const std::vector<size_t> order = ReadingOrder(spots);
        const size_t here = static_cast<size_t>(std::find(order.begin(), order.end(), at) - order.begin());
        // Going back is a step of size - 1, which keeps the unsigned sum from falling below zero:
        // among 5 spots, from place 0, (0 + 4) % 5 gives 4, the last.
        const size_t step = key == NavKey::Next ? 1 : order.size() - 1;
        Focus(spots[order[(here + step) % order.size()]]);
        return false;
    }
    if (key == NavKey::Left || key == NavKey::Right) {
        auto* target = Engine::Get().scene.Get<TapTarget>(spots[at].object);
        // A control that takes the sideways step itself uses the key up, and the focus stays on
        // it; otherwise the key moves the focus.
        if (target && target->Step(key == NavKey::Left ? -1 : 1)) return false;
    }
    if (std::optional<size_t> next = Neighbour(spots, at, key)) Focus(spots[*next]);
    return false;
}

}  // namespace

std::vector<Spot> Spots(TapPanel* panel) {
    std::vector<Spot> out;
    if (panel) {
        const std::vector<ControlBox> boxes = panel->ControlBoxes();
        // The index in ControlBoxes is the control's identity, by which SameSpot and Refresh find
        // it again in later frames.
        for (size_t i = 0; i < boxes.size(); ++i) out.push_back({{}, static_cast<int>(i), boxes[i]});
    }
    for (ObjectRef ref : Engine::Get().scene.LiveObjects()) {
        if (std::optional<Spot> spot = ObjectSpot(ref)) out.push_back(*spot);
    }
    return out;
}

std::optional<size_t> Neighbour(const std::vector<Spot>& spots, size_t from, NavKey arrow) {
    const Vec2 axis = ArrowAxis(arrow);
    const Vec3 origin = spots.at(from).box.center;
    std::optional<size_t> best;
    bool bestInCone = false;
    float bestScore = std::numeric_limits<float>::max();
    for (size_t i = 0; i < spots.size(); ++i) {
        const float dx = spots[i].box.center.x - origin.x, dy = spots[i].box.center.y - origin.y;
        const float along = dx * axis.x + dy * axis.y;
        const float across = std::fabs(dx * axis.y - dy * axis.x);
        // Spots level with the origin or behind it are no candidates, so an arrow at the edge
        // finds nothing and the focus stays.
        if (i == from || along <= 1e-3f) continue;
        // The cone reaches 45 degrees to each side, and a spot inside it beats any outside,
        // whatever the score or order. For Right, an offset of (2, 1) scores 4 and still wins over
        // (1, 1.2), which scores 3.4 but lies outside.
        const bool inCone = across <= along;
        // Off the line counts double: the spot straight ahead beats a nearer one to the side.
        const float score = along + 2.0f * across;
        if (best && (bestInCone && !inCone)) continue;
        if (!best || (inCone && !bestInCone) || score < bestScore) {
            best = i;
            bestInCone = inCone;
            bestScore = score;
        }
    }
    return best;
}

std::vector<size_t> ReadingOrder(const std::vector<Spot>& spots) {
    std::vector<size_t> order(spots.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    // Rows a quarter of a unit apart; a row is read from the left.
    const auto row = [&](size_t i) { return std::lround(spots[i].box.center.y * 4.0f); };
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        // Rounded rows give the sort a consistent order, which a plain tolerance between two
        // heights would not. Heights 1.0 and 1.1 both round to row 4, while 1.2 goes to row 5 and
        // is read earlier.
        if (row(a) != row(b)) return row(a) > row(b);
        return spots[a].box.center.x < spots[b].box.center.x;
    });
    return order;
}

std::optional<Vec2> Update(TapPanel* panel) {
    const Input& input = Engine::Get().input;
    state.frame = input.FrameSerial();
    // Using the pointer hides the ring but keeps the focus, so the keys later go on from the same
    // control.
    if (input.PointerActive()) state.shown = false;
    std::optional<Vec2> tap;
    for (NavKey key : input.Keys()) {
        if (key == NavKey::Pause) continue;
        // Gathered anew for each key, because the step of an earlier one may have changed the
        // controls.
        const std::vector<Spot> spots = Spots(panel);
        if (spots.empty()) continue;
        const size_t at = Resolve(spots);
        Focus(spots[at]);
        if (!state.shown) {
            state.shown = true;  // the first press shows where the focus is
            // This key is used up whatever it is, so a press while the ring is hidden taps
            // nothing.
            continue;
        }
        if (Apply(spots, at, key)) {
            tap = ToScreen(spots[at].box.center);
            // At most one tap leaves a frame; the keys after it are dropped, as the tap may change
            // what is on the screen.
            break;
        }
    }
    if (!state.shown) {
        HideRing();
        return tap;
    }
    // Done in frames without keys too, so that the ring keeps up with controls that move or
    // vanish.
    if (std::optional<Spot> now = Refresh(panel)) {
        Focus(*now);
        PlaceRing(now->box);
    } else {
        state.focus.reset();
        HideRing();
    }
    return tap;
}

bool Shown() {
    return state.shown;
}

std::optional<Spot> Focused() {
    // The focus may still be remembered while hidden, but callers see it only together with the
    // ring.
    if (!state.shown) return std::nullopt;
    return state.focus;
}

ObjectRef Ring() {
    return state.ring;
}

void SetRingSprite(SpritePtr sprite) {
    state.ringSprite = std::move(sprite);
    // A third of the shorter side leaves room for a middle cell both ways. The corner must be set
    // before CutRing, which reads it.
    state.ringCorner = state.ringSprite
                           ? std::min(state.ringSprite->rect.width, state.ringSprite->rect.height) / 3.0f
                           : 0.0f;
    if (state.ringSprite) CutRing();
}

void Reset() {
    // The ring sprite and its pieces are forgotten too, so SetRingSprite has to be called again
    // before a new ring can be made.
    state = {};
}

}  // namespace KeyFocus
}  // namespace inlay
