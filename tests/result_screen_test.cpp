// The level result screen in its four forms, its answers and salutes, the
// star shower and its big stars.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <set>

#include "OverlayTestKit.h"
#include "effects/BigStarBeh.h"
#include "effects/LevelResultFastBeh.h"
#include "effects/StarBeh.h"
#include "effects/StickyStarsBeh.h"
#include "platform/Preferences.h"
#include "ui/ButtonBeh.h"
#include "ui/PlateBeh.h"
#include "ui/Text2DBeh.h"
#include "ui/TextFit.h"
#include "ui/TextManager.h"

namespace inlay {
namespace {

using testing::ReadText;
using testing::ShownText;

// Fixture shared by the screen tests and, through StickyStarsTest, by the shower and big star
// tests. Its constructor wires templates into one another, so a single Instantiate of screenBase
// gives a screen that can make its own texts, buttons, shower and salutes.
class ResultScreenTest : public testing::OverlayTest {
  protected:
    ResultScreenTest() {
        // bigStarBase has to be assigned before the shower template that follows, because that
        // template's lambda reads it through this.
        bigStarBase = MakePrefab("BigStar", [](GameObject& go) {
            go.renderer.emplace();
            go.AddComponent<BigStarBeh>();
        });
        stickyStarsBase = MakePrefab(
            "Shower", [this](GameObject& go) { go.AddComponent<StickyStarsBeh>()->starBase = bigStarBase; });
        levelCompleteBase = MakePrefab("Emblem", [](GameObject& go) { go.renderer.emplace(); });
        auto gold = Sprite::Create(texture, {0, 0, 30, 30}, {0.5f, 0.5f}, 30, "gold");
        auto shadow = MakePrefab("Shadow", [](GameObject& go) { go.renderer.emplace(); });
        // The lambda copies gold and shadow, which are locals of this constructor; captured by
        // reference they would dangle if the lambda ran after it returned.
        baseStar = MakePrefab("Star", [gold, shadow](GameObject& go) {
            go.renderer.emplace();
            go.trail.emplace();
            auto* star = go.AddComponent<StarBeh>();
            star->goldStarSprite = gold;
            star->shadowBase = shadow;
        });
        // buttonBase, textBase, curtainBase and plateBase are not declared in this class but
        // inherited from the base fixture. All the templates read here must be set before this
        // point.
        screenBase = MakePrefab("ResultScreen", [this](GameObject& go) {
            auto* screen = go.AddComponent<LevelResultFastBeh>();
            screen->buttonBase = buttonBase;
            screen->textBase = textBase;
            screen->stickyStarsBase = stickyStarsBase;
            screen->levelCompleteBase = levelCompleteBase;
            screen->curtainBase = curtainBase;
            screen->baseStar = baseStar;
            screen->plateBase = plateBase;
        });
    }

    // The screen starts as NotActive and shows nothing until Create or CreateScore is called. The
    // raw pointer is good only while its object lives, so the tests fetch a new one after each
    // Destroy.
    LevelResultFastBeh* NewScreen() {
        return scene().Get<LevelResultFastBeh>(screenBase->Instantiate(scene()));
    }

    // The screen's objects made from one template, in creation order.
    std::vector<GameObject*> Made(const LevelResultFastBeh& screen, const std::string& name) {
        std::vector<GameObject*> out;
        for (ObjectRef ref : screen.objects) {
            // Objects are matched by the name their template was given, such as "Plate" or
            // "Shower", so renaming a template breaks the lookups. References whose object is
            // already gone give null and are skipped.
            if (GameObject* go = scene().Get(ref); go && go->name == name) out.push_back(go);
        }
        return out;
    }

    // Rounds to the nearest whole number of frames, so that a quotient a hair under an integer
    // does not lose a frame: 4.5 s at 0.25 s per frame is 18 frames.
    void RunFor(float seconds) {
        for (int i = 0; i < std::lround(seconds / host.FrameTime()); ++i) host.RunFrame();
    }

    PrefabRef bigStarBase, stickyStarsBase, levelCompleteBase, baseStar, screenBase;
};

// The colour expected of a line whose row names none.
const Color32 kWhite(255, 255, 255, 255);

// One expected line of text. The scale is an upper limit, not an exact value, since fitting may
// shrink the line; the string is compared with its line breaks turned into blanks.
struct Line {
    std::string str;
    float scale;
    Color32 color = kWhite;
};
// None means that no shower object exists at all. Falls and Stays both have one and differ in its
// state after 4.5 s: Falling for the first, Done for the second.
enum class Shower { None, Falls, Stays };

// One row of the table: what to set up, how to open the screen and what must then be seen. The
// rows are filled by position, so a new field has to be added at the same place in every row.
struct Form {
    const char* name;
    int bestScore;
    std::function<void(LevelResultFastBeh&)> create;
    std::vector<Line> texts;          // top down
    std::vector<ButtonType> buttons;  // left to right
    bool curtain;
    bool emblem;
    Shower shower;
    // Expected value of the screen's win flag. It is true only for the two rows of an ordinary won
    // level; the last level expects false although it too is created with full progress.
    bool win;
    int bestScoreAfter;
    std::optional<int> stored;  // "bestscore" in the preference store
};

const std::vector<Form>& Forms() {
    // Built once, on the first call, and then shared by reference. The rows hold callables that
    // take the screen as an argument, so they keep no state from one use to the next.
    static const std::vector<Form> forms = {
        {"last level",
         0,
         [](LevelResultFastBeh& s) { s.Create(1.0f, true); },
         {{"CONGRATULATIONS!", 1.5f}, {"ALL LEVELS COMPLETED.", 1}, {"NOW EVERYTHING IS IN PLACE!", 1}},
         {ButtonType::Menu},
         true,
         false,
         Shower::Stays,
         false,
         0,
         std::nullopt},
        {"failed at 0.999",
         0,
         [](LevelResultFastBeh& s) { s.Create(0.999f, false); },
         {{"LEVEL 7 FAILED", 1.4f}, {"CLEARED 99%", 1.2f}},
         {ButtonType::Menu, ButtonType::Retry},
         false,
         false,
         Shower::None,
         false,
         0,
         std::nullopt},
        // Two areas at 70 % and 90 %: the float average lies a hair below 0.8.
        {"failed at the average of 0.7 and 0.9",
         0,
         [](LevelResultFastBeh& s) { s.Create((0.7f + 0.9f) / 2, false); },
         {{"LEVEL 7 FAILED", 1.4f}, {"CLEARED 80%", 1.2f}},
         {ButtonType::Menu, ButtonType::Retry},
         false,
         false,
         Shower::None,
         false,
         0,
         std::nullopt},
        {"level won",
         0,
         [](LevelResultFastBeh& s) { s.Create(1.0f, false, {.seconds = 83.9f, .score = std::nullopt}); },
         {{"LEVEL 7 COMPLETE", 1.3f}, {"TIME 1:23", 1.1f}},
         {ButtonType::Menu, ButtonType::Next},
         false,
         true,
         Shower::Falls,
         true,
         0,
         std::nullopt},
        {"level won with a score",
         0,
         [](LevelResultFastBeh& s) { s.Create(1.0f, false, {.seconds = 7.0f, .score = 42}); },
         {{"LEVEL 7 COMPLETE", 1.3f}, {"TIME 0:07", 1.1f}, {"SCORE: 42", 1.1f}},
         {ButtonType::Menu, ButtonType::Next},
         false,
         true,
         Shower::Falls,
         true,
         0,
         std::nullopt},
        {"endless, first game scoring 0",
         0,
         [](LevelResultFastBeh& s) { s.CreateScore(0, 0); },
         {{"SCORE: 0", 1.5f}, {"SPEED BONUSES: 0", 1.1f}},
         {ButtonType::Menu, ButtonType::Retry},
         false,
         false,
         Shower::None,
         false,
         0,
         std::nullopt},
        {"endless, equal to the best",
         12,
         [](LevelResultFastBeh& s) { s.CreateScore(12, 3); },
         {{"SCORE: 12", 1.5f},
          {"SPEED BONUSES: 3", 1.1f},
          {"BEST SCORE: 12", 1.2f, Color32(250, 255, 205, 255)}},
         {ButtonType::Menu, ButtonType::Retry},
         false,
         false,
         Shower::None,
         false,
         12,
         std::nullopt},
        {"endless, new best",
         12,
         [](LevelResultFastBeh& s) { s.CreateScore(15, 4); },
         {{"SCORE: 15", 1.5f},
          {"SPEED BONUSES: 4", 1.1f},
          {"NEW BEST SCORE!", 1.5f, Color32::FromColor({1.0f, 0.922f, 0.016f, 1.0f})}},
         {ButtonType::Menu, ButtonType::Retry},
         false,
         false,
         Shower::None,
         false,
         15,
         15},
    };
    return forms;
}

// Every form: its words top down and its buttons left to right, all standing
// on its plate above the star shower and the curtain, and gone with the screen.
TEST_F(ResultScreenTest, EachFormShowsItsElementsOnItsPlateAndTakesThemAlongWhenDestroyed) {
    // A quarter of a second is exact in binary, so the summed frame times carry no rounding error
    // and the 4.5 s run further down is exactly 18 frames.
    host.SetFrameTime(0.25f);

    for (const Form& form : Forms()) {
        SCOPED_TRACE(form.name);
        // Both globals must be set before the form is created: the titles read the level number,
        // as in "LEVEL 7 FAILED", and the endless forms compare their score with the best one.
        // With a best of 12, a score of 12 shows it unchanged, while 15 replaces it.
        GameConfig::iLevel = 7;
        GameConfig::bestScore = form.bestScore;
        LevelResultFastBeh* screen = NewScreen();
        EXPECT_EQ(screen->GetState(), LevelResultFastState::NotActive);
        form.create(*screen);
        EXPECT_EQ(screen->GetState(), LevelResultFastState::Active);
        EXPECT_EQ(screen->win, form.win);

        std::vector<GameObject*> plates = Made(*screen, "Plate");
        // An ASSERT rather than an EXPECT, because plates[0] is used right after and would be out
        // of range in an empty list.
        ASSERT_EQ(plates.size(), 1u);
        const auto* plate = plates[0]->GetComponent<PlateBeh>();
        for (ObjectRef slice : plates[0]->Children()) {
            EXPECT_EQ(scene().Get(slice)->renderer->layer, SortingLayer::InterLevel);
            EXPECT_EQ(scene().Get(slice)->renderer->order, LevelResultFastBeh::plateOrder);
        }
        EXPECT_GT(LevelResultFastBeh::plateOrder, StickyStarsBeh::topOrder);
        EXPECT_GT(LevelResultFastBeh::plateOrder, LevelResultFastBeh::saluteOrder);

        std::vector<GameObject*> texts = Made(*screen, "Text");
        ASSERT_EQ(texts.size(), form.texts.size());
        // Lower edge of what has been checked so far. It starts at the plate's top and moves down
        // past each text, so every text must begin below the last line of the one before it, and
        // the buttons below the last text.
        float above = plate->GetTop();
        for (size_t i = 0; i < texts.size(); ++i) {
            const Line& want = form.texts[i];
            ShownText got = ReadText(scene(), texts[i]->ref());
            // A long line may be wrapped to fit the plate. Turning the breaks back into blanks
            // keeps the expected strings independent of where the wrapping happens.
            std::replace(got.str.begin(), got.str.end(), '\n', ' ');
            EXPECT_EQ(got.str, want.str);
            // Fitting its place (our glyphs here are wide) may make a line smaller, never larger.
            EXPECT_LE(got.scale, want.scale + 1e-4f) << want.str;
            EXPECT_EQ(got.color, want.color) << want.str;
            EXPECT_EQ(got.layer, SortingLayer::InterLevel) << want.str;
            EXPECT_EQ(got.order, LevelResultFastBeh::textOrder) << want.str;
            EXPECT_LT(got.anchor.y, above) << want.str;
            const auto* text = texts[i]->GetComponent<Text2DBeh>();
            // The anchor belongs to the first line, so a wrapped text reaches further down by one
            // step for each extra line. With two lines, an anchor at y 1 and a step of 0.4, the
            // next text must start below 0.6.
            above = got.anchor.y - static_cast<float>(text->GetLineCount() - 1) * text->GetLineStep();
        }
        std::vector<GameObject*> buttons = Made(*screen, "Button");
        ASSERT_EQ(buttons.size(), form.buttons.size());
        for (size_t i = 0; i < buttons.size(); ++i) {
            const Vec3 at = buttons[i]->Position();
            EXPECT_EQ(buttons[i]->GetComponent<ButtonBeh>()->GetButtonType(), form.buttons[i]);
            // A single button stands in the middle; a pair stands 1.3 units to either side of it,
            // in the order the row lists them.
            EXPECT_FLOAT_EQ(at.x, buttons.size() == 1 ? 0.0f : (i == 0 ? -1.3f : 1.3f));
            EXPECT_FLOAT_EQ(at.y, buttons[0]->Position().y) << "a pair stands in one row";
            // By now this edge is that of the last text, so the button's upper side, taken as 0.6
            // over its centre, has to stay clear of all the words.
            EXPECT_LT(at.y + 0.6f, above) << "under the words";
            EXPECT_GT(at.y + ButtonBeh::textVerShift - 0.3f, plate->GetBottom())
                << "its caption on the plate";
            EXPECT_EQ(buttons[i]->renderer->layer, SortingLayer::InterLevel);
            EXPECT_EQ(buttons[i]->renderer->order, LevelResultFastBeh::buttonOrder);
        }

        std::vector<GameObject*> curtains = Made(*screen, "Curtain");
        ASSERT_EQ(curtains.size(), form.curtain ? 1u : 0u);
        if (form.curtain) {
            const GameObject& c = *curtains[0];
            EXPECT_EQ(Color32::FromColor(c.renderer->color), Color32(0, 0, 0, 150));
            EXPECT_EQ(c.renderer->layer, SortingLayer::InterLevel);
            // Shower stars take orders counting down by one from topOrder, so the last of maxStars
            // stars has topOrder - maxStars + 1. The curtain must lie under even that one, or a
            // full shower would partly vanish behind it.
            EXPECT_LT(c.renderer->order, StickyStarsBeh::topOrder - StickyStarsBeh::maxStars + 1);
            EXPECT_EQ(c.Position(), Vec3());
            // The curtain covers a view of 540 by 960 that is 10 units tall: its width is 10 * 540
            // / 960 = 5.625 units. Centred on the origin, it reaches every edge.
            EXPECT_FLOAT_EQ(c.LocalScale().x, 2.0f * 5.0f * 540.0f / 960.0f);
            EXPECT_FLOAT_EQ(c.LocalScale().y, 10.0f);
        }
        std::vector<GameObject*> emblems = Made(*screen, "Emblem");
        ASSERT_EQ(emblems.size(), form.emblem ? 1u : 0u);
        if (form.emblem) {
            EXPECT_GT(emblems[0]->Position().y, plate->GetTop()) << "the emblem stands over the plate";
        }

        EXPECT_EQ(GameConfig::bestScore, form.bestScoreAfter);
        auto& prefs = engine().Prefs();
        // The key may exist only after a new best score. Equalling the best, or a first game
        // scoring 0, must leave the store without it.
        EXPECT_EQ(prefs.HasKey("bestscore"), form.stored.has_value());
        if (form.stored) {
            // The fallback of -1 is no score in the table, so a missing value cannot pass for a
            // stored one.
            EXPECT_EQ(prefs.GetInt("bestscore", -1), *form.stored);
        }

        // The shower: the won level's stars drop after 4 s, the last level's stay.
        std::vector<GameObject*> showers = Made(*screen, "Shower");
        ASSERT_EQ(showers.size(), form.shower == Shower::None ? 0u : 1u);
        // Long enough to get past the 4 s in which stars are added, yet short of the 5 s after
        // which a won level answers by itself.
        RunFor(4.5f);
        if (form.shower != Shower::None) {
            auto* shower = showers[0]->GetComponent<StickyStarsBeh>();
            EXPECT_EQ(shower->leftUp, Vec3(-3, 6, 0));
            EXPECT_EQ(shower->rightDown, Vec3(3, -6, 0));
            EXPECT_EQ(shower->GetState(),
                      form.shower == Shower::Falls ? StickyStarsState::Falling : StickyStarsState::Done);
        }

        // Destroying the screen's object alone must take down everything it made, and at once: the
        // count is read before another frame runs.
        scene().Destroy(screen->gameObject()->ref());
        EXPECT_EQ(scene().LiveObjectCount(), 0u)
            << "texts, glyphs, buttons, the plate, stars and salutes go with the screen";
        host.RunFrame();
        // The HasKey check holds for a later form only if a best score written by an earlier one
        // is gone by then, wherever a new row is put in the table.
        engine().SetPrefs(nullptr);
    }
}

TEST(ResultScreenTime, ShowsWholeMinutesAndSeconds) {
    // Seconds are cut off, not rounded, so 59.99 stays at 0:59 and never shows as 0:60. Minutes
    // are not padded (605 s is 10 * 60 + 5, shown as 10:05), and negative time counts as zero.
    const std::pair<float, const char*> cases[] = {{0.0f, "0:00"},  {7.9f, "0:07"},    {59.99f, "0:59"},
                                                   {60.0f, "1:00"}, {605.0f, "10:05"}, {-1.0f, "0:00"}};
    for (auto [seconds, shown] : cases) EXPECT_EQ(LevelResultFastBeh::FormatTime(seconds), shown) << seconds;
}

// Each button gives its answer at once, a won level's too; only the first press counts.
TEST_F(ResultScreenTest, ButtonsAnswerAndOnlyTheFirstPressCounts) {
    constexpr auto kBeside = ButtonType::Pause;  // no such button: a tap beside the buttons
    const auto failed = [](LevelResultFastBeh& s) { s.Create(0.5f, false); };
    const auto won = [](LevelResultFastBeh& s) { s.Create(1.0f, false); };
    struct Case {
        const char* name;
        std::function<void(LevelResultFastBeh&)> create;
        std::vector<ButtonType> taps;  // one per frame
        LevelResultFastState answer;
    };
    // The pairs of taps run in both orders, retry then menu and menu then retry, which shows that
    // the earlier press wins and not that one button outranks the other.
    const Case cases[] = {
        {"failed: retry", failed, {ButtonType::Retry}, LevelResultFastState::Restart},
        {"failed: menu", failed, {ButtonType::Menu}, LevelResultFastState::Exit},
        {"failed: retry then menu",
         failed,
         {ButtonType::Retry, ButtonType::Menu},
         LevelResultFastState::Restart},
        {"failed: menu then retry",
         failed,
         {ButtonType::Menu, ButtonType::Retry},
         LevelResultFastState::Exit},
        {"failed: a tap beside the buttons", failed, {kBeside}, LevelResultFastState::Active},
        {"endless: retry then menu",
         [](auto& s) { s.CreateScore(3, 0); },
         {ButtonType::Retry, ButtonType::Menu},
         LevelResultFastState::Restart},
        {"won: next", won, {ButtonType::Next}, LevelResultFastState::NextLevel},
        {"won: menu", won, {ButtonType::Menu}, LevelResultFastState::Exit},
        {"won: menu then next", won, {ButtonType::Menu, ButtonType::Next}, LevelResultFastState::Exit},
        {"last level: menu",
         [](auto& s) { s.Create(1.0f, true); },
         {ButtonType::Menu, ButtonType::Menu},
         LevelResultFastState::Exit},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LevelResultFastBeh* screen = NewScreen();
        c.create(*screen);
        host.RunFrame();
        for (ButtonType type : c.taps) {
            // This spot is kept when no button of the wanted type exists, which is how kBeside
            // becomes a tap on empty ground.
            Vec3 at{2.5f, -4.5f, 0.0f};
            for (GameObject* go : Made(*screen, "Button"))
                if (go->GetComponent<ButtonBeh>()->GetButtonType() == type) at = go->Position();
            // The tap goes through the input path at the button's actual position, so this also
            // covers hit testing. The frames after it let the screen handle it before a second tap
            // arrives.
            Tap(at);
            host.RunFrame();
            host.RunFrame();
        }
        EXPECT_EQ(screen->GetState(), c.answer);
        // Other button types are not answers.
        screen->state = LevelResultFastState::Active;
        // Pressed directly, since no such button stands on the screen to be tapped. The state was
        // put back to Active first; otherwise a press ignored for its type would look the same as
        // one ignored because an answer had already been given.
        screen->PressButton(ButtonType::Pause);
        screen->PressButton(ButtonType::Play);
        EXPECT_EQ(screen->GetState(), LevelResultFastState::Active);
        scene().Destroy(screen->gameObject()->ref());
    }
}

// The curtain darkens the board only: every star of the shower, however many
// short frames add them, and of the salutes draws over it, and the texts and
// the button over them all.
TEST_F(ResultScreenTest, TheFinalScreensStarsShineOverItsCurtainUnderItsTexts) {
    host.SetFrameTime(1.0f / 480.0f);
    LevelResultFastBeh* screen = NewScreen();
    screen->Create(1.0f, true);
    // Runs a second past the end of sticking, so the shower holds all the stars it will ever get
    // and its lowest orders are in use.
    RunFor(StickyStarsBeh::stickingTime + 1.0f);
    std::vector<GameObject*> curtains = Made(*screen, "Curtain");
    std::vector<GameObject*> showers = Made(*screen, "Shower");
    ASSERT_EQ(curtains.size(), 1u);
    ASSERT_EQ(showers.size(), 1u);
    const int curtain = curtains[0]->renderer->order;
    // A copy, because the stars of the salutes are appended below and must not end up in the
    // shower's own list.
    std::vector<ObjectRef> stars = showers[0]->GetComponent<StickyStarsBeh>()->stars;
    // 12 stars come at once and 5 more about every 0.2 s for 4 s, which is 20 batches at best.
    // Asking for 19 of them, 107 stars in all, allows for a last batch that just misses the end.
    EXPECT_GE(stars.size(), 12u + 5u * 19u);
    for (const FlyingStars& salute : screen->stars)
        for (const auto& star : salute.GetStars()) stars.push_back(star);
    // Becomes the lowest drawing order among the words and the button. The start value lies above
    // any order expected here, and the assert after the loops catches the case where nothing was
    // found.
    int lowestOver = 10000;  // of the glyphs and the button
    for (GameObject* text : Made(*screen, "Text"))
        for (ObjectRef glyph : text->Children())
            lowestOver = std::min(lowestOver, scene().Get(glyph)->renderer->order);
    for (GameObject* button : Made(*screen, "Button"))
        lowestOver = std::min(lowestOver, button->renderer->order);
    ASSERT_LT(lowestOver, 10000);
    for (ObjectRef ref : stars) {
        const GameObject* star = scene().Get(ref);
        ASSERT_TRUE(star && star->renderer);
        // Orders are compared only after the layers are known to match, since an order says
        // something only within its own layer.
        EXPECT_EQ(star->renderer->layer, curtains[0]->renderer->layer);
        EXPECT_GT(star->renderer->order, curtain);
        EXPECT_LT(star->renderer->order, lowestOver);
    }
}

// A won level moves on by itself after 5 s, or at the first tap once it has shown for a second.
TEST_F(ResultScreenTest, AWonLevelAnswersNextLevelAfterFiveSecondsOrATapAfterTheFirstSecond) {
    host.SetFrameTime(0.25f);
    LevelResultFastBeh* screen = NewScreen();
    screen->Create(1.0f, false);
    // Frame 20 ends at exactly 5 s and the screen must still be waiting; the answer comes with the
    // frame after it.
    for (int frame = 1; frame <= 20; ++frame) {
        host.RunFrame();
        ASSERT_EQ(screen->GetState(), LevelResultFastState::Active) << "at " << frame * 0.25f << " s";
    }
    host.RunFrame();
    EXPECT_EQ(screen->GetState(), LevelResultFastState::NextLevel);
    scene().Destroy(screen->ref());

    screen = NewScreen();
    screen->Create(1.0f, false);
    for (int frame = 1; frame <= 3; ++frame) {  // taps in its first second do nothing
        // Buttons answer even in the first second, so these taps are aimed high up, at y 4.5, well
        // away from them. They fall at 0.25, 0.5 and 0.75 s.
        Tap(Vec3(frame % 2 ? -2.0f : 2.0f, 4.5f, 0.0f));
        host.RunFrame();
        ASSERT_EQ(screen->GetState(), LevelResultFastState::Active) << "at " << frame * 0.25f << " s";
    }
    // Shows that the early taps were dropped and not stored up: the first second is over, and
    // without a new tap the screen stays.
    host.RunFrame();  // 1 s shown, no tap
    EXPECT_EQ(screen->GetState(), LevelResultFastState::Active);
    Tap(Vec3(0.0f, 2.0f, 0.0f));
    host.RunFrame();
    EXPECT_EQ(screen->GetState(), LevelResultFastState::NextLevel);
}

TEST_F(ResultScreenTest, SalutesFireEveryHalfSecondForTheLastLevelAndANewBestScoreOnly) {
    // Half a second is exactly 4 of these frames, so salutes are due on frames 4, 8, 12 and so on,
    // 20 of them in the 80 frames run below.
    host.SetFrameTime(0.125f);
    struct Case {
        const char* name;
        std::function<void(LevelResultFastBeh&)> create;
        bool salute;
    };
    const Case cases[] = {
        {"last level", [](auto& s) { s.Create(1.0f, true); }, true},
        {"new best score", [](auto& s) { s.CreateScore(5, 0); }, true},
        {"score not beaten", [](auto& s) { s.CreateScore(0, 0); }, false},
        {"failed", [](auto& s) { s.Create(0.2f, false); }, false},
        {"level won", [](auto& s) { s.Create(1.0f, false); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Reset for each case, because the new best score case raises it to 5. The case scoring 0
        // then equals the best without beating it, which must not salute.
        GameConfig::bestScore = 0;
        LevelResultFastBeh* screen = NewScreen();
        c.create(*screen);
        // Stars already counted, keyed by index in the upper 32 bits and generation in the lower.
        // With the generation in the key, a new star in a reused slot still counts as new.
        std::set<uint64_t> seen;
        size_t mostGroups = 0;
        for (int frame = 1; frame <= 80; ++frame) {
            host.RunFrame();
            std::vector<const StarBeh*> fresh;
            for (ObjectRef ref : scene().LiveObjects()) {
                // Null for everything that is not a salute star, such as the shadows, the big
                // stars of the shower and the glyphs, so only the stars are counted.
                auto* star = scene().Get<StarBeh>(ref);
                if (star && seen.insert((uint64_t(ref.index) << 32) | ref.generation).second)
                    fresh.push_back(star);
            }
            const bool due = c.salute && frame % 4 == 0;
            // Checked on every frame and not just when a salute is due, so a burst that comes
            // early, late or in parts fails as well.
            ASSERT_EQ(fresh.size(), due ? 20u : 0u) << "frame " << frame;
            for (const StarBeh* star : fresh) {
                const Vec3 start = star->wayPoints.front().point;
                // All 20 stars of a burst set out from one common point, which must lie within 3
                // units sideways and 4 units up or down of the centre.
                EXPECT_EQ(start, fresh[0]->wayPoints.front().point);
                EXPECT_TRUE(start.x >= -3 && start.x <= 3 && start.y >= -4 && start.y <= 4);
                EXPECT_EQ(star->starType, StarType::Gold);
                EXPECT_TRUE(star->fade);
                EXPECT_EQ(star->gameObject()->renderer->layer, SortingLayer::InterLevel);
                // Over the shower's stars, whose orders count down from 1000.
                EXPECT_EQ(star->gameObject()->renderer->order, 1008);
                EXPECT_TRUE(scene().IsAlive(star->shadow));
            }
            // If finished bursts were kept, the list would grow to 20 groups. One burst every 0.5
            // s, each living under 2 s, leaves no more than 4 at a time.
            mostGroups = std::max(mostGroups, screen->stars.size());
        }
        // Bursts live under 2 s, so finished ones must have been dropped.
        EXPECT_LE(mostGroups, 4u);
        scene().Destroy(screen->gameObject()->ref());
        EXPECT_EQ(scene().LiveObjectCount(), 0u);
        host.RunFrame();
    }
}

// Tests the shower and its big stars without a result screen around them, using the templates the
// parent fixture has already built.
class StickyStarsTest : public ResultScreenTest {
  protected:
    // Create makes the first stars at once, so they can be checked before any frame has run. With
    // noFall the shower goes from sticking straight to Done; without it the falling line comes in
    // between.
    StickyStarsBeh* NewShower(Vec3 leftUp, Vec3 rightDown, bool noFall) {
        auto* shower = scene().Get<StickyStarsBeh>(stickyStarsBase->Instantiate(scene()));
        shower->Create(leftUp, rightDown, noFall);
        return shower;
    }
    BigStarBeh* Star(ObjectRef ref) { return scene().Get<BigStarBeh>(ref); }
};

TEST_F(StickyStarsTest, TwelveStarsAtOnceThenFiveAboutEveryFifthOfASecondWithOrdersCountingDownFrom1000) {
    host.SetFrameTime(1.0f / 64.0f);
    StickyStarsBeh* shower = NewShower({-3, 6, 0}, {3, -6, 0}, true);
    ASSERT_EQ(shower->stars.size(), 12u);
    ASSERT_EQ(shower->colors.size(), 4u);
    // The game's gold and warm colours: red strongest, then green, so that every hue lies between
    // red and yellow; none of them the neon green or cyan of a cheap shower.
    for (Color c : shower->colors) {
        // Compared as 8-bit values, the form in which the limits below are given.
        const Color32 c8 = Color32::FromColor(c);
        EXPECT_EQ(c8.r, 255);
        EXPECT_GE(c8.g, c8.b);
        EXPECT_GE(c8.r - c8.b, 60) << "a colour, not white";
    }

    // 0.2 s is 12.8 frames of 1/64 s: a batch lands every 13th frame for the 4 s of sticking.
    for (int frame = 1; frame <= 300; ++frame) {
        host.RunFrame();
        // Time left over from a batch is not carried into the next, so each one takes 13 whole
        // frames, about 0.203 s. The 4 s of sticking are 256 frames, and 256 / 13 gives 19
        // batches, or 107 stars. Frames 257 to 300 check that no more arrive.
        const int batches = std::min(frame, 256) / 13;
        ASSERT_EQ(shower->stars.size(), 12u + 5u * batches) << "frame " << frame;
    }
    EXPECT_EQ(shower->GetState(), StickyStarsState::Done);
    for (size_t i = 0; i < shower->stars.size(); ++i) {
        GameObject* go = scene().Get(shower->stars[i]);
        EXPECT_EQ(go->renderer->layer, SortingLayer::InterLevel);
        // Later stars lie under earlier ones; the last of 107 has the order 894.
        EXPECT_EQ(go->renderer->order, 1000 - static_cast<int>(i));
        Vec3 p = go->Position();
        EXPECT_TRUE(p.x >= -3 && p.x <= 3 && p.y >= -6 && p.y <= 6) << p.x << ", " << p.y;
        bool fromColors = false;
        for (Color c : shower->colors) fromColors |= go->renderer->color == c;
        EXPECT_TRUE(fromColors);
        // The last batch lands on frame 247, which leaves it 53 frames, about 0.8 s, to finish
        // growing before this check.
        EXPECT_EQ(Star(shower->stars[i])->GetState(), BigStarState::Scaled) << "never told to fall";
    }
}

// For a player who asked for less motion: the first stars only, standing
// still where they popped up, and no salute flying across the screen.
TEST_F(StickyStarsTest, WithLessMotionTheFirstStarsStayUnturnedAndNoSaluteFlies) {
    host.SetFrameTime(1.0f / 64.0f);
    // Has to be set before the shower is created, because the first stars are made inside Create.
    GameConfig::reduceMotion = true;
    // noFall is false here on purpose: less motion alone must keep the stars from falling.
    StickyStarsBeh* shower = NewShower({-3, 6, 0}, {3, -6, 0}, false);
    std::vector<float> turns;
    // Turns are noted before the first frame, so even a star that spun briefly while growing would
    // be caught by the exact comparison below.
    for (ObjectRef ref : shower->stars) turns.push_back(scene().Get(ref)->Rotation());
    for (int frame = 0; frame < 300; ++frame) host.RunFrame();
    EXPECT_EQ(shower->GetState(), StickyStarsState::Done);
    ASSERT_EQ(shower->stars.size(), static_cast<size_t>(StickyStarsBeh::firstStars));
    for (size_t i = 0; i < shower->stars.size(); ++i) {
        EXPECT_EQ(Star(shower->stars[i])->GetState(), BigStarState::Scaled) << "never falls";
        EXPECT_EQ(scene().Get(shower->stars[i])->Rotation(), turns[i]) << "never spins";
    }

    LevelResultFastBeh* screen = NewScreen();
    screen->Create(1.0f, true);  // the last level, whose screen salutes
    // 200 frames are a little over 3 s, time for six salutes at one every half second.
    for (int frame = 0; frame < 200; ++frame) host.RunFrame();
    for (ObjectRef ref : scene().LiveObjects()) EXPECT_EQ(scene().Get<StarBeh>(ref), nullptr);
}

TEST_F(StickyStarsTest, TheFallingLineDropsExactlyTheStarsItHasPassedAndEndsAtTheBottom) {
    // With 0.09 s frames the last sweep step stops at 90 % of the height.
    host.SetFrameTime(0.09f);
    StickyStarsBeh* shower = NewShower({-3, 6, 0}, {3, -6, 0}, false);
    ASSERT_TRUE(host.RunUntil([&] { return shower->GetState() == StickyStarsState::Falling; }, 300));
    // Heights are noted before the line sweeps down. A dropped star moves, so its later height no
    // longer tells when the line passed it.
    std::vector<float> startY;
    for (ObjectRef ref : shower->stars) startY.push_back(scene().Get(ref)->Position().y);

    float line = 6.0f;
    while (shower->GetState() == StickyStarsState::Falling) {
        host.RunFrame();
        // The frame that ends the sweep is left out of the comparison: the progress then no longer
        // belongs to the falling state, and line must keep its last value for the check after the
        // loop.
        if (shower->GetState() != StickyStarsState::Falling) break;
        // The line goes from the top at 6 down over the height of 12: at half progress it is at y
        // 0, at 90 % at y -4.8.
        line = 6.0f - 12.0f * shower->statesMng.GetTimeProgress();
        for (size_t i = 0; i < startY.size(); ++i) {
            const bool falling = Star(shower->stars[i])->GetState() == BigStarState::Falling;
            ASSERT_EQ(falling, startY[i] >= line) << "star at y " << startY[i] << ", line at " << line;
        }
    }
    ASSERT_TRUE(std::any_of(startY.begin(), startY.end(), [&](float y) { return y < line; }))
        << "the fixture must leave stars below the last step of the line";
    EXPECT_EQ(shower->GetState(), StickyStarsState::Done);
    // Stars between the line's last step and the bottom are dropped when the sweep ends. If only
    // stars passed by a step were dropped, those in the lowest 1.2 units would hang there for
    // good.
    for (ObjectRef ref : shower->stars) EXPECT_EQ(Star(ref)->GetState(), BigStarState::Falling);

    // Fallen stars rest below the screen until the shower goes.
    host.RunFrames(30);
    for (ObjectRef ref : shower->stars) {
        EXPECT_EQ(Star(ref)->GetState(), BigStarState::NotActive);
        EXPECT_LE(scene().Get(ref)->Position().y, BigStarBeh::fallLimit);
        // Stars fall 10 units a second, so a 0.09 s frame moves them 0.9. A star that stops in the
        // first frame at or under the limit overshoots it by less than that.
        EXPECT_GT(scene().Get(ref)->Position().y, BigStarBeh::fallLimit - 0.9f);
    }
    scene().Destroy(shower->gameObject()->ref());
    EXPECT_EQ(scene().LiveObjectCount(), 0u);
}

TEST_F(StickyStarsTest, CornersInTheWrongOrderAreLoggedAndMakeNothing) {
    // In turn: left and right swapped, no width, top and bottom swapped, no height. The area must
    // have a real extent both ways, so equal coordinates are refused just like swapped ones.
    for (auto [leftUp, rightDown] :
         {std::pair{Vec3(3, 6, 0), Vec3(-3, -6, 0)}, std::pair{Vec3(0, 0, 0), Vec3(0, -1, 0)},
          std::pair{Vec3(-3, -6, 0), Vec3(3, 6, 0)}, std::pair{Vec3(-1, 2, 0), Vec3(1, 2, 0)}}) {
        log.Clear();
        StickyStarsBeh* shower = NewShower(leftUp, rightDown, false);
        // Exactly one message for each failed call; the log is cleared before every case so the
        // counts do not add up.
        EXPECT_EQ(log.InfoCount("Wrong set of positions for sticky stars."), 1);
        EXPECT_TRUE(shower->stars.empty());
        host.RunFrames(10);
        EXPECT_EQ(shower->GetState(), StickyStarsState::NotActive);
        // The one live object is the shower itself.
        EXPECT_EQ(scene().LiveObjectCount(), 1u);
        scene().Destroy(shower->gameObject()->ref());
    }
}

TEST_F(StickyStarsTest, ABigStarGrowsSpinningBouncesAndSettlesOnItsEndScale) {
    host.SetFrameTime(0.01f);
    // One growth time and what must come of it. The time passed in is not always the time spent
    // growing: 0.4 s gives 0.3 s of growth, while 0.1 s is used in full.
    struct Case {
        float time;
        float growing;  // seconds of growth before the 0.2 s bounce
        float firstScale;
    };
    // Without a growth time the star starts right on its end scale and bounces.
    for (const Case& c : {Case{0.4f, 0.3f, 0.02f}, Case{0.1f, 0.1f, 0.02f}, Case{0.0f, 0.0f, 0.6f}}) {
        SCOPED_TRACE(c.time);
        ObjectRef ref = bigStarBase->Instantiate(scene());
        BigStarBeh* star = Star(ref);
        GameObject* go = scene().Get(ref);
        star->Create({1, 2, 0}, 0.02f, 0.6f, c.time);
        EXPECT_EQ(go->Position(), Vec3(1, 2, 0));
        EXPECT_FLOAT_EQ(go->LocalScale().x, c.firstScale);
        const float turn = go->Rotation();
        EXPECT_EQ(turn, std::round(turn));
        EXPECT_LE(std::fabs(turn), 179.0f);
        // The first turn is a whole number of degrees leaning the way the star will spin, so it
        // turns further from upright and never back through it. Zero has no sign and is let
        // through.
        EXPECT_TRUE(turn == 0.0f || (turn > 0) == (star->rotateDir > 0));

        float maxScale = 0.0f, prevScale = go->LocalScale().x, prevTurn = turn;
        int frames = 0;
        // The limit of 100 frames, 1 s, keeps a star that never settles from hanging the test; the
        // longest case needs just over half of that.
        while (star->GetState() != BigStarState::Scaled && frames < 100) {
            // Read before the frame runs. Only a frame that both starts and ends in Scaling must
            // turn the star by the full step, 120 degrees a second or 1.2 degrees per frame; the
            // frame that leaves the state must not turn it at all.
            const bool growing = star->GetState() == BigStarState::Scaling;
            host.RunFrame();
            ++frames;
            const float scale = go->LocalScale().x;
            if (growing && star->GetState() == BigStarState::Scaling) {
                EXPECT_GE(scale, prevScale);
                EXPECT_NEAR(go->Rotation() - prevTurn, star->rotateDir * 120.0f * 0.01f, 1e-3f);
            } else {
                EXPECT_FLOAT_EQ(go->Rotation(), prevTurn) << "spins only while growing";
            }
            maxScale = std::max(maxScale, scale);
            prevScale = scale;
            prevTurn = go->Rotation();
        }
        // Each of the three timed states ends in the frame after its time is up.
        EXPECT_GE(frames * 0.01f, c.growing + 0.2f - 1e-4f);
        // Three state changes may each come a frame late, 0.03 s in all, plus a little for
        // rounding. The slowest case thus takes from 0.5 to 0.535 s.
        EXPECT_LE(frames * 0.01f, c.growing + 0.2f + 0.035f);
        // The bounce peaks a tenth over the end scale, at 0.66. A frame need not hit the peak
        // itself, so the highest scale seen may be slightly lower.
        EXPECT_GE(maxScale, 0.65f);
        EXPECT_LE(maxScale, 0.66f + 1e-5f);
        EXPECT_FLOAT_EQ(go->LocalScale().x, 0.6f);
        host.RunFrames(20);
        EXPECT_EQ(star->GetState(), BigStarState::Scaled);
        EXPECT_FLOAT_EQ(go->LocalScale().x, 0.6f);
        scene().Destroy(ref);
    }
}

TEST_F(StickyStarsTest, FallIsTakenWhileGrowingOrGrownAndIgnoredOnceFallingOrResting) {
    host.SetFrameTime(0.01f);
    // Where in its life the star is told to fall. Growing takes 0.3 s and the bounce 0.1 s up and
    // 0.1 s back, so 5, 35, 45 and 80 frames of 0.01 s land well inside the four states, clear of
    // their edges.
    struct Case {
        int frames;
        BigStarState before;
    };
    for (const Case& c : {Case{5, BigStarState::Scaling}, Case{35, BigStarState::ExtraScaling},
                          Case{45, BigStarState::BackScaling}, Case{80, BigStarState::Scaled}}) {
        SCOPED_TRACE(c.frames);
        ObjectRef ref = bigStarBase->Instantiate(scene());
        BigStarBeh* star = Star(ref);
        GameObject* go = scene().Get(ref);
        star->Create({0, 3, 0}, 0.02f, 0.6f, 0.4f);
        host.RunFrames(c.frames);
        ASSERT_EQ(star->GetState(), c.before);

        star->Fall();
        // Fall takes effect within the call, without waiting for a frame.
        EXPECT_EQ(star->GetState(), BigStarState::Falling);
        // Falling cuts growth short: a star caught half grown keeps that size and turn on its way
        // down.
        const Vec3 scale = go->LocalScale();
        const float turn = go->Rotation();
        host.RunFrames(10);
        // 10 frames at 10 units a second cover 1 unit, from y 3 to 2.
        EXPECT_NEAR(go->Position().y, 2.0f, 1e-4f);
        EXPECT_EQ(go->LocalScale(), scale);
        EXPECT_FLOAT_EQ(go->Rotation(), turn);
        star->Fall();  // already falling: it goes on from where it is
        host.RunFrame();
        // One more even step of 0.1. A second Fall that restarted the star would put it elsewhere.
        EXPECT_NEAR(go->Position().y, 1.9f, 1e-4f);

        ASSERT_TRUE(host.RunUntil([&] { return star->GetState() != BigStarState::Falling; }, 200));
        EXPECT_EQ(star->GetState(), BigStarState::NotActive);
        const Vec3 rest = go->Position();
        EXPECT_LE(rest.y, -10.0f);
        // The star stops in the first frame at or under -10, so it lies at most one step of 0.1
        // lower, with 0.01 for rounding.
        EXPECT_GT(rest.y, -10.11f);
        star->Fall();
        host.RunFrames(10);
        EXPECT_EQ(star->GetState(), BigStarState::NotActive);
        // Compared exactly: a star at rest must not move at all when told to fall again.
        EXPECT_EQ(go->Position(), rest);
        scene().Destroy(ref);
    }
}

}  // namespace
}  // namespace inlay
