// The endless mode's score display and the pause screen.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "OverlayTestKit.h"
#include "play/PauseScrBeh.h"
#include "play/ScoreBeh.h"
#include "ui/ButtonBeh.h"
#include "ui/PlateBeh.h"
#include "ui/Text2DBeh.h"
#include "ui/TextManager.h"

namespace inlay {
namespace {

using testing::ReadText;
using testing::ShownText;

// Builds a score display or a pause screen in the test scene, drives it through frames, direct
// calls or queued touches, and checks what it shows and which state it is in. The two helpers wire
// a prefab with the kit's templates, instantiate it and call Create; the tests then read the
// result through ReadText, GetObjects or GetState. Frame time, scene, input queue and GameConfig
// are shared with the screens, so the tests set frame time and level before building and destroy
// one screen before building the next.
class ScorePauseTest : public testing::OverlayTest {
  protected:
    ScoreBeh* NewScore(Vec3 pos) {
        // The callback fills in textBase on the prefab, so the component has its text template
        // before Create is called on the instance. The returned pointer is only borrowed: the
        // object belongs to the scene and is removed with scene().Destroy.
        auto prefab =
            MakePrefab("Score", [this](GameObject& go) { go.AddComponent<ScoreBeh>()->textBase = textBase; });
        auto* score = scene().Get<ScoreBeh>(prefab->Instantiate(scene()));
        score->Create(pos);
        return score;
    }

    PauseScrBeh* NewPause() {
        // All four templates are set before Create, which lays out the curtain, plate, texts and
        // buttons that the tests look up afterwards.
        auto prefab = MakePrefab("Pause", [this](GameObject& go) {
            auto* pause = go.AddComponent<PauseScrBeh>();
            pause->buttonBase = buttonBase;
            pause->textBase = textBase;
            pause->curtainBase = curtainBase;
            pause->plateBase = plateBase;
        });
        auto* pause = scene().Get<PauseScrBeh>(prefab->Instantiate(scene()));
        pause->Create();
        return pause;
    }
};

TEST_F(ScorePauseTest, ANewScoreShowsAtOnceAndPulsesFromTwoUpToThreeAndBack) {
    // At 1/32 s a frame, the 0.1 s rise spans 3.2 frames and the 0.3 s fall 9.6, so the peak falls
    // between frames and the timing checks below need some slack.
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
    // No frame has run since NewPoints, so the text changes at once while the scale still stands
    // at its starting value.
    EXPECT_FLOAT_EQ(ReadText(scene(), score->GetText()).scale, 2.0f);

    // Up for 0.1 s, down for 0.3 s; each timed state hands over a frame after its time.
    std::vector<float> scales;
    for (int frame = 0; frame < 14; ++frame) {
        // Checked before each frame, this pins the length of the pulse: still busy after 13
        // frames, Idle after the 14th. That is 4 frames up (3.2 rounded up) and 10 down (9.6
        // rounded up).
        ASSERT_NE(score->GetState(), ScoreState::Idle) << "frame " << frame;
        host.RunFrame();
        shown = ReadText(scene(), score->GetText());
        EXPECT_EQ(shown.str, "17");
        EXPECT_NEAR(shown.anchor.x, 0.5f, 1e-4f);
        scales.push_back(shown.scale);
    }
    EXPECT_EQ(score->GetState(), ScoreState::Idle);
    // max_element returns the first of equal maxima, so a peak held for several frames counts from
    // its first frame. Both ranges below include the peak, and is_sorted accepts equal neighbours
    // in either direction.
    const auto top = std::max_element(scales.begin(), scales.end());
    EXPECT_FLOAT_EQ(*top, 3.0f);
    EXPECT_TRUE(std::is_sorted(scales.begin(), top + 1));
    EXPECT_TRUE(std::is_sorted(top, scales.end(), std::greater<float>()));
    EXPECT_FLOAT_EQ(scales.back(), 2.0f);
    EXPECT_GE(*std::min_element(scales.begin(), scales.end()), 2.0f);
    // The index plus one is the number of frames run to the peak. Four frames give 0.125 s; the
    // two-frame tolerance admits peaks at frames 2 to 5.
    EXPECT_NEAR((top - scales.begin() + 1) / 32.0f, 0.1f, 2.0f / 32.0f);

    host.RunFrames(5);
    EXPECT_FLOAT_EQ(ReadText(scene(), score->GetText()).scale, 2.0f);
}

TEST_F(ScorePauseTest, TheSameScoreDoesNotPulseAndANewOneDuringThePulseRestartsItFromTwo) {
    host.SetFrameTime(1.0f / 32.0f);
    ScoreBeh* score = NewScore({});
    // A new display already stands at 0, so this repeats its score and must leave it Idle.
    score->NewPoints(0);
    EXPECT_EQ(score->GetState(), ScoreState::Idle);

    score->NewPoints(3);
    // Six frames are 0.1875 s, past the rise and into the fall. The scale must still be above 2.5
    // here, or the drop to 2 on the next score would not show a restart.
    host.RunFrames(6);
    ASSERT_EQ(score->GetState(), ScoreState::ScalingDown);
    ASSERT_GT(ReadText(scene(), score->GetText()).scale, 2.5f);
    score->NewPoints(5);
    EXPECT_EQ(score->GetState(), ScoreState::ScalingUp);
    EXPECT_EQ(ReadText(scene(), score->GetText()).str, "5");
    EXPECT_FLOAT_EQ(ReadText(scene(), score->GetText()).scale, 2.0f);
    host.RunFrame();
    // One frame into the new rise: (1/32) / 0.1 = 0.3125 of the way from 2 to 3.
    EXPECT_NEAR(ReadText(scene(), score->GetText()).scale, 2.3125f, 1e-4f);

    // Only the label is left besides the display, and it goes with it.
    host.RunFrame();
    scene().Destroy(score->gameObject()->ref());
    EXPECT_EQ(scene().LiveObjectCount(), 0u);
}

// The curtain hides the whole view; on the plate above it stand the title, the
// game paused, Resume, Menu and Restart, and the two switches, each button with
// its own picture and caption.
TEST_F(ScorePauseTest, ThePauseScreenCoversTheViewAndOffersItsChoicesOnItsPlate) {
    // The level is set before the screen is built because its second text depends on it; level 0
    // gives the endless caption.
    for (auto [iLevel, game] : {std::pair{7, "LEVEL 7"}, std::pair{0, "ENDLESS"}}) {
        SCOPED_TRACE(game);
        GameConfig::iLevel = iLevel;
        PauseScrBeh* pause = NewPause();
        EXPECT_EQ(pause->GetState(), PauseScrState::Active);

        std::vector<GameObject*> curtains, plates, texts, buttons;
        // Curtain, plate and texts are told apart by name, buttons by their component. The lists
        // keep the order of GetObjects, and the word and button type comparisons below rely on
        // that order.
        for (ObjectRef ref : pause->GetObjects()) {
            GameObject* go = scene().Get(ref);
            if (go->name == "Curtain") curtains.push_back(go);
            if (go->name == "Plate") plates.push_back(go);
            if (go->name == "Text") texts.push_back(go);
            if (go->GetComponent<ButtonBeh>()) buttons.push_back(go);
        }
        ASSERT_EQ(curtains.size(), 1u);
        const GameObject* curtain = curtains[0];
        EXPECT_EQ(Color32::FromColor(curtain->renderer->color), Color32(35, 73, 109, 255));
        EXPECT_EQ(curtain->renderer->layer, SortingLayer::InterLevel);
        EXPECT_EQ(curtain->renderer->order, 0);
        EXPECT_EQ(curtain->Position(), Vec3());
        // The view is 10 units high, half of it 5, and at 540 x 960 it is 5 * 0.5625 * 2 = 5.625
        // wide.
        EXPECT_FLOAT_EQ(curtain->LocalScale().x, 5.0f * 540.0f / 960.0f * 2.0f);
        EXPECT_FLOAT_EQ(curtain->LocalScale().y, 10.0f);

        ASSERT_EQ(plates.size(), 1u);
        const auto* plate = plates[0]->GetComponent<PlateBeh>();
        for (ObjectRef slice : plates[0]->Children())
            EXPECT_GT(scene().Get(slice)->renderer->order, curtain->renderer->order);

        ASSERT_EQ(texts.size(), 2u);
        std::vector<std::string> words;
        for (GameObject* text : texts) {
            const ShownText shown = ReadText(scene(), text->ref());
            words.push_back(shown.str);
            EXPECT_NEAR(shown.anchor.x, 0.0f, 1e-4f) << shown.str;
            EXPECT_LT(shown.anchor.y, plate->GetTop()) << shown.str;
            EXPECT_EQ(shown.color, Color32(255, 255, 255, 255));
            EXPECT_EQ(shown.order, PauseScrBeh::textOrder);
        }
        EXPECT_EQ(words, (std::vector<std::string>{"PAUSE", game}));
        EXPECT_FLOAT_EQ(ReadText(scene(), texts[0]->ref()).scale, 2.0f);

        std::vector<ButtonType> types;
        for (GameObject* go : buttons) {
            types.push_back(go->GetComponent<ButtonBeh>()->GetButtonType());
            const Vec3 at = go->Position();
            EXPECT_TRUE(at.y > plate->GetBottom() + 0.6f && at.y < plate->GetTop() - 0.6f) << at.y;
            EXPECT_EQ(go->renderer->layer, SortingLayer::InterLevel);
            EXPECT_EQ(go->renderer->order, PauseScrBeh::buttonOrder);
        }
        EXPECT_EQ(types, (std::vector<ButtonType>{ButtonType::Play, ButtonType::Menu, ButtonType::Restart,
                                                  ButtonType::Sounds, ButtonType::Music}));

        // Destroying the screen must take its curtain, plate, texts and buttons with it; the next
        // round then starts from an empty scene.
        scene().Destroy(pause->gameObject()->ref());
        EXPECT_EQ(scene().LiveObjectCount(), 0u);
    }
}

TEST_F(ScorePauseTest, TheFirstPressDecidesAndLaterPressesChangeNothing) {
    PauseScrBeh* layout = NewPause();
    // Finds a button by type and turns its world position into a screen point for touches. It
    // reads the layout screen, so it has to be called before that screen is destroyed.
    auto at = [&](ButtonType type) {
        for (ObjectRef ref : layout->GetObjects()) {
            auto* b = scene().Get<ButtonBeh>(ref);
            if (b && b->GetButtonType() == type) return ScreenPos(scene().Get(ref)->Position());
        }
        return Vec2{};
    };
    // These points are taken once and reused for every case, since each new pause screen is laid
    // out alike. The curtain point lies half a unit above the bottom of the view, away from the
    // buttons.
    const Vec2 play = at(ButtonType::Play), menu = at(ButtonType::Menu), restart = at(ButtonType::Restart),
               sounds = at(ButtonType::Sounds), curtain = ScreenPos({0, -4.5f, 0});
    scene().Destroy(layout->ref());
    struct Case {
        const char* name;
        // The index in the inner list is the finger's id. {{menu, play}} puts two fingers down in
        // one frame, while {{play}, {menu}} is two separate presses.
        std::vector<std::vector<Vec2>> frames;  // touches beginning in each frame, in touch order
        PauseScrState answer;
    };
    const Case cases[] = {
        {"play", {{play}}, PauseScrState::Play},
        {"menu", {{menu}}, PauseScrState::Exit},
        {"restart", {{restart}}, PauseScrState::Restart},
        {"play, then menu", {{play}, {menu}}, PauseScrState::Play},
        {"menu, then play", {{menu}, {play}}, PauseScrState::Exit},
        {"restart, then play", {{restart}, {play}}, PauseScrState::Restart},
        {"two fingers, menu first", {{menu, play}}, PauseScrState::Exit},
        {"two fingers, play first", {{play, menu}}, PauseScrState::Play},
        {"a switch, then play", {{sounds}, {play}}, PauseScrState::Play},
        {"the curtain", {{curtain}}, PauseScrState::Active},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PauseScrBeh* pause = NewPause();
        host.RunFrame();
        for (const auto& touches : c.frames) {
            // Each entry takes two frames, one for the touches going down and one for their
            // release, so finger ids are free again for the next entry.
            for (size_t i = 0; i < touches.size(); ++i) engine().input.QueueTouchDown(int(i), touches[i]);
            host.RunFrame();
            for (size_t i = 0; i < touches.size(); ++i) engine().input.QueueTouchUp(int(i), touches[i]);
            host.RunFrame();
        }
        EXPECT_EQ(pause->GetState(), c.answer);
        // Calling PressButton directly skips the touch handling, so the first choice must be held
        // by the screen itself. Whatever the answer, two of the three calls ask for a different
        // one. The curtain case is left out because there a press would still decide.
        if (c.answer != PauseScrState::Active) {
            pause->PressButton(ButtonType::Menu);
            pause->PressButton(ButtonType::Play);
            pause->PressButton(ButtonType::Restart);
            EXPECT_EQ(pause->GetState(), c.answer) << "no effect after the choice";
        }
        scene().Destroy(pause->gameObject()->ref());
    }
}

TEST_F(ScorePauseTest, TapsOnThePauseCurtainNeverReachTheBoardBehindIt) {
    ObjectRef tile = scene().CreateObject("tile");
    scene().Get(tile)->tag = "BaseTile";
    scene().Get(tile)->collider.emplace();
    // Shows that the tile can be hit at this point; without it, the null result under the pause
    // screen would prove nothing.
    ASSERT_EQ(GameConfig::ClickRay(ScreenPos({0, 0, 0})), tile);

    NewPause();
    EXPECT_TRUE(GameConfig::ClickRay(ScreenPos({0, 0, 0})).IsNull());
    EXPECT_FALSE(GameConfig::ClickRay(ScreenPos({0, 1.5f, 0})).IsNull()) << "the buttons still answer";
}

}  // namespace
}  // namespace inlay
