// Object handles, hierarchy, update order and reclamation of the scene.
#include <gtest/gtest.h>

#include "platform/Engine.h"
#include "platform/headless/HeadlessHost.h"

namespace inlay {
namespace {

// Exercises a Scene through a HeadlessHost built afresh in each test: CreateObject yields handles,
// scene.Get turns them into pointers, and host.RunFrame drives the behaviours. Recorder makes the
// callbacks observable by appending its id plus a suffix to a vector owned by the test. Its log
// pointer starts null and is dereferenced unchecked, so it must be set before the first frame or
// the object's destruction.
struct Recorder : Behaviour {
    std::vector<std::string>* log = nullptr;
    std::string id;
    void Start() override { log->push_back(id + ".start"); }
    void Update(float) override { log->push_back(id + ".update"); }
    void OnDestroy() override { log->push_back(id + ".destroy"); }
};

TEST(Scene, DestroyedRefResolvesToNullAtOnceAndChildrenGoWithParent) {
    HeadlessHost host;
    Scene& scene = host.engine().scene;
    ObjectRef parent = scene.CreateObject("parent");
    ObjectRef child = scene.CreateObject("child");
    ObjectRef grandChild = scene.CreateObject("grandchild");
    scene.Get(child)->SetParent(parent);
    scene.Get(grandChild)->SetParent(child);
    ASSERT_EQ(scene.LiveObjectCount(), 3u);

    // No frame runs between this call and the checks, so the whole subtree, grandchild included,
    // has to stop resolving immediately.
    scene.Destroy(parent);
    EXPECT_EQ(scene.Get(parent), nullptr);
    EXPECT_EQ(scene.Get(child), nullptr);
    EXPECT_EQ(scene.Get(grandChild), nullptr);
    EXPECT_EQ(scene.LiveObjectCount(), 0u);

    // A reused slot never answers to the old handle.
    host.RunFrame();
    ObjectRef reused = scene.CreateObject("new");
    // Which of the three freed slots is taken first is left open; any of them proves reuse, so an
    // index alone cannot identify an object.
    EXPECT_EQ(reused.index == parent.index || reused.index == child.index || reused.index == grandChild.index,
              true);
    EXPECT_EQ(scene.Get(parent), nullptr);
    EXPECT_EQ(scene.Get(child), nullptr);
    EXPECT_NE(scene.Get(reused), nullptr);
}

TEST(Scene, BehavioursStartOnceAndUpdateInCreationOrder) {
    std::vector<std::string> log;  // outlives the host, whose teardown destroys the recorders
    HeadlessHost host;
    Scene& scene = host.engine().scene;
    for (const char* id : {"a", "b"}) {
        auto* r = scene.Get(scene.CreateObject(id))->AddComponent<Recorder>();
        // Setting the fields after AddComponent works because Start waits for the next frame;
        // called inside AddComponent, it would dereference a null log.
        r->log = &log;
        r->id = id;
    }
    host.RunFrame();
    host.RunFrame();
    // Both starts come before either update in the first frame, and the second frame adds updates
    // alone.
    EXPECT_EQ(log, (std::vector<std::string>{"a.start", "b.start", "a.update", "b.update", "a.update",
                                             "b.update"}));
}

// A behaviour that destroys itself and another object while updating.
struct SelfDestroyer : Behaviour {
    ObjectRef other;
    int updates = 0;
    void Update(float) override {
        ++updates;
        scene().Destroy(other);
        scene().Destroy(ref());
    }
};

TEST(Scene, DestroyDuringUpdateStopsUpdatesAndReclaimsAtFrameEnd) {
    std::vector<std::string> log;
    HeadlessHost host;
    Scene& scene = host.engine().scene;
    ObjectRef victim = scene.CreateObject("victim");
    auto* destroyer = scene.Get(scene.CreateObject("destroyer"))->AddComponent<SelfDestroyer>();
    destroyer->other = victim;
    // The victim object is older than the destroyer object, but its component is added later.
    // Ordering by object age would log a "v.update" before the destruction.
    auto* rec = scene.Get(victim)->AddComponent<Recorder>();
    rec->log = &log;
    rec->id = "v";
    // The destroyer's component is older, so it updates first: the victim
    // starts, is destroyed, and never updates.
    host.RunFrame();
    // A second frame would expose a destroyed behaviour that was still being updated.
    host.RunFrame();
    EXPECT_EQ(log, (std::vector<std::string>{"v.start", "v.destroy"}));
    EXPECT_EQ(scene.LiveObjectCount(), 0u);
}

TEST(Scene, InactiveParentHidesChildrenFromUpdatesAndHits) {
    std::vector<std::string> log;
    HeadlessHost host;
    Scene& scene = host.engine().scene;
    ObjectRef parent = scene.CreateObject("p");
    ObjectRef child = scene.CreateObject("c");
    scene.Get(child)->SetParent(parent);
    scene.Get(child)->collider.emplace();
    auto* r = scene.Get(child)->AddComponent<Recorder>();
    r->log = &log;
    r->id = "c";
    // Baseline hit: it shows the point lies inside the default collider, so the later null result
    // comes from deactivating the parent.
    EXPECT_EQ(scene.OverlapPoint({0.2f, 0.2f}), child);
    scene.Get(parent)->SetActive(false);
    host.RunFrame();
    // Not even Start ran, although the child's own active flag was never touched.
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(scene.OverlapPoint({0.2f, 0.2f}).IsNull());
}

TEST(Scene, TransformsComposeThroughParents) {
    HeadlessHost host;
    Scene& scene = host.engine().scene;
    GameObject* parent = scene.Get(scene.CreateObject("p"));
    GameObject* child = scene.Get(scene.CreateObject("c"));
    parent->SetPosition({2, 1, 0});
    parent->SetLocalScale({2, 2, 1});
    parent->SetRotation(90.0f);
    child->SetParent(parent->ref(), false);
    child->SetLocalPosition({1, 0, 0});
    // Scale, then rotation, then translation: (1, 0) doubles to (2, 0), turns 90 degrees to (0,
    // 2), and moves by (2, 1) to (2, 3).
    Vec3 p = child->Position();
    EXPECT_NEAR(p.x, 2.0f, 1e-5f);
    EXPECT_NEAR(p.y, 3.0f, 1e-5f);
    EXPECT_NEAR(child->LossyScale().x, 2.0f, 1e-6f);

    // Keeping the world placement when re-attached.
    child->SetParent(ObjectRef{}, true);
    // Had the local values been kept instead, the detached child would sit at (1, 0).
    EXPECT_NEAR(child->Position().x, 2.0f, 1e-5f);
    EXPECT_NEAR(child->Position().y, 3.0f, 1e-5f);
    EXPECT_NEAR(child->Rotation(), 90.0f, 1e-4f);
}

TEST(Scene, OverlapPointPicksTheFrontMostCollider) {
    HeadlessHost host;
    Scene& scene = host.engine().scene;
    // The objects made here share one position, so layer and order alone decide which is hit.
    auto make = [&](SortingLayer layer, int order) {
        ObjectRef r = scene.CreateObject();
        GameObject* go = scene.Get(r);
        go->collider.emplace();
        go->renderer.emplace();
        go->renderer->layer = layer;
        go->renderer->order = order;
        return r;
    };
    ObjectRef back = make(SortingLayer::InterLevel, 1);
    ObjectRef front = make(SortingLayer::InterLevel, 5);
    // The layer outranks the order: this object's 100 loses to InterLevel 5, and still loses to
    // InterLevel 1 once the front object is gone.
    make(SortingLayer::Default, 100);
    EXPECT_EQ(scene.OverlapPoint({0, 0}), front);
    scene.Destroy(front);
    EXPECT_EQ(scene.OverlapPoint({0, 0}), back);
    EXPECT_TRUE(scene.OverlapPoint({3, 3}).IsNull());
}

TEST(Prefab, InstantiateBuildsAtTheGivenPlacement) {
    HeadlessHost host;
    Scene& scene = host.engine().scene;
    PrefabRef childTemplate = MakePrefab("child", [](GameObject& go) { go.tag = "BaseTile"; });
    PrefabRef parentTemplate = MakePrefab("parent", [childTemplate](GameObject& go) {
        ObjectRef c = childTemplate->Instantiate(go.scene(), {0.5f, 0, 0});
        go.scene().Get(c)->SetParent(go.ref(), true);
    });
    ObjectRef obj = parentTemplate->Instantiate(scene, {1, 2, 0}, 0.0f);
    GameObject* go = scene.Get(obj);
    ASSERT_NE(go, nullptr);
    EXPECT_EQ(go->Position(), Vec3(1, 2, 0));
    ASSERT_EQ(go->Children().size(), 1u);
    GameObject* child = scene.Get(go->Children()[0]);
    EXPECT_EQ(child->tag, "BaseTile");
    // The builder attaches the child at world x 0.5 while the parent is still at the origin;
    // placing the parent at x 1 afterwards carries the child to 1.5. Placing the parent first
    // would leave it at 0.5.
    EXPECT_NEAR(child->Position().x, 1.5f, 1e-6f);
}

}  // namespace
}  // namespace inlay
