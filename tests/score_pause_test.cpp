// The endless mode's score display and the pause screen.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "OverlayTestKit.h"
#include "play/PauseScrBeh.h"
#include "play/ScoreBeh.h"
#include "ui/ButtonBeh.h"
#include "ui/Text2DBeh.h"
#include "ui/TextManager.h"

namespace inlay {
namespace {

using testing::ReadText;
using testing::ShownText;

class ScorePauseTest : public testing::OverlayTest {
  protected:
    ScoreBeh* NewScore(Vec3 pos) {
        auto prefab =
            MakePrefab("Score", [this](GameObject& go) { go.AddComponent<ScoreBeh>()->textBase = textBase; });
        auto* score = scene().Get<ScoreBeh>(prefab->Instantiate(scene()));
        score->Create(pos);
        return score;
    }

    PauseScrBeh* NewPause() {
        auto prefab = MakePrefab("Pause", [this](GameObject& go) {
            auto* pause = go.AddComponent<PauseScrBeh>();
            pause->buttonBase = buttonBase;
            pause->textBase = textBase;
            pause->curtainBase = curtainBase;
        });
        auto* pause = scene().Get<PauseScrBeh>(prefab->Instantiate(scene()));
        pause->Create();
        return pause;
    }
};

TEST_F(ScorePauseTest, ANewScoreShowsAtOnceAndPulsesFromTwoUpToThreeAndBack) {
    host.SetFrameTime(1.0f / 32.0f);
    ScoreBeh* score = NewScore({0.5f, 4.0f, 0.0f});
    ShownText shown = ReadText(scene(), score->GetText());
    EXPECT_EQ(shown.str, "0");
    EXPECT_NEAR(shown.anchor.x, 0.5f, 1e-4f);
    EXPECT_NEAR(shown.anchor.y, 4.0f, 1e-4f);
    EXPECT_FLOAT_EQ(shown.scale, 2.0f);
    EXPECT_EQ(shown.color, Color32(255, 255, 255, 255));
    EXPECT_EQ(score->GetState(), ScoreState::Idle);

    score->NewPoints(17);
    EXPECT_EQ(ReadText(scene(), score->GetText()).str, "17");
    EXPECT_FLOAT_EQ(ReadText(scene(), score->GetText()).scale, 2.0f);

    // Up for 0.1 s, down for 0.3 s; each timed state hands over a frame after its time.
    std::vector<float> scales;
    for (int frame = 0; frame < 14; ++frame) {
        ASSERT_NE(score->GetState(), ScoreState::Idle) << "frame " << frame;
        host.RunFrame();
        shown = ReadText(scene(), score->GetText());
        EXPECT_EQ(shown.str, "17");
        EXPECT_NEAR(shown.anchor.x, 0.5f, 1e-4f);
        scales.push_back(shown.scale);
    }
    EXPECT_EQ(score->GetState(), ScoreState::Idle);
    const auto top = std::max_element(scales.begin(), scales.end());
    EXPECT_FLOAT_EQ(*top, 3.0f);
    EXPECT_TRUE(std::is_sorted(scales.begin(), top + 1));
    EXPECT_TRUE(std::is_sorted(top, scales.end(), std::greater<float>()));
    EXPECT_FLOAT_EQ(scales.back(), 2.0f);
    EXPECT_GE(*std::min_element(scales.begin(), scales.end()), 2.0f);
    EXPECT_NEAR((top - scales.begin() + 1) / 32.0f, 0.1f, 2.0f / 32.0f);

    host.RunFrames(5);
    EXPECT_FLOAT_EQ(ReadText(scene(), score->GetText()).scale, 2.0f);
}

TEST_F(ScorePauseTest, TheSameScoreDoesNotPulseAndANewOneDuringThePulseRestartsItFromTwo) {
    host.SetFrameTime(1.0f / 32.0f);
    ScoreBeh* score = NewScore({});
    score->NewPoints(0);
    EXPECT_EQ(score->GetState(), ScoreState::Idle);

    score->NewPoints(3);
    host.RunFrames(6);
    ASSERT_EQ(score->GetState(), ScoreState::ScalingDown);
    ASSERT_GT(ReadText(scene(), score->GetText()).scale, 2.5f);
    score->NewPoints(5);
    EXPECT_EQ(score->GetState(), ScoreState::ScalingUp);
    EXPECT_EQ(ReadText(scene(), score->GetText()).str, "5");
    EXPECT_FLOAT_EQ(ReadText(scene(), score->GetText()).scale, 2.0f);
    host.RunFrame();
    EXPECT_NEAR(ReadText(scene(), score->GetText()).scale, 2.3125f, 1e-4f);

    // Only the label is left besides the display, and it goes with it.
    host.RunFrame();
    scene().Destroy(score->gameObject()->ref());
    EXPECT_EQ(scene().LiveObjectCount(), 0u);
}

TEST_F(ScorePauseTest, ThePauseScreenCoversTheViewWithItsTitleAndTwoButtons) {
    PauseScrBeh* pause = NewPause();
    EXPECT_EQ(pause->GetState(), PauseScrState::Active);
    ASSERT_EQ(pause->GetObjects().size(), 4u);

    GameObject* curtain = scene().Get(pause->GetObjects()[0]);
    EXPECT_EQ(curtain->name, "Curtain");
    EXPECT_EQ(Color32::FromColor(curtain->renderer->color), Color32(35, 73, 109, 255));
    EXPECT_EQ(curtain->renderer->layer, SortingLayer::InterLevel);
    EXPECT_EQ(curtain->renderer->order, 0);
    EXPECT_EQ(curtain->Position(), Vec3());
    EXPECT_FLOAT_EQ(curtain->LocalScale().x, 5.0f * 540.0f / 960.0f * 2.0f);
    EXPECT_FLOAT_EQ(curtain->LocalScale().y, 10.0f);

    ShownText title = ReadText(scene(), pause->GetObjects()[1]);
    EXPECT_EQ(title.str, "PAUSE");
    EXPECT_NEAR(title.anchor.x, 0.0f, 1e-4f);
    EXPECT_NEAR(title.anchor.y, 1.5f, 1e-4f);
    EXPECT_FLOAT_EQ(title.scale, 2.0f);
    EXPECT_EQ(title.color, Color32(255, 255, 255, 255));
    EXPECT_EQ(title.layer, SortingLayer::InterLevel);
    EXPECT_EQ(title.order, 1);

    const std::pair<ButtonType, Vec2> buttons[] = {{ButtonType::Menu, {-1, -3}}, {ButtonType::Play, {1, -3}}};
    for (int i = 0; i < 2; ++i) {
        GameObject* go = scene().Get(pause->GetObjects()[2 + i]);
        EXPECT_EQ(go->GetComponent<ButtonBeh>()->GetButtonType(), buttons[i].first);
        EXPECT_EQ(go->Position().XY(), buttons[i].second);
        EXPECT_EQ(go->renderer->layer, SortingLayer::InterLevel);
        EXPECT_EQ(go->renderer->order, 2);
    }

    scene().Destroy(pause->gameObject()->ref());
    EXPECT_EQ(scene().LiveObjectCount(), 0u);
}

TEST_F(ScorePauseTest, TheFirstPressDecidesAndLaterPressesChangeNothing) {
    const Vec2 menu = ScreenPos({-1, -3, 0}), play = ScreenPos({1, -3, 0}), curtain = ScreenPos({0, 0, 0});
    struct Case {
        const char* name;
        std::vector<std::vector<Vec2>> frames;  // touches beginning in each frame, in touch order
        PauseScrState answer;
    };
    const Case cases[] = {
        {"play", {{play}}, PauseScrState::Play},
        {"menu", {{menu}}, PauseScrState::Exit},
        {"play, then menu", {{play}, {menu}}, PauseScrState::Play},
        {"menu, then play", {{menu}, {play}}, PauseScrState::Exit},
        {"two fingers, menu first", {{menu, play}}, PauseScrState::Exit},
        {"two fingers, play first", {{play, menu}}, PauseScrState::Play},
        {"the curtain", {{curtain}}, PauseScrState::Active},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PauseScrBeh* pause = NewPause();
        host.RunFrame();
        for (const auto& touches : c.frames) {
            for (size_t i = 0; i < touches.size(); ++i) engine().input.QueueTouchDown(int(i), touches[i]);
            host.RunFrame();
            for (size_t i = 0; i < touches.size(); ++i) engine().input.QueueTouchUp(int(i), touches[i]);
            host.RunFrame();
        }
        EXPECT_EQ(pause->GetState(), c.answer);
        if (c.answer != PauseScrState::Active) {
            pause->PressButton(ButtonType::Menu);
            pause->PressButton(ButtonType::Play);
            EXPECT_EQ(pause->GetState(), c.answer) << "no effect after the choice";
        }
        scene().Destroy(pause->gameObject()->ref());
    }
}

TEST_F(ScorePauseTest, TapsOnThePauseCurtainNeverReachTheBoardBehindIt) {
    ObjectRef tile = scene().CreateObject("tile");
    scene().Get(tile)->tag = "BaseTile";
    scene().Get(tile)->collider.emplace();
    ASSERT_EQ(GameConfig::ClickRay(ScreenPos({0, 0, 0})), tile);

    NewPause();
    EXPECT_TRUE(GameConfig::ClickRay(ScreenPos({0, 0, 0})).IsNull());
    EXPECT_FALSE(GameConfig::ClickRay(ScreenPos({1, -3, 0})).IsNull()) << "the buttons still answer";
}

}  // namespace
}  // namespace inlay
