// The scene: every game object, its transform, its drawing and hit-test
// parts, and the behaviours that run on it.
//
// Objects live in stable slots. Code outside the scene keeps an ObjectRef,
// never a pointer across frames. Destroy takes effect at once (the ref
// resolves to null, the object stops updating, drawing and being hit); the
// memory is reclaimed at the end of the frame.
#pragma once

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <typeinfo>
#include <vector>

#include "platform/Math.h"
#include "platform/Object.h"
#include "platform/Texture.h"

namespace inlay {

class GameObject;
class Scene;

// Base of every game component. The scene calls Start once before the first
// Update, Update once per frame in creation order, and OnDestroy when the
// object is destroyed.
class Behaviour {
  public:
    virtual ~Behaviour() = default;

    virtual void Awake() {}
    virtual void Start() {}
    virtual void Update(float /*deltaTime*/) {}
    virtual void OnDestroy() {}

    GameObject* gameObject() const { return gameObject_; }
    ObjectRef ref() const;
    Scene& scene() const;

    bool enabled = true;

  private:
    friend class Scene;
    friend class GameObject;
    GameObject* gameObject_ = nullptr;
    bool started_ = false;
    bool destroyed_ = false;
};

// Sorting layers, back to front.
enum class SortingLayer : int { Default = 0, TilePart = 1, TileBorder = 2, InterLevel = 3 };
SortingLayer SortingLayerFromName(const std::string& name);
const char* SortingLayerName(SortingLayer layer);

enum class MaskInteraction { None, VisibleInsideMask };

struct SpriteRenderer {
    bool enabled = true;
    SpritePtr sprite;
    Color color = Color::White();
    SortingLayer layer = SortingLayer::Default;
    int order = 0;
    MaskInteraction maskInteraction = MaskInteraction::None;

    void SetLayer(const std::string& name) { layer = SortingLayerFromName(name); }
};

// Clips renderers below it that are visible inside a mask.
struct SpriteMask {
    bool enabled = true;
    SpritePtr sprite;
};

// A fading line behind a moving object.
struct TrailRenderer {
    bool emitting = false;
    float time = 0.25f;
    float startWidth = 0.1f;
    float endWidth = 0.0f;
    Color color = Color::White();
    struct Point {
        Vec3 position;
        float age = 0.0f;
    };
    std::deque<Point> points;

    void Clear() { points.clear(); }
};

// A world rectangle that clips what an object and its children draw, and
// where their colliders can be hit. The nearest one up the parent chain
// applies; a disabled one lets the object and its children out of an
// ancestor's rectangle.
struct ClipRect {
    bool enabled = true;
    Vec2 min, max;

    bool Contains(Vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
};

struct BoxCollider {
    bool enabled = true;
    Vec2 size{1.0f, 1.0f};
    Vec2 offset{0.0f, 0.0f};
};

// One of an object's drawing parts (its sprite, mask, trail or clip
// rectangle), present or not as a std::optional is. Every access that may
// change it counts as a change of its object (GameObject::NoteChange), so
// reading it for drawing or hit-testing goes through a const object.
template <class T>
class ScenePart {
  public:
    explicit ScenePart(GameObject& owner) : owner_(&owner) {}
    ScenePart(const ScenePart&) = delete;
    // Takes the other part's value (or absence); stays counted by its own scene.
    ScenePart& operator=(const ScenePart& other) {
        Touch();
        value_ = other.value_;
        return *this;
    }
    ScenePart& operator=(const T& value) {
        Touch();
        value_ = value;
        return *this;
    }

    explicit operator bool() const { return value_.has_value(); }
    bool has_value() const { return value_.has_value(); }
    const T* operator->() const { return &*value_; }
    const T& operator*() const { return *value_; }
    T* operator->() {
        Touch();
        return &*value_;
    }
    T& operator*() {
        Touch();
        return *value_;
    }
    template <class... Args>
    T& emplace(Args&&... args) {
        Touch();
        return value_.emplace(std::forward<Args>(args)...);
    }
    void reset() {
        Touch();
        value_.reset();
    }

  private:
    void Touch();
    std::optional<T> value_;
    GameObject* owner_;
};

class GameObject {
  public:
    GameObject(Scene* scene, ObjectRef self, std::string name);
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    ObjectRef ref() const { return self_; }
    Scene& scene() const { return *scene_; }
    // Creation order: later objects have larger serials.
    uint64_t Serial() const { return serial_; }

    std::string name;
    std::string tag;

    // Drawing and hit-test parts; absent until emplaced.
    ScenePart<SpriteRenderer> renderer;
    ScenePart<SpriteMask> mask;
    ScenePart<TrailRenderer> trail;
    std::optional<BoxCollider> collider;
    ScenePart<ClipRect> clipRect;

    // Active objects update, draw and are hit; an inactive parent hides its children.
    void SetActive(bool active);

    // What the object shows may have changed (its transform, activity,
    // parent or a drawing part): counted by the scene, and remembered as the
    // scene's count at the object's latest change.
    void NoteChange();
    uint64_t ChangedAt() const { return changedAt_; }
    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const;

    // Transform. Rotation is about the screen axis in degrees.
    Vec3 LocalPosition() const { return localPosition_; }
    void SetLocalPosition(Vec3 p);
    float LocalRotation() const { return localRotation_; }
    void SetLocalRotation(float degrees);
    Vec3 LocalScale() const { return localScale_; }
    void SetLocalScale(Vec3 s);

    Vec3 Position() const;
    void SetPosition(Vec3 worldPosition);
    float Rotation() const;
    void SetRotation(float worldDegrees);
    void Rotate(float degrees) { SetLocalRotation(localRotation_ + degrees); }
    Vec3 LossyScale() const;
    // World point of a local point of this object.
    Vec3 TransformPoint(Vec3 local) const;
    // Local points to world points: the transforms of the object and its parents.
    Affine WorldTransform() const;

    ObjectRef Parent() const { return parent_; }
    // Attaches to `parent` (or detaches with a null ref). With keepWorld the
    // object keeps its world placement, otherwise its local values.
    void SetParent(ObjectRef parent, bool keepWorld = true);
    const std::vector<ObjectRef>& Children() const { return children_; }

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = owned.get();
        Attach(std::move(owned));
        return raw;
    }

    template <class T>
    T* GetComponent() const {
        for (auto& b : behaviours_) {
            if (auto* t = dynamic_cast<T*>(b.get())) return t;
        }
        return nullptr;
    }

    // First component of type T on this object or any of its descendants.
    template <class T>
    T* GetComponentInChildren() const;

    const std::vector<std::unique_ptr<Behaviour>>& Behaviours() const { return behaviours_; }

  private:
    friend class Scene;
    void Attach(std::unique_ptr<Behaviour> behaviour);

    Scene* scene_;
    ObjectRef self_;
    bool activeSelf_ = true;
    bool alive_ = true;
    uint64_t serial_ = 0;
    uint64_t changedAt_ = 0;
    Vec3 localPosition_{};
    float localRotation_ = 0.0f;
    Vec3 localScale_{1.0f, 1.0f, 1.0f};
    ObjectRef parent_;
    std::vector<ObjectRef> children_;
    std::vector<std::unique_ptr<Behaviour>> behaviours_;
};

// A template: a factory that builds an object with everything on it.
class Prefab {
  public:
    using Builder = std::function<void(GameObject&)>;

    Prefab(std::string name, Builder builder) : name_(std::move(name)), builder_(std::move(builder)) {}

    // Builds the object at a world position and rotation, then wakes its behaviours.
    ObjectRef Instantiate(Scene& scene, Vec3 position = {}, float rotation = 0.0f) const;
    const std::string& Name() const { return name_; }

  private:
    std::string name_;
    Builder builder_;
};

inline PrefabRef MakePrefab(std::string name, Prefab::Builder builder) {
    return std::make_shared<const Prefab>(std::move(name), std::move(builder));
}

class Scene {
  public:
    Scene();
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    ObjectRef CreateObject(std::string name = "");
    GameObject* Get(ObjectRef ref) const;

    template <class T>
    T* Get(ObjectRef ref) const {
        GameObject* go = Get(ref);
        return go ? go->GetComponent<T>() : nullptr;
    }

    bool IsAlive(ObjectRef ref) const { return Get(ref) != nullptr; }
    // Destroys the object and its children at once; a null or dead ref is ignored.
    void Destroy(ObjectRef ref);
    // Destroys every live object (end of a test or of the run).
    void DestroyAll();

    size_t LiveObjectCount() const { return liveCount_; }
    // Live objects in creation order.
    std::vector<ObjectRef> LiveObjects() const;
    // Calls `visit(const GameObject&)` for every live object, in no particular order.
    template <class Visit>
    void ForEachLiveObject(Visit&& visit) const {
        for (const Slot& slot : slots_) {
            if (slot.object && slot.object->alive_) visit(*slot.object);
        }
    }

    // Counts the changes that may alter what the scene shows: objects made,
    // destroyed, shown, hidden, moved, turned, scaled or re-parented, and
    // every access that may change a drawing part (ScenePart). Equal counts
    // at two moments mean the same picture, unless a texture's pixels
    // changed (Texture::PixelChanges) or the camera did.
    uint64_t Changes() const { return changes_; }

    // Runs Start for new behaviours, then Update for every live behaviour of
    // an active object, in creation order.
    void Update(float deltaTime);
    // Records trail points of emitting trails and ages the old ones.
    void UpdateTrails(float deltaTime);
    // Frees the slots of objects destroyed this frame.
    void EndFrame();

    // The enabled collider of an active object under a world point: the
    // front-most by drawing order, the newest on a tie. Null when none.
    ObjectRef OverlapPoint(Vec2 worldPoint) const;
    // The clip rectangle that applies to an object (see ClipRect); null when none does.
    const ClipRect* FindClipRect(const GameObject& go) const;

    // Called by Behaviour's wake-up path; tracks the update order.
    void RegisterBehaviour(Behaviour* behaviour);

  private:
    friend class GameObject;
    friend class Prefab;

    struct Slot {
        std::unique_ptr<GameObject> object;
        uint32_t generation = 1;
    };
    void DestroyRecursive(GameObject* go);
    void WakeObject(GameObject* go);

    std::vector<Slot> slots_;
    std::vector<uint32_t> freeSlots_;
    std::vector<uint32_t> pendingFree_;
    std::vector<Behaviour*> updateOrder_;
    size_t liveCount_ = 0;
    uint64_t nextSerial_ = 1;
    uint64_t changes_ = 0;
    bool hasDead_ = false;
};

template <class T>
void ScenePart<T>::Touch() {
    owner_->NoteChange();
}

template <class T>
T* GameObject::GetComponentInChildren() const {
    if (T* t = GetComponent<T>()) return t;
    for (ObjectRef c : children_) {
        if (GameObject* child = scene_->Get(c)) {
            if (T* t = child->GetComponentInChildren<T>()) return t;
        }
    }
    return nullptr;
}

}  // namespace inlay
