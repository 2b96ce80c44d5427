// The touch dispatcher, the one tap path: only new touches, buttons before
// the single tile, the lower touch index wins, untagged objects are ignored,
// a frame's taps go out once, and a screen-space panel comes first.
#include <gtest/gtest.h>

#include "TestScene.h"
#include "tiles/TileBeh.h"
#include "ui/ButtonBeh.h"

namespace inlay {
namespace {

class TouchDispatchTest : public testing::SceneTest {
  protected:
    ObjectRef MakeTarget(const std::string& tag, Vec3 pos, const std::string& id) {
        ObjectRef ref = scene().CreateObject(id);
        GameObject* go = scene().Get(ref);
        go->tag = tag;
        go->collider.emplace();
        go->collider->size = {0.8f, 0.8f};
        go->SetPosition(pos);
        if (tag == "Button") {
            auto* b = go->AddComponent<ButtonBeh>();
            b->OnPressButton = [this, id](ButtonType) { clicks.push_back(id); };
        }
        return ref;
    }
    // Begins a touch this frame at a world position.
    void TouchDown(int finger, Vec3 world) { engine().input.QueueTouchDown(finger, ScreenPos(world)); }
    ObjectRef Hit(Vec3 world) { return GameConfig::ClickRay(ScreenPos(world)); }

    std::vector<std::string> clicks;
};

TEST_F(TouchDispatchTest, ClickRayReturnsOnlyTaggedObjects) {
    ObjectRef button = MakeTarget("Button", {-2, 0, 0}, "b");
    ObjectRef tile = MakeTarget("BaseTile", {0, 0, 0}, "t");
    MakeTarget("Untagged", {2, 0, 0}, "u");
    EXPECT_EQ(Hit({-2, 0, 0}), button);
    EXPECT_EQ(Hit({0.3f, 0.3f, 0}), tile);
    EXPECT_TRUE(Hit({2, 0, 0}).IsNull());
    EXPECT_TRUE(Hit({0, 3, 0}).IsNull());
}

TEST_F(TouchDispatchTest, OnlyTouchesThatBeganThisFrameClick) {
    MakeTarget("Button", {0, 0, 0}, "b");
    TouchDown(0, {0, 0, 0});
    host.RunFrame();
    GameConfig::TouchUpdate();
    host.RunFrame();  // the finger stays down
    GameConfig::TouchUpdate();
    EXPECT_EQ(clicks, std::vector<std::string>{"b"});
}

TEST_F(TouchDispatchTest, EveryButtonClicksButOnlyTheLowestTouchedTile) {
    MakeTarget("Button", {-2, 2, 0}, "b1");
    MakeTarget("Button", {2, 2, 0}, "b2");
    ObjectRef tileA = MakeTarget("BaseTile", {-1, 0, 0}, "tA");
    ObjectRef tileB = MakeTarget("BaseTile", {1, 0, 0}, "tB");
    TouchDown(0, {1, 0, 0});   // tile B, lowest index
    TouchDown(1, {-2, 2, 0});  // button 1
    TouchDown(2, {-1, 0, 0});  // tile A
    TouchDown(3, {2, 2, 0});   // button 2
    TouchDown(4, {0, 3, 0});   // nothing there
    host.RunFrame();
    // Bare tile components (not created on a board): they never start here.
    scene().Get(tileA)->AddComponent<TileBeh>();
    scene().Get(tileB)->AddComponent<TileBeh>();
    EXPECT_EQ(GameConfig::TouchUpdate(), tileB);
    EXPECT_EQ(clicks, (std::vector<std::string>{"b1", "b2"}));
}

TEST_F(TouchDispatchTest, ButtonsAreClickedBeforeTheTile) {
    ObjectRef tile = MakeTarget("BaseTile", {0, 0, 0}, "t");
    ObjectRef button = MakeTarget("Button", {2, 0, 0}, "b");
    // A button whose press removes the tile: the tile touched first is then not clicked.
    scene().Get<ButtonBeh>(button)->OnPressButton = [&](ButtonType) { scene().Destroy(tile); };
    TouchDown(0, {0, 0, 0});
    TouchDown(1, {2, 0, 0});
    host.RunFrame();
    scene().Get(tile)->AddComponent<TileBeh>();
    EXPECT_TRUE(GameConfig::TouchUpdate().IsNull());
    EXPECT_FALSE(scene().IsAlive(tile));
}

// Two screens that both take taps in one frame (one leaving, one arriving)
// click a button once; the next frame's taps go out again.
TEST_F(TouchDispatchTest, AFramesTapsGoOutOnceHoweverManyScreensAsk) {
    MakeTarget("Button", {0, 0, 0}, "b");
    TouchDown(0, {0, 0, 0});
    host.RunFrame();
    GameConfig::TouchUpdate();
    TouchDispatch::Update();
    EXPECT_EQ(clicks, std::vector<std::string>{"b"});

    engine().input.QueueTouchUp(0, ScreenPos({0, 0, 0}));
    TouchDown(1, {0, 0, 0});
    host.RunFrame();
    TouchDispatch::Update();
    EXPECT_EQ(clicks, (std::vector<std::string>{"b", "b"}));
}

struct PanelStub : TapPanel {
    float controlX = 0.0f;  // screen x left of which the panel has a control
    std::vector<Vec2> taken;
    bool TakeTap(Vec2 p) override {
        if (p.x >= controlX) return false;
        taken.push_back(p);
        return true;
    }
};

TEST_F(TouchDispatchTest, APanelControlComesFirstAndEndsTheFramesTaps) {
    MakeTarget("Button", {-2, 0, 0}, "under the panel");
    MakeTarget("Button", {2, 0, 0}, "beside it");
    PanelStub panel;
    panel.controlX = ScreenPos({0, 0, 0}).x;

    TouchDown(0, {2, 0, 0});   // misses the panel: the scene's button
    TouchDown(1, {-2, 0, 0});  // the panel's control: nothing after it
    host.RunFrame();
    TouchDispatch::Update(&panel);
    EXPECT_EQ(clicks, std::vector<std::string>{"beside it"});
    EXPECT_EQ(panel.taken.size(), 1u);
}

}  // namespace
}  // namespace inlay
