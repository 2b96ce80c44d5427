/*
 * Keeps game objects in reusable slots and finds them by slot index and generation, so parent and
 * child links are refs looked up again at each use. World placement is not stored but worked out
 * up the parent chain when asked for. Setters that alter a value raise one change count shared by
 * the whole scene. Behaviours run from a flat list of raw pointers in the order they were
 * attached. Destroying marks an object dead and calls OnDestroy at once; EndFrame later drops the
 * pointers and frees the memory, so neither it nor DestroyAll may run from inside Update, which
 * walks that list by index.
 */
#include "platform/Scene.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/Log.h"

namespace inlay {
namespace {

// The local transform applies first, then each parent's outwards. A null or dead parent ends the
// chain.
Affine WorldMatrix(const GameObject* go) {
    Affine m = Affine::Local(go->LocalPosition(), go->LocalRotation(), go->LocalScale());
    if (GameObject* parent = go->scene().Get(go->Parent())) return WorldMatrix(parent) * m;
    return m;
}

Affine ParentMatrix(const GameObject* go) {
    if (GameObject* parent = go->scene().Get(go->Parent())) return WorldMatrix(parent);
    return {};
}

}  // namespace

SortingLayer SortingLayerFromName(const std::string& name) {
    if (name == "TilePart") return SortingLayer::TilePart;
    if (name == "TileBorder") return SortingLayer::TileBorder;
    if (name == "InterLevel") return SortingLayer::InterLevel;
    return SortingLayer::Default;
}

const char* SortingLayerName(SortingLayer layer) {
    switch (layer) {
        case SortingLayer::TilePart:
            return "TilePart";
        case SortingLayer::TileBorder:
            return "TileBorder";
        case SortingLayer::InterLevel:
            return "InterLevel";
        default:
            return "Default";
    }
}

ObjectRef Behaviour::ref() const {
    return gameObject_ ? gameObject_->ref() : ObjectRef{};
}
// Needs an attached behaviour, unlike ref(), which gives a null ref before Attach.
Scene& Behaviour::scene() const {
    return gameObject_->scene();
}

// The parts only store the owner's address here. scene_ is set after them, so none of them may
// report a change during construction.
GameObject::GameObject(Scene* scene, ObjectRef self, std::string n)
    : name(std::move(n)),
      renderer(*this),
      mask(*this),
      trail(*this),
      clipRect(*this),
      scene_(scene),
      self_(self) {}

GameObject::~GameObject() = default;

bool GameObject::ActiveInHierarchy() const {
    if (!alive_ || !activeSelf_) return false;
    if (GameObject* parent = scene_->Get(parent_)) return parent->ActiveInHierarchy();
    return true;
}

void GameObject::NoteChange() {
    // Raises the count first and then stores it: at 7, both the scene and this object end at 8.
    changedAt_ = ++scene_->changes_;
}

void GameObject::SetActive(bool active) {
    // Setting the same value again is no change, so the count stays put; the transform setters do
    // likewise.
    if (active == activeSelf_) return;
    activeSelf_ = active;
    NoteChange();
}

void GameObject::SetLocalPosition(Vec3 p) {
    if (p == localPosition_) return;
    localPosition_ = p;
    NoteChange();
}

void GameObject::SetLocalRotation(float degrees) {
    if (degrees == localRotation_) return;
    localRotation_ = degrees;
    NoteChange();
}

void GameObject::SetLocalScale(Vec3 s) {
    if (s == localScale_) return;
    localScale_ = s;
    NoteChange();
}

Affine GameObject::WorldTransform() const {
    return WorldMatrix(this);
}

Vec3 GameObject::Position() const {
    return ParentMatrix(this).Apply(localPosition_);
}

void GameObject::SetPosition(Vec3 worldPosition) {
    SetLocalPosition(ParentMatrix(this).Inverse().Apply(worldPosition));
}

// Sums the angles up the chain without wrapping: 350 under a parent at 20 gives 370.
float GameObject::Rotation() const {
    float r = localRotation_;
    if (GameObject* parent = scene_->Get(parent_)) r += parent->Rotation();
    return r;
}

void GameObject::SetRotation(float worldDegrees) {
    float parentRot = 0.0f;
    if (GameObject* parent = scene_->Get(parent_)) parentRot = parent->Rotation();
    SetLocalRotation(worldDegrees - parentRot);
}

// Multiplies axis by axis and ignores rotation, so under a turned parent with uneven scale it is
// only an approximation of the real world shape.
Vec3 GameObject::LossyScale() const {
    Vec3 s = localScale_;
    if (GameObject* parent = scene_->Get(parent_)) {
        Vec3 p = parent->LossyScale();
        s = {s.x * p.x, s.y * p.y, s.z * p.z};
    }
    return s;
}

Vec3 GameObject::TransformPoint(Vec3 local) const {
    return WorldMatrix(this).Apply(local);
}

void GameObject::SetParent(ObjectRef parentRef, bool keepWorld) {
    GameObject* newParent = scene_->Get(parentRef);
    // The walk starts at the new parent itself, so parenting an object to itself is refused too. A
    // cycle would make every walk up the chain endless.
    for (GameObject* p = newParent; p; p = scene_->Get(p->parent_)) {
        if (p == this) {
            Log::Error("An object cannot become its own descendant.");
            return;
        }
    }
    // Read while the old parent is still linked; after the relink these would give the new
    // placement.
    Vec3 worldPos = Position();
    float worldRot = Rotation();
    Vec3 worldScale = LossyScale();

    if (GameObject* old = scene_->Get(parent_)) {
        auto& siblings = old->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), self_), siblings.end());
    }
    // A dead parent ref is stored as null, which detaches the object.
    parent_ = newParent ? parentRef : ObjectRef{};
    if (newParent) newParent->children_.push_back(self_);
    NoteChange();

    // Runs after the relink because the world setters convert through the current parent.
    if (keepWorld) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        Vec3 ps = newParent ? newParent->LossyScale() : Vec3{1, 1, 1};
        // World scale 6 under a parent of scale 2 gives local 3. A parent scale of nearly zero
        // can't be divided out, so the world value is kept as the local one.
        auto div = [](float v, float by) { return std::fabs(by) < 1e-12f ? v : v / by; };
        SetLocalScale({div(worldScale.x, ps.x), div(worldScale.y, ps.y), div(worldScale.z, ps.z)});
    }
}

// Sets the owner before registering, since Update reads it from each listed behaviour. Awake is
// not called here; Instantiate does that once the object is built and placed.
void GameObject::Attach(std::unique_ptr<Behaviour> behaviour) {
    behaviour->gameObject_ = this;
    Behaviour* raw = behaviour.get();
    behaviours_.push_back(std::move(behaviour));
    scene_->RegisterBehaviour(raw);
}

ObjectRef Prefab::Instantiate(Scene& scene, Vec3 position, float rotation) const {
    ObjectRef ref = scene.CreateObject(name_);
    GameObject* go = scene.Get(ref);
    if (builder_) builder_(*go);
    // The builder may have destroyed its own object, so it is looked up again. The ref returned in
    // that case resolves to null.
    go = scene.Get(ref);
    if (!go) return ref;
    // Placed after the builder, so a position or rotation that it gave the root is overwritten,
    // and before Awake, which sees the final placement.
    go->SetPosition(position);
    go->SetRotation(rotation);
    scene.WakeObject(go);
    return scene.IsAlive(ref) ? ref : ObjectRef{};
}

Scene::Scene() = default;

Scene::~Scene() {
    // Runs the OnDestroy calls while the scene's own members still exist.
    DestroyAll();
}

ObjectRef Scene::CreateObject(std::string name) {
    uint32_t index;
    if (!freeSlots_.empty()) {
        index = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        index = static_cast<uint32_t>(slots_.size());
        slots_.emplace_back();
    }
    // Taken only after emplace_back, which may move the slots. The objects themselves are held by
    // pointer and stay where they are.
    Slot& slot = slots_[index];
    ObjectRef ref{index, slot.generation};
    slot.object = std::make_unique<GameObject>(this, ref, std::move(name));
    slot.object->serial_ = nextSerial_++;
    ++liveCount_;
    slot.object->changedAt_ = ++changes_;
    return ref;
}

GameObject* Scene::Get(ObjectRef ref) const {
    if (ref.index >= slots_.size()) return nullptr;
    const Slot& slot = slots_[ref.index];
    // A destroyed object keeps its slot until EndFrame, hence the alive_ test. After that the
    // generation differs: a ref to slot 3, generation 1, no longer matches once the slot is at 2.
    if (slot.generation != ref.generation || !slot.object || !slot.object->alive_) return nullptr;
    return slot.object.get();
}

void Scene::Destroy(ObjectRef ref) {
    if (GameObject* go = Get(ref)) DestroyRecursive(go);
}

void Scene::DestroyRecursive(GameObject* go) {
    // Marked dead before any callback, so a Destroy of the same object from OnDestroy finds
    // nothing and can't recurse.
    go->alive_ = false;
    ++changes_;
    --liveCount_;
    hasDead_ = true;
    pendingFree_.push_back(go->self_.index);
    for (auto& b : go->behaviours_) {
        if (!b->destroyed_) {
            b->destroyed_ = true;
            b->OnDestroy();
        }
    }
    // Children go with their parent; copy since destroying edits the list.
    auto children = go->children_;
    for (ObjectRef c : children) {
        if (GameObject* child = Get(c)) DestroyRecursive(child);
    }
    // Matters for the topmost destroyed object. A child destroyed along with its parent finds that
    // parent already dead and skips this.
    if (GameObject* parent = Get(go->parent_)) {
        auto& siblings = parent->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), go->self_), siblings.end());
    }
}

void Scene::DestroyAll() {
    // Works on a snapshot; refs that already died with a parent are ignored by Destroy.
    for (ObjectRef ref : LiveObjects()) Destroy(ref);
    EndFrame();
}

std::vector<ObjectRef> Scene::LiveObjects() const {
    std::vector<std::pair<uint64_t, ObjectRef>> live;
    for (const Slot& slot : slots_) {
        if (slot.object && slot.object->alive_) live.emplace_back(slot.object->serial_, slot.object->self_);
    }
    // Slots are reused, so slot order is not creation order; serials only grow.
    std::sort(live.begin(), live.end(), [](auto& x, auto& y) { return x.first < y.first; });
    std::vector<ObjectRef> out;
    out.reserve(live.size());
    for (auto& [serial, ref] : live) out.push_back(ref);
    return out;
}

void Scene::RegisterBehaviour(Behaviour* behaviour) {
    updateOrder_.push_back(behaviour);
}

void Scene::WakeObject(GameObject* go) {
    // Children built by nested templates are already awake.
    for (size_t i = 0; i < go->behaviours_.size(); ++i) {
        Behaviour* b = go->behaviours_[i].get();
        if (!b->destroyed_ && go->alive_) b->Awake();
    }
}

void Scene::Update(float deltaTime) {
    // Behaviours created during this frame start and update from the next one.
    const size_t count = updateOrder_.size();
    // All Starts run before the first Update. A disabled behaviour still gets its Start; only an
    // inactive object delays it.
    for (size_t i = 0; i < count; ++i) {
        Behaviour* b = updateOrder_[i];
        if (b->destroyed_ || b->started_ || !b->gameObject_->ActiveInHierarchy()) continue;
        b->started_ = true;
        b->Start();
    }
    for (size_t i = 0; i < count; ++i) {
        Behaviour* b = updateOrder_[i];
        // An object activated during this frame after its turn above has not started yet, so it
        // waits for the next frame.
        if (b->destroyed_ || !b->started_ || !b->enabled || !b->gameObject_->ActiveInHierarchy()) continue;
        b->Update(deltaTime);
    }
}

void Scene::UpdateTrails(float deltaTime) {
    for (const Slot& slot : slots_) {
        GameObject* go = slot.object.get();
        if (!go || !go->alive_ || !go->trail) continue;
        // A trail with no points that is not laying any is left alone: that changes nothing.
        const TrailRenderer& still = *std::as_const(*go).trail;
        if (still.points.empty() && !(still.emitting && go->ActiveInHierarchy())) continue;
        auto& trail = *go->trail;
        // Ages, drops and then adds, so a new point enters at age 0 and the oldest stays in front.
        // With time 0.25 and steps of 0.1, a point goes at its third ageing, at 0.3.
        for (auto& p : trail.points) p.age += deltaTime;
        while (!trail.points.empty() && trail.points.front().age > trail.time) trail.points.pop_front();
        if (trail.emitting && go->ActiveInHierarchy()) trail.points.push_back({go->Position(), 0.0f});
    }
}

void Scene::EndFrame() {
    if (!hasDead_) return;
    // Must come before the objects are freed, as the test reads each behaviour.
    updateOrder_.erase(
        std::remove_if(updateOrder_.begin(), updateOrder_.end(), [](Behaviour* b) { return b->destroyed_; }),
        updateOrder_.end());
    for (uint32_t index : pendingFree_) {
        Slot& slot = slots_[index];
        slot.object.reset();
        // Raised before the slot is offered again, so old refs can't reach its next object.
        ++slot.generation;
        freeSlots_.push_back(index);
    }
    pendingFree_.clear();
    hasDead_ = false;
}

ObjectRef Scene::OverlapPoint(Vec2 worldPoint) const {
    ObjectRef best;
    int bestLayer = -1, bestOrder = 0;
    uint64_t bestSerial = 0;
    for (const Slot& slot : slots_) {
        const GameObject* go = slot.object.get();
        if (!go || !go->alive_ || !go->collider || !go->collider->enabled || !go->ActiveInHierarchy())
            continue;
        if (const ClipRect* clip = FindClipRect(*go); clip && !clip->Contains(worldPoint)) continue;
        // Taking the point into local space lets a plain box test cover rotation and scale. With
        // size 2 and offset 0.5, local x from -0.5 to 1.5 hits, edges included.
        Vec3 local = WorldMatrix(go).Inverse().Apply(Vec3(worldPoint.x, worldPoint.y, 0.0f));
        const BoxCollider& box = *go->collider;
        if (std::fabs(local.x - box.offset.x) > box.size.x * 0.5f) continue;
        if (std::fabs(local.y - box.offset.y) > box.size.y * 0.5f) continue;
        // Without a renderer the object counts as layer 0, order 0. A disabled renderer still
        // gives its layer and order.
        int layer = go->renderer ? static_cast<int>(go->renderer->layer) : 0;
        int order = go->renderer ? go->renderer->order : 0;
        // Compares layer, then order, then serial: layer 2 order 0 beats layer 1 order 9.
        bool better = best.IsNull() || layer > bestLayer || (layer == bestLayer && order > bestOrder) ||
                      (layer == bestLayer && order == bestOrder && go->serial_ > bestSerial);
        if (better) {
            best = go->self_;
            bestLayer = layer;
            bestOrder = order;
            bestSerial = go->serial_;
        }
    }
    return best;
}

const ClipRect* Scene::FindClipRect(const GameObject& go) const {
    for (const GameObject* p = &go; p; p = Get(p->Parent())) {
        // The first rectangle found settles it, even a disabled one. The pointer leads into that
        // object, so it must not be kept past the object or the part.
        if (p->clipRect) return p->clipRect->enabled ? &*p->clipRect : nullptr;
    }
    return nullptr;
}

}  // namespace inlay
