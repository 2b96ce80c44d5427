// Sprite buttons (picture and caption per type, clicks, the beat) and
// sliders (track mapping, clamping, dragging through pointer events).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "TestScene.h"
#include "pack/PackNames.h"
#include "platform/Audio.h"
#include "platform/DrawList.h"
#include "platform/Engine.h"
#include "ui/ButtonBeh.h"
#include "ui/SliderBeh.h"
#include "ui/SoundMngrBeh.h"
#include "ui/Text2DBeh.h"
#include "ui/TextManager.h"

namespace inlay {
namespace {

constexpr float kEps = 1e-4f;

// At 100 pixels to a world unit, a 400 pixel wide sprite is 4 units wide. The texture gets a size
// but no pixels; tests tell sprites apart by name.
SpritePtr MakeSprite(const std::string& name, float widthPx, float heightPx, Vec2 pivot = {0.5f, 0.5f}) {
    auto texture = std::make_shared<Texture>(static_cast<int>(widthPx), static_cast<int>(heightPx));
    return Sprite::Create(texture, Rect{0, 0, widthPx, heightPx}, pivot, 100.0f, name);
}

// Tests compare clips by pointer, so the samples merely have to be there.
AudioClipPtr Clip(const std::string& name) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = name;
    clip->samples.assign(4410, 0.1f);
    return clip;
}

// A text template whose glyph pictures are named after their characters.
PrefabRef SpelledTextBase() {
    std::vector<SpritePtr> glyphs;
    // Characters 33 to 126 are the printable ASCII ones without the space, in order, so '!' is at
    // index 0 and 'A' at 32. Letters outside this range have no picture.
    for (int c = 33; c <= 126; ++c)
        glyphs.push_back(MakeSprite(std::string(1, static_cast<char>(c)), 30, 40));
    PrefabRef glyph = MakePrefab("Glyph", [](GameObject& go) { go.renderer.emplace(); });
    // The pictures and the glyph are captured by value because the prefab is used after this
    // function has returned.
    return MakePrefab("Text", [glyphs, glyph](GameObject& go) {
        auto* t = go.AddComponent<Text2DBeh>();
        t->textSprites = glyphs;
        t->digitBase = glyph;
    });
}

class ButtonTest : public testing::SceneTest {
  protected:
    // Buttons reach their caption texts and click sounds through `GameConfig`, so both managers
    // are made anew for every test; a language set by one test does not carry over to the next.
    ButtonTest() {
        GameConfig::textMng = std::make_shared<TextManager>();
        for (int i = 0; i < packnames::kButtonCount; ++i)
            pictures.push_back(MakeSprite("btn" + std::to_string(i), 100, 100));
        std::vector<SpritePtr> glyphs;
        for (int c = 33; c <= 126; ++c)
            glyphs.push_back(MakeSprite(std::string(1, static_cast<char>(c)), 30, 40));
        PrefabRef glyph = MakePrefab("Glyph", [](GameObject& go) { go.renderer.emplace(); });
        textBase = MakePrefab("Text", [glyphs, glyph](GameObject& go) {
            auto* t = go.AddComponent<Text2DBeh>();
            t->textSprites = glyphs;
            t->digitBase = glyph;
        });

        // This is the one scene object that exists before a test makes a button, and the live
        // object counts in the tests include it.
        ObjectRef soundRef = scene().CreateObject("Sound");
        sound = scene().Get(soundRef)->AddComponent<SoundMngrBeh>();
        sound->srcMusic = engine().audio.CreateSource("music");
        sound->srcEffects = engine().audio.CreateSource("effects");
        sound->srcCombos = engine().audio.CreateSource("combos");
        sound->sndButtonClick = Clip("click");
        sound->sndPlayStart = Clip("start");
        GameConfig::soundMng = soundRef;
    }

    // Each call makes a new button and points `buttonRef` at it; earlier buttons stay alive but
    // `Picture` no longer looks at them. Pictures and text base are assigned before `Create`,
    // which uses them. The layer, order and scale set here are what tests later compare the
    // caption and the beat with.
    ButtonBeh* MakeButton(ButtonType type, Vec3 pos, PressButton callback,
                          size_t pictureCount = packnames::kButtonCount) {
        buttonRef = scene().CreateObject("Button");
        GameObject* go = scene().Get(buttonRef);
        go->renderer.emplace();
        go->renderer->SetLayer("InterLevel");
        go->renderer->order = 2;
        go->SetLocalScale(Vec3(0.9f, 0.9f, 1.0f));
        auto* b = go->AddComponent<ButtonBeh>();
        // `pictureCount` may be at most the size of `pictures`; a smaller one leaves the button
        // short of pictures on purpose.
        b->btnSprites.assign(pictures.begin(), pictures.begin() + static_cast<long>(pictureCount));
        b->text2Dbase = textBase;
        b->Create(type, pos, std::move(callback));
        return b;
    }

    std::string Picture() {
        const SpritePtr& s = scene().Get(buttonRef)->renderer->sprite;
        return s ? s->name : "none";
    }

    // The caption's glyphs spelled out (spaces are not drawn).
    std::string CaptionGlyphs(const ButtonBeh& b) {
        // "none" means that no caption object exists, which differs from a caption whose glyphs
        // are all missing: that one gives an empty string.
        auto* t = scene().Get<Text2DBeh>(b.textObj);
        if (!t) return "none";
        std::string out;
        for (ObjectRef g : t->text) out += scene().Get(g)->renderer->sprite->name;
        return out;
    }

    std::vector<SpritePtr> pictures;
    PrefabRef textBase = SpelledTextBase();
    SoundMngrBeh* sound = nullptr;
    ObjectRef buttonRef;
};

struct PictureCase {
    int type;
    bool switchOn;  // sound, music or vibration
    const char* picture;
    const char* caption;  // glyphs of the caption, "none" without one
};

// GoogleTest finds this by argument-dependent lookup and prints it for a failing case; without it
// the struct would show as raw bytes.
void PrintTo(const PictureCase& c, std::ostream* os) {
    *os << "type " << c.type << (c.switchOn ? " on" : " off");
}

class ButtonPictureTest : public ButtonTest, public ::testing::WithParamInterface<PictureCase> {};

TEST_P(ButtonPictureTest, ShowsThePictureAndCaptionOfItsType) {
    const PictureCase& c = GetParam();
    // All three switches are set together, since a button has at most one of them. The table lists
    // both states for types 5, 6 and 30, whose pictures differ between on and off.
    GameConfig::enableSound = GameConfig::enableMusic = GameConfig::enableVibration = c.switchOn;
    ButtonBeh* b = MakeButton(static_cast<ButtonType>(c.type), Vec3(1, 2, 0), nullptr);
    EXPECT_EQ(Picture(), c.picture);
    EXPECT_EQ(CaptionGlyphs(*b), c.caption);
    // A picture index out of range or a caption letter without a glyph would each leave a message,
    // so an empty log rules out both.
    EXPECT_TRUE(log.All().empty());
}

// Type and picture numbers are not the same, and several types share a picture: 17, 23 and 35 all
// show `btn3`. Captions stand here without their spaces, so "SAVE 1" reads `SAVE1`.
INSTANTIATE_TEST_SUITE_P(
    Types, ButtonPictureTest,
    ::testing::Values(PictureCase{0, true, "btn0", "CAMPAIGN"}, PictureCase{1, true, "btn1", "LEVELS"},
                      PictureCase{2, true, "btn2", "SETTINGS"}, PictureCase{3, true, "btn21", "none"},
                      PictureCase{4, true, "btn21", "none"}, PictureCase{5, true, "btn4", "SOUNDFX"},
                      PictureCase{5, false, "btn5", "SOUNDFX"}, PictureCase{6, true, "btn6", "MUSIC"},
                      PictureCase{6, false, "btn7", "MUSIC"}, PictureCase{7, true, "btn8", "2PLAYERS"},
                      PictureCase{8, true, "btn9", "SAVE1"}, PictureCase{10, true, "btn11", "SAVE3"},
                      PictureCase{11, true, "btn12", "HELP"}, PictureCase{12, true, "btn21", "none"},
                      PictureCase{13, true, "btn13", "none"}, PictureCase{16, true, "btn14", "none"},
                      PictureCase{17, true, "btn3", "none"}, PictureCase{22, true, "btn15", "none"},
                      PictureCase{23, true, "btn3", "none"}, PictureCase{24, true, "btn16", "none"},
                      PictureCase{25, true, "btn17", "none"}, PictureCase{26, true, "btn0", "none"},
                      PictureCase{27, true, "btn19", "RESUME"}, PictureCase{28, true, "btn20", "none"},
                      PictureCase{29, true, "btn21", "MENU"}, PictureCase{30, true, "btn22", "VIBRATION"},
                      PictureCase{30, false, "btn23", "VIBRATION"}, PictureCase{31, true, "btn24", "RESTART"},
                      PictureCase{32, true, "btn24", "RETRY"}, PictureCase{33, true, "btn25", "NEXT"},
                      PictureCase{34, true, "btn21", "none"}, PictureCase{35, true, "btn3", "none"},
                      PictureCase{36, true, "btn0", "none"}, PictureCase{37, true, "btn0", "none"}),
    [](const ::testing::TestParamInfo<PictureCase>& info) {
        // Test names must be unique and hold no spaces or punctuation. The type alone would clash
        // for the switch buttons, which are listed twice, so the state is added.
        return "Type" + std::to_string(info.param.type) + (info.param.switchOn ? "On" : "Off");
    });

TEST_F(ButtonTest, CaptionIsCentredBelowTheButtonAndGoesWithIt) {
    GameConfig::textMng->lang = GameLanguage::Russian;
    ButtonBeh* b = MakeButton(ButtonType::Slot2, Vec3(1, 2, 0), nullptr);
    EXPECT_EQ(scene().Get(buttonRef)->Position(), Vec3(1.0f, 2.0f, -0.1f));
    auto* caption = scene().Get<Text2DBeh>(b->textObj);
    ASSERT_NE(caption, nullptr);
    // "ИГРА 2": no Cyrillic glyphs on this template, so only "2" is drawn.
    EXPECT_EQ(CaptionGlyphs(*b), "2");
    GameConfig::textMng->lang = GameLanguage::English;
    // A second `Create` on the same button has to replace the caption, not add one. The caption
    // pointer is therefore looked up again, as the old object may be gone.
    b->Create(ButtonType::Slot2, Vec3(1, 2, 0), nullptr);
    caption = scene().Get<Text2DBeh>(b->textObj);
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(CaptionGlyphs(*b), "SAVE2");

    const float width = caption->GetTextWidth("SAVE 2", ButtonBeh::defaultScale);
    // Centring puts the start of the text half its width left of the button's x of 1. The height
    // is 0.75 below the button's 2, so 1.25.
    EXPECT_NEAR(caption->startPos.x, 1.0f - width * 0.5f, kEps);
    EXPECT_NEAR(caption->startPos.y, 2.0f - 0.75f, kEps);
    GameObject* first = scene().Get(caption->text.front());
    EXPECT_NEAR(first->LossyScale().x, ButtonBeh::defaultScale, kEps);
    EXPECT_EQ(first->renderer->color, Color::White());
    EXPECT_EQ(first->renderer->layer, SortingLayer::InterLevel);
    EXPECT_GT(first->renderer->order, 2);
    // With no parent the caption is free of the button's 0.9 scale, but it is not destroyed as a
    // child either, so the button itself has to take it down, as the checks below require.
    EXPECT_TRUE(scene().Get(b->textObj)->Parent().IsNull());
    EXPECT_EQ(log.All().size(), 4u);  // the Cyrillic letters of the first caption

    const ObjectRef captionRef = b->textObj;
    scene().Destroy(buttonRef);
    EXPECT_FALSE(scene().IsAlive(captionRef));
    // Counting live objects also catches glyphs left over from the first, replaced caption, to
    // which no reference is held here.
    EXPECT_EQ(scene().LiveObjectCount(), 1u);  // the sound manager
}

// A button spawned onto a screen's layer and order takes its caption along, just above it, so
// that whatever the button shows over (a plate) leaves its caption readable too.
TEST_F(ButtonTest, ASpawnedButtonsCaptionDrawsJustAboveItOnItsLayer) {
    // A lambda cannot capture members by value, so copies are made first; the prefab then does not
    // depend on the fixture.
    const std::vector<SpritePtr> sprites = pictures;
    const PrefabRef text = textBase;
    const PrefabRef base = MakePrefab("Button", [sprites, text](GameObject& go) {
        go.renderer.emplace();
        auto* b = go.AddComponent<ButtonBeh>();
        b->btnSprites = sprites;
        b->text2Dbase = text;
    });
    const ObjectRef ref =
        ButtonBeh::Spawn(base, scene(), ButtonType::Menu, Vec3(0, 0, 0), nullptr, "InterLevel", 1012);
    auto* caption = scene().Get<Text2DBeh>(scene().Get<ButtonBeh>(ref)->textObj);
    ASSERT_NE(caption, nullptr);
    ASSERT_FALSE(caption->GetGlyphs().empty());
    for (ObjectRef glyph : caption->GetGlyphs()) {
        EXPECT_EQ(scene().Get(glyph)->renderer->layer, SortingLayer::InterLevel);
        // The button is at order 1012, and the glyphs must be at exactly one more. A fixed caption
        // order would end up beneath a button raised this high.
        EXPECT_EQ(scene().Get(glyph)->renderer->order, 1013);
    }
}

// The light over a hovered button is a white copy of its picture, as
// transparent where the picture is: drawn over the button, under its caption.
// A button that does nothing never lights.
TEST_F(ButtonTest, TheHoveredButtonLightsInItsOwnShapeBetweenItAndItsCaption) {
    // A picture opaque in its left half only.
    std::vector<Color32> half(100 * 100, Color32(40, 120, 40, 0));
    // Both halves have the same colour and differ in alpha alone, so the light can take its shape
    // from nothing else. The right half keeps alpha 0.
    for (int y = 0; y < 100; ++y) {
        for (int x = 0; x < 50; ++x) half[static_cast<size_t>(y * 100 + x)].a = 255;
    }
    auto texture = std::make_shared<Texture>(100, 100, half);
    // The picture is swapped before any button is made, because `MakeButton` copies the list into
    // the button.
    pictures[static_cast<size_t>(ButtonBeh::PictureIndex(ButtonType::Settings))] =
        Sprite::Create(texture, Rect{0, 0, 100, 100}, {0.5f, 0.5f}, 100.0f, "half");
    // Looked up afresh on each call, since the light comes and goes with the hover; null means the
    // button is not lit.
    auto light = [&](ObjectRef button) -> GameObject* {
        for (ObjectRef child : scene().Get(button)->Children()) {
            if (scene().Get(child)->name == "HoverLight") return scene().Get(child);
        }
        return nullptr;
    };
    // `MakeButton` leaves out the tag and the collider, so both are added here. The reference is
    // returned because the next button overwrites `buttonRef`.
    auto makeHoverable = [&](ButtonType type, Vec3 pos, PressButton press) {
        MakeButton(type, pos, std::move(press));
        GameObject* go = scene().Get(buttonRef);
        go->tag = "Button";
        go->collider.emplace();
        go->collider->size = {1.0f, 1.0f};
        return buttonRef;
    };
    const ObjectRef pressable = makeHoverable(ButtonType::Settings, Vec3(-1.5f, 0, 0), [](ButtonType) {});
    // Same type and picture as the other button, but without a callback, so the callback is what
    // decides whether it lights.
    const ObjectRef inert = makeHoverable(ButtonType::Settings, Vec3(1.5f, 0, 0), nullptr);

    engine().input.QueueHover(ScreenPos({1.5f, 0, 0}));
    host.RunFrame();
    EXPECT_EQ(light(inert), nullptr);
    engine().input.QueueHover(ScreenPos({-1.5f, 0, 0}));
    host.RunFrame();
    GameObject* lit = light(pressable);
    ASSERT_NE(lit, nullptr);
    const Texture& white = *lit->renderer->sprite->texture;
    // The picture is (40, 120, 40) at this point, yet the light is pure white: colour is replaced
    // and alpha kept. At x = 90 the picture is transparent and so is the light.
    EXPECT_EQ(white.GetPixel(10, 50), Color32(255, 255, 255, 255));
    EXPECT_EQ(white.GetPixel(90, 50).a, 0);
    EXPECT_LT(lit->renderer->color.a, 0.5f) << "a light highlight, not a white button";
    // Drawn after the button's picture and before its caption.
    const DrawList list = BuildDrawList(scene());
    // Gives the position of the first draw item with this texture, or -1 if there is none; a
    // higher position is drawn later and lies on top.
    auto at = [&](const TexturePtr& t) {
        for (size_t i = 0; i < list.items.size(); ++i) {
            if (list.items[i].texture == t.get()) return static_cast<int>(i);
        }
        return -1;
    };
    const auto* caption = scene().Get<Text2DBeh>(scene().Get<ButtonBeh>(pressable)->textObj);
    ASSERT_TRUE(caption && !caption->GetGlyphs().empty());
    EXPECT_LT(at(texture), at(lit->renderer->sprite->texture));
    EXPECT_LT(at(lit->renderer->sprite->texture),
              at(scene().Get(caption->GetGlyphs()[0])->renderer->sprite->texture));

    // With the pointer gone the light has to be removed, not just made invisible: the lookup must
    // find no child.
    engine().input.QueueHoverEnd();
    host.RunFrame();
    EXPECT_EQ(light(pressable), nullptr);
}

TEST_F(ButtonTest, PictureOutOfRangeLeavesTheButtonBareButWorking) {
    std::vector<ButtonType> pressed;
    // With 12 pictures the valid indices are 0 to 11, and the one for Play lies beyond them.
    ButtonBeh* b = MakeButton(
        ButtonType::Play, Vec3(0, 1, 0), [&](ButtonType t) { pressed.push_back(t); }, 12);
    // The error costs the button its picture and caption and nothing else: position, beat and
    // callback are still set, so it can be pressed.
    EXPECT_EQ(log.ErrorCount("Index of button sprite is out of range."), 1);
    EXPECT_EQ(Picture(), "none");
    EXPECT_TRUE(b->textObj.IsNull());
    EXPECT_EQ(scene().Get(buttonRef)->Position(), Vec3(0.0f, 1.0f, -0.1f));
    EXPECT_TRUE(b->beat);
    b->Click();
    EXPECT_EQ(pressed, std::vector<ButtonType>{ButtonType::Play});

    MakeButton(ButtonType::Help, Vec3(), nullptr, 12);  // picture 12 of 0..11
    EXPECT_EQ(log.ErrorCount("Index of button sprite is out of range."), 2);
    // The three are the sound manager and the two buttons.
    EXPECT_EQ(scene().LiveObjectCount(), 3u);  // no caption was made
}

TEST_F(ButtonTest, ClickPlaysTheClickThenReportsTheType) {
    std::vector<ButtonType> pressed;
    ButtonBeh* b = MakeButton(ButtonType::Campaign, Vec3(), [&](ButtonType t) {
        // Checking inside the callback proves the order; after `Click` returns, the count would be
        // 1 either way.
        EXPECT_EQ(sound->srcEffects->oneShotCount, 1);  // the click comes first
        pressed.push_back(t);
    });
    b->Click();
    EXPECT_EQ(pressed, std::vector<ButtonType>{ButtonType::Campaign});
    EXPECT_EQ(sound->srcEffects->lastOneShot, sound->sndButtonClick);

    // Without a callback there is neither a report nor a sound, so the count stays at the 1 left
    // by the first button.
    ButtonBeh* silent = MakeButton(ButtonType::Levels, Vec3(), nullptr);
    silent->Click();
    EXPECT_EQ(sound->srcEffects->oneShotCount, 1);
}

// The click sounds under the switch as it was; the picture shows it as it is.
TEST_F(ButtonTest, SwitchButtonsShowTheStateTheirCallbackLeaves) {
    // First click: sound is off, so no click is heard; the callback turns it on and plays the test
    // sound, and the count is 1. Second click: sound is on, so the click plays and the count is 2;
    // the callback then turns it off. The picture has to be chosen after the callback, or it would
    // lag one click behind.
    GameConfig::enableSound = false;
    ButtonBeh* b = MakeButton(ButtonType::Sounds, Vec3(), [&](ButtonType) { sound->SwitchSounds(); });
    EXPECT_EQ(Picture(), "btn5");
    b->Click();
    EXPECT_EQ(Picture(), "btn4");
    EXPECT_EQ(sound->srcEffects->oneShotCount, 1);
    EXPECT_EQ(sound->srcEffects->lastOneShot, sound->sndPlayStart);  // no click, only the test sound
    b->Click();
    EXPECT_EQ(Picture(), "btn5");
    EXPECT_EQ(sound->srcEffects->oneShotCount, 2);
    EXPECT_EQ(sound->srcEffects->lastOneShot, sound->sndButtonClick);

    GameConfig::enableMusic = true;
    // This callback writes the flag directly and tells nobody, so the button has to read the flag
    // again after the call.
    ButtonBeh* music =
        MakeButton(ButtonType::Music, Vec3(), [](ButtonType) { GameConfig::enableMusic = false; });
    EXPECT_EQ(Picture(), "btn6");
    music->Click();
    EXPECT_EQ(Picture(), "btn7");
}

TEST_F(ButtonTest, CallbackMayCloseTheButtonsScreen) {
    // A music button picks its picture again after the callback, so `Click` must cope with the
    // callback having destroyed the very button it runs on.
    ButtonBeh* b = MakeButton(ButtonType::Music, Vec3(), [&](ButtonType) { scene().Destroy(buttonRef); });
    b->Click();
    EXPECT_FALSE(scene().IsAlive(buttonRef));
}

TEST_F(ButtonTest, PlayButtonBeatsBetweenItsTwoScales) {
    MakeButton(ButtonType::Play, Vec3(), nullptr);
    host.SetFrameTime(0.1f);
    // The scale starts at 0.6, not at the 0.9 from `MakeButton`, and moves 0.018 in each frame of
    // 0.1 s. It is cut off at the ends: 0.654 + 0.018 would be 0.672 but stops at 0.66, and 0.606
    // - 0.018 would be 0.588 but stops at 0.6. Depth is left at 1.
    const float expected[] = {0.618f, 0.636f, 0.654f, 0.66f, 0.642f, 0.624f, 0.606f, 0.6f, 0.618f};
    for (float scale : expected) {
        host.RunFrame();
        const Vec3 s = scene().Get(buttonRef)->LocalScale();
        EXPECT_NEAR(s.x, scale, kEps);
        EXPECT_NEAR(s.y, scale, kEps);
        EXPECT_EQ(s.z, 1.0f);
    }

    // A button of another type keeps the 0.9 it was given. `buttonRef` now names this one, while
    // the Play button goes on beating beside it.
    MakeButton(ButtonType::Pause, Vec3(), nullptr);
    host.RunFrames(3);
    EXPECT_EQ(scene().Get(buttonRef)->LocalScale(), Vec3(0.9f, 0.9f, 1.0f));
}

// A track 4 world units wide centred at x = 1 (so from -1 to 3), with a
// collider reaching 0.5 beyond each end, its filled groove and its level.
class SliderTest : public testing::SceneTest {
  protected:
    SliderTest() {
        // The knob prefab has a renderer but no sprite, so a null sprite is this knob's own
        // picture when a slider turns live again.
        knobBase = MakePrefab("Knob", [](GameObject& go) { go.renderer.emplace(); });
        fillBase = MakePrefab("Fill", [](GameObject& go) { go.renderer.emplace(); });
        AddTapScreen();  // the settings screen
    }

    // The track's 400 pixels make 4 units before scaling. All prefabs and the inert look are
    // assigned before `Create`. Values passed to the callback collect in `reported`, across all
    // sliders of a test.
    SliderBeh* MakeSlider(Vec3 pos, float value, Vec2 pivot = {0.5f, 0.5f}, float scale = 1.0f) {
        sliderRef = scene().CreateObject("Slider");
        GameObject* go = scene().Get(sliderRef);
        go->renderer.emplace();
        go->renderer->sprite = MakeSprite("track", 400, 20, pivot);
        go->collider.emplace();
        go->collider->size = {5.0f, 1.0f};
        go->tag = "Button";
        // The collider is centred on the object while the track hangs from its pivot, so the
        // offset moves it to the track's middle: a pivot of 0 at the left end gives 2 units to the
        // right, one of 0.5 gives none.
        go->collider->offset = {(0.5f - pivot.x) * 4.0f, 0.0f};
        go->SetLocalScale(Vec3(scale, scale, 1.0f));
        auto* s = go->AddComponent<SliderBeh>();
        s->sliderButtonBase = knobBase;
        s->fillBase = fillBase;
        s->textBase = textBase;
        s->inertKnobSprite = inertKnob;
        s->inertLabel = "OFF";
        s->Create(pos, value, [this](float v) { reported.push_back(v); });
        return s;
    }

    Vec3 Knob(const SliderBeh& s) { return scene().Get(s.sliderButton)->Position(); }
    Vec2 Px(float x, float y) { return ScreenPos(Vec3(x, y, 0)); }
    // The level under the track, its glyphs spelled out, and their colour.
    std::string Level(const SliderBeh& s) {
        auto* t = scene().Get<Text2DBeh>(s.GetLevelText());
        std::string out;
        for (ObjectRef g : t ? t->text : std::vector<ObjectRef>{})
            out += scene().Get(g)->renderer->sprite->name;
        return out;
    }
    // Takes the first glyph's colour for the whole text, so the level must have at least one
    // glyph.
    Color LevelColor(const SliderBeh& s) {
        return scene().Get(scene().Get<Text2DBeh>(s.GetLevelText())->text.front())->renderer->color;
    }

    PrefabRef knobBase, fillBase, textBase = SpelledTextBase();
    SpritePtr inertKnob = MakeSprite("inert knob", 60, 60);
    ObjectRef sliderRef;
    std::vector<float> reported;
};

// The knob stands at -1 + 4 * value, so 0.25 puts it at x = 0. A value outside 0 to 1 becomes 1 on
// either side, even -0.1, and leaves one message. Creating a slider reports nothing to the
// callback.
TEST_F(SliderTest, CreatePlacesTheKnobAlongTheTrack) {
    struct Case {
        float value;
        float expectedValue;
        float knobX;
        bool message;
    };
    for (const Case& c :
         {Case{0.25f, 0.25f, 0.0f, false}, Case{0.0f, 0.0f, -1.0f, false}, Case{1.0f, 1.0f, 3.0f, false},
          Case{1.5f, 1.0f, 3.0f, true}, Case{-0.1f, 1.0f, 3.0f, true}}) {
        // The messages add up over the cases, so the log is emptied to count those of this slider
        // alone.
        log.Clear();
        SliderBeh* s = MakeSlider(Vec3(1.0f, -2.0f, 0.0f), c.value);
        EXPECT_FLOAT_EQ(s->slideSize, 4.0f);
        EXPECT_FLOAT_EQ(s->GetValue(), c.expectedValue) << c.value;
        EXPECT_NEAR(Knob(*s).x, c.knobX, kEps) << c.value;
        EXPECT_NEAR(Knob(*s).y, -2.0f, kEps);
        EXPECT_EQ(log.InfoCount("Value for slider is not in 0-1 diapason."), c.message ? 1 : 0) << c.value;
        EXPECT_TRUE(reported.empty());
    }
}

TEST_F(SliderTest, TrackBoundsFollowPivotAndScale) {
    // Pivot at the left end, doubled: the track runs from 1 to 9.
    SliderBeh* s = MakeSlider(Vec3(1.0f, 0.0f, 0.0f), 0.5f, {0.0f, 0.5f}, 2.0f);
    // 4 units doubled are 8, and with the pivot at the left end the track starts at the slider's
    // own x of 1. Half the way along is 1 + 4 = 5.
    EXPECT_FLOAT_EQ(s->slideSize, 8.0f);
    EXPECT_FLOAT_EQ(s->TrackMinX(), 1.0f);
    EXPECT_FLOAT_EQ(s->TrackMaxX(), 9.0f);
    EXPECT_NEAR(Knob(*s).x, 5.0f, kEps);
}

// A real mouse through the engine and the tap path: pressed on the track, the
// knob follows the held pointer wherever it goes, in hundredths and no further
// than the track's ends, so that a finger running past an end leaves exactly 0
// or 100; released, it stays.
TEST_F(SliderTest, DragFollowsTheHeldPointerUpToTheTracksEndsInHundredths) {
    SliderBeh* s = MakeSlider(Vec3(1.0f, 0.0f, 0.0f), 0.25f);
    Input& input = engine().input;

    // The press alone moves the knob, before any drag: x = 1 is 2 units along a track of 4, so
    // 0.5.
    input.QueueMouseDown(Px(1.0f, 0.0f));
    host.RunFrame();
    EXPECT_TRUE(s->mouseButtonDown);
    EXPECT_NEAR(s->GetValue(), 0.5f, kEps);
    EXPECT_NEAR(Knob(*s).x, 1.0f, kEps);
    EXPECT_EQ(reported, std::vector<float>{0.5f});

    struct Step {
        Vec2 pointer;
        float value;
    };
    // At -0.507 the pointer is 0.493 along, which is 0.12325 of the track and becomes 0.12; the
    // knob then stands at -0.52, on the rounded value rather than under the pointer.
    for (const Step& step : {Step{{3.4f, 0.2f}, 1.0f},      // on the collider beyond the end
                             Step{{6.0f, 3.0f}, 1.0f},      // far off the track
                             Step{{-0.507f, 0.0f}, 0.12f},  // 0.12325 along: a whole hundredth
                             Step{{-1.02f, 2.5f}, 0.0f},    // just past the left end, off the track
                             Step{{-4.0f, -1.0f}, 0.0f}}) {
        input.QueueMouseMove(Px(step.pointer.x, step.pointer.y));
        host.RunFrame();
        EXPECT_FLOAT_EQ(s->GetValue(), step.value) << step.pointer.x;
        EXPECT_NEAR(Knob(*s).x, -1.0f + 4.0f * step.value, kEps) << step.pointer.x;
    }
    // Six pointer positions give four reports, because the second step repeats 1 and the last
    // repeats 0, and an unchanged value is not reported.
    EXPECT_EQ(reported, (std::vector<float>{0.5f, 1.0f, 0.12f, 0.0f})) << "each change once";

    // The release happens beyond the right end, yet the value stays 0: letting go ends the drag
    // without taking the pointer's position.
    input.QueueMouseUp(Px(5.0f, 3.0f));  // released elsewhere
    host.RunFrame();
    EXPECT_FALSE(s->mouseButtonDown);
    input.QueueMouseMove(Px(2.0f, 0.0f));
    host.RunFrame();
    EXPECT_FLOAT_EQ(s->GetValue(), 0.0f);
    EXPECT_EQ(reported.size(), 4u);
}

// The groove is filled from the track's left end to the knob, and the level
// stands under the track's right end in percent.
TEST_F(SliderTest, ShowsItsLevelAndFillsItsGrooveUpToTheKnob) {
    SliderBeh* s = MakeSlider(Vec3(1.0f, -2.0f, 0.0f), 0.53f);
    GameObject* fill = scene().Get(s->GetFill());
    ASSERT_TRUE(fill && fill->clipRect);
    EXPECT_EQ(fill->Position(), Vec3(1.0f, -2.0f, 0.0f)) << "laid over the track";
    // The clip rectangle is in world units: it starts at the track's left end and ends at the
    // knob, here -1 + 4 * 0.53 = 1.12. The fill object itself stays where the track is, and
    // changing the value moves just the rectangle's right edge.
    EXPECT_FLOAT_EQ(fill->clipRect->min.x, -1.0f);
    EXPECT_NEAR(fill->clipRect->max.x, Knob(*s).x, kEps);
    EXPECT_EQ(Level(*s), "53%");
    const Vec3 levelAt = scene().Get(s->GetLevelText())->Position();
    EXPECT_FLOAT_EQ(levelAt.x, 3.0f);
    EXPECT_FLOAT_EQ(levelAt.y, -2.0f + SliderBeh::levelShift);

    // World x = 0 is a quarter of the way from -1 to 3, so the level reads 25%.
    engine().input.QueueMouseDown(Px(0.0f, -2.0f));
    host.RunFrame();
    EXPECT_EQ(Level(*s), "25%");
    EXPECT_NEAR(fill->clipRect->max.x, 0.0f, kEps);
}

// An inert slider is grey, says so instead of its level, takes no tap and
// stops a drag under way; live again it shows and answers as before.
TEST_F(SliderTest, AnInertSliderIsGreyTakesNoTapAndStopsADrag) {
    SliderBeh* s = MakeSlider(Vec3(1.0f, 0.0f, 0.0f), 0.25f);
    Input& input = engine().input;
    input.QueueMouseDown(Px(1.0f, 0.0f));
    host.RunFrame();
    ASSERT_TRUE(s->mouseButtonDown);

    // The press has set 0.5 and the button is still held. The move queued next would give 0.75 if
    // the drag went on.
    s->SetInert(true);
    input.QueueMouseMove(Px(2.0f, 0.0f));
    host.RunFrame();
    EXPECT_FALSE(s->mouseButtonDown);
    EXPECT_FLOAT_EQ(s->GetValue(), 0.5f);
    EXPECT_EQ(Level(*s), "OFF");
    EXPECT_EQ(LevelColor(*s), SliderBeh::inertLevelColor);
    EXPECT_EQ(scene().Get(s->sliderButton)->renderer->sprite, inertKnob);
    EXPECT_EQ(scene().Get(s->GetFill())->renderer->color, SliderBeh::inertFillColor);
    // A full new press and drag on the inert slider, which must leave both the value and the
    // number of reports as they were.
    input.QueueMouseUp(Px(2.0f, 0.0f));
    input.QueueMouseDown(Px(2.0f, 0.0f));
    input.QueueMouseMove(Px(2.5f, 0.0f));
    host.RunFrames(2);
    EXPECT_FLOAT_EQ(s->GetValue(), 0.5f) << "a tap on an inert slider does nothing";
    EXPECT_EQ(reported.size(), 1u);
    // The pointer is released while the slider is still inert, so the press after it turns live is
    // a new one.
    input.QueueMouseUp(Px(2.5f, 0.0f));
    host.RunFrame();

    s->SetInert(false);
    // The value was kept all along, so the level returns as 50% without a new `Create`.
    EXPECT_EQ(Level(*s), "50%");
    EXPECT_EQ(LevelColor(*s), SliderBeh::levelColor);
    EXPECT_EQ(scene().Get(s->sliderButton)->renderer->sprite, nullptr) << "the knob's own picture again";
    EXPECT_EQ(scene().Get(s->GetFill())->renderer->color, SliderBeh::fillColor);
    input.QueueMouseDown(Px(2.0f, 0.0f));
    host.RunFrame();
    EXPECT_FLOAT_EQ(s->GetValue(), 0.75f);
}

TEST_F(SliderTest, APressThatBeganOffTheTrackDoesNotDrag) {
    SliderBeh* s = MakeSlider(Vec3(1.0f, 0.0f, 0.0f), 0.25f);
    // The press is 3 units above the track, whose collider reaches 0.5 up. Moving onto the track
    // with the button held must not start a drag; it takes a press on the collider.
    engine().input.QueueMouseDown(Px(1.0f, 3.0f));
    host.RunFrame();
    engine().input.QueueMouseMove(Px(2.0f, 0.0f));
    host.RunFrames(2);
    EXPECT_FALSE(s->mouseButtonDown);
    EXPECT_FLOAT_EQ(s->GetValue(), 0.25f);
    EXPECT_TRUE(reported.empty());
}

TEST_F(SliderTest, KnobFillAndLevelGoWithTheSlider) {
    SliderBeh* s = MakeSlider(Vec3(), 0.5f);
    // The references are copied out first, because `s` is no longer valid once its object is
    // destroyed. Knob, fill and level are separate objects, and a slider that forgot one would
    // leave it on the screen.
    const ObjectRef parts[] = {s->sliderButton, s->GetFill(), s->GetLevelText()};
    for (ObjectRef part : parts) ASSERT_TRUE(scene().IsAlive(part));
    scene().Destroy(sliderRef);
    for (ObjectRef part : parts) EXPECT_FALSE(scene().IsAlive(part));
}

}  // namespace
}  // namespace inlay
