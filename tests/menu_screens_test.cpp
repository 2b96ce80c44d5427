// The menu side of the game: the level-select screen and its boxes, the
// settings and help screens, and the main menu panel with its own input.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ReadableFont.h"
#include "StateKit.h"
#include "TestScene.h"
#include "content/GameScene.h"
#include "game/GameBeh.h"
#include "game/GameConfig.h"
#include "game/HelpPagesBeh.h"
#include "game/LevelBoxBeh.h"
#include "game/LevelsScrBeh.h"
#include "game/MenuPanelBeh.h"
#include "pack/PackNames.h"
#include "platform/Audio.h"
#include "platform/PhoneManners.h"
#include "platform/Preferences.h"
#include "platform/TouchSlots.h"
#include "platform/Trace.h"
#include "ui/ButtonBeh.h"
#include "ui/SliderBeh.h"
#include "ui/SoundMngrBeh.h"
#include "ui/SwitchBeh.h"
#include "ui/Text2DBeh.h"
#include "ui/TextManager.h"

namespace inlay {
namespace {

using testing::GameKit;

using testing::ReadableFont;

// Text read back from glyphs is compared without spaces, so expected strings go through here
// first. Only the space character is removed, and the argument is a copy, so the caller's string
// keeps its spaces.
std::string WithoutSpaces(std::string s) {
    s.erase(std::remove(s.begin(), s.end(), ' '), s.end());
    return s;
}

bool OnWidePlate(MenuControl control) {
    return control == MenuControl::Play || control == MenuControl::Endless || control == MenuControl::Daily;
}

// Where a sprite object is drawn (its parents unscaled).
struct Extent {
    float left, right, low, high;
};
// Only the object's own scale is applied, and its position is taken as the sprite's centre. A
// sprite one unit wide at x = 2 with scale 0.5 spans 1.75 to 2.25. Without a renderer or sprite
// the size is zero and the extent shrinks to a point.
Extent DrawnExtent(const GameObject& go) {
    const Vec2 size =
        go.renderer && go.renderer->sprite ? go.renderer->sprite->WorldSize() : Vec2(0.0f, 0.0f);
    const Vec3 p = go.Position();
    const Vec2 half(size.x * go.LocalScale().x / 2, size.y * go.LocalScale().y / 2);
    return {p.x - half.x, p.x + half.x, p.y - half.y, p.y + half.y};
}
// The smallest box around both extents. An empty optional marks the start of a union: starting
// from a zero extent instead would pull the result towards the origin.
Extent Joined(const std::optional<Extent>& a, Extent b) {
    if (!a) return b;
    return {std::min(a->left, b.left), std::max(a->right, b.right), std::min(a->low, b.low),
            std::max(a->high, b.high)};
}

SpritePtr WhiteSquare(float worldSize) {
    return Sprite::Create(std::make_shared<Texture>(1, 1), Rect{0, 0, 100.0f * worldSize, 100.0f * worldSize},
                          {0.5f, 0.5f}, 100.0f, "white");
}

// A level box as the scene has it: a tinted square with a collider; with
// `stars`, the pictures of the stars won and not won too.
PrefabRef MakeLevelBoxBase(PrefabRef textBase, bool stars = false) {
    SpritePtr square = WhiteSquare(0.9f);
    return MakePrefab("LevelBox", [square, textBase, stars](GameObject& go) {
        go.renderer.emplace();
        go.renderer->sprite = square;
        go.renderer->SetLayer("InterLevel");
        go.collider.emplace();
        go.collider->size = {0.9f, 0.9f};
        go.tag = "Button";
        auto* box = go.AddComponent<LevelBoxBeh>();
        box->textBase = textBase;
        box->tickSprite = square;
        box->lockSprite = square;
        box->glowSprite = square;
        if (stars) box->starSprite = box->starSlotSprite = square;
    });
}

// ---------------------------------------------------------------- level select

class LevelsScreenTest : public testing::SceneTest {
  protected:
    // The screen is created but left unbuilt: each test sets the open level first and then calls
    // Create, which reads it. No button prefab is given, unlike in the menu flow tests below, and
    // the objects counted later are just the title and the boxes.
    LevelsScreenTest() {
        GameConfig::textMng = std::make_shared<TextManager>();
        AddTapScreen();  // the controller, on the level-select screen
        screenRef = scene().CreateObject("LevelsScreen");
        screen = scene().Get(screenRef)->AddComponent<LevelsScrBeh>();
        screen->textBase = font.textBase;
        screen->levelBoxBase = MakeLevelBoxBase(font.textBase);
    }

    // The title is in the same list but has no LevelBoxBeh, so the lookup passes over it. Gives
    // null when no box has the level.
    LevelBoxBeh* Box(int level) {
        for (ObjectRef ref : screen->objects) {
            if (auto* box = scene().Get<LevelBoxBeh>(ref); box && box->GetLevel() == level) return box;
        }
        return nullptr;
    }

    ReadableFont font;
    ObjectRef screenRef;
    // Points into a component owned by the scene, so it must not be used once screenRef has been
    // destroyed.
    LevelsScrBeh* screen = nullptr;
};

// Every box shows its number; open ones are blue, locked ones grey with a dimmed number and a lock,
// the completed ones (below the open level) carry a tick, and the open level, the next to play, a
// halo under it. The tick and the lock share the box's top-right corner, clear of the number.
TEST_F(LevelsScreenTest, BoxesUpToTheOpenLevelAreBlueTheRestGreyAndLockedAndTheCompletedOnesTicked) {
    for (int openLevel : {1, 7, 40}) {
        SCOPED_TRACE(openLevel);
        GameConfig::openLevel = openLevel;
        screen->Create();
        EXPECT_EQ(screen->GetState(), LevelsScrState::Active);
        ASSERT_EQ(screen->objects.size(), 41u) << "the title and forty boxes";
        EXPECT_EQ(ReadableFont::Read(scene(), screen->objects[0]),
                  WithoutSpaces(GameConfig::textMng->GetText(TextID::SelectLevel)));
        EXPECT_EQ(scene().Get(screen->objects[0])->Position(), Vec3(0.0f, 4.6f, 0.0f));
        for (int level = 1; level <= 40; ++level) {
            SCOPED_TRACE(level);
            LevelBoxBeh* box = Box(level);
            ASSERT_NE(box, nullptr);
            GameObject* go = box->gameObject();
            // Five to a row, level 1 top left, one unit apart.
            EXPECT_EQ(go->Position(), Vec3(static_cast<float>((level - 1) % 5 - 2),
                                           3.5f - static_cast<float>((level - 1) / 5), 0.0f));
            bool open = level <= openLevel;
            EXPECT_EQ(go->renderer->color,
                      open ? LevelBoxBeh::openLevelColor : LevelBoxBeh::closedLevelColor);
            const bool completed = level < openLevel;
            const char* mark = completed ? "LevelTick" : open ? "LevelGlow" : "LevelLock";
            EXPECT_EQ(box->IsNext(), level == openLevel);
            ASSERT_EQ(box->objects.size(), 2u);
            EXPECT_EQ(ReadableFont::Read(scene(), box->objects[0]), std::to_string(level));
            for (ObjectRef part : box->objects)
                EXPECT_EQ(scene().Get(part)->Parent(), go->ref())
                    << "the number and its mark move with their box";
            const float numberAlpha =
                scene().Get(scene().Get(box->objects[0])->Children().front())->renderer->color.a;
            EXPECT_EQ(numberAlpha, open ? 1.0f : LevelBoxBeh::lockedTextColor.a);
            GameObject* markGo = scene().Get(box->objects[1]);
            EXPECT_EQ(markGo->name, mark);
            if (box->IsNext()) {
                EXPECT_EQ(markGo->Position(), go->Position());
                EXPECT_LT(markGo->renderer->order, go->renderer->order) << "the halo under the box";
            } else {
                EXPECT_EQ(markGo->Position(), go->Position() + LevelBoxBeh::markOffset);
                EXPECT_GT(markGo->renderer->order, go->renderer->order) << "drawn over the box";
            }
        }
    }
    EXPECT_EQ(LevelBoxBeh::openLevelColor, Color(83 / 255.0f, 188 / 255.0f, 1.0f, 1.0f));
    EXPECT_EQ(LevelBoxBeh::closedLevelColor, Color(130 / 255.0f, 130 / 255.0f, 130 / 255.0f, 1.0f));
}

// A completed box carries its stars under its number, the won ones first and
// the rest dim; a level completed before it had stars shows three dim ones.
// The last level is the next to play until it is won, then ticked like the others.
TEST_F(LevelsScreenTest, CompletedBoxesShowTheirStarsAndAWonLastLevelIsNoLongerNext) {
    screen->levelBoxBase = MakeLevelBoxBase(font.textBase, true);
    GameConfig::openLevel = 40;
    const auto starsOf = [&](int level, const char* name) {
        int n = 0;
        for (ObjectRef part : Box(level)->objects) {
            GameObject* go = scene().Get(part);
            if (go->name != name) continue;
            ++n;
            const Vec3 at = go->Position() - Box(level)->gameObject()->Position();
            EXPECT_LT(at.y, -0.2f) << "under the number";
            EXPECT_GT(at.y - 0.5f * LevelBoxBeh::starSize, -0.45f) << "within the box";
        }
        return n;
    };
    screen->Create();
    EXPECT_TRUE(Box(40)->IsNext());
    EXPECT_EQ(starsOf(40, "LevelStar") + starsOf(40, "LevelStarSlot"), 0) << "not won yet";

    PreferenceStore& prefs = engine().Prefs();
    for (auto [key, value] : {std::pair{"stars_1", 3}, std::pair{"stars_2", 1},
                              std::pair{"best_time_40", 50000}, std::pair{"stars_40", 2}})
        prefs.SetInt(key, value);
    screen->Create();
    struct Case {
        int level, gold, dim;
    };
    for (const Case& c : {Case{1, 3, 0}, Case{2, 1, 2}, Case{3, 0, 3}, Case{40, 2, 1}}) {
        SCOPED_TRACE(c.level);
        EXPECT_EQ(starsOf(c.level, "LevelStar"), c.gold);
        EXPECT_EQ(starsOf(c.level, "LevelStarSlot"), c.dim);
        EXPECT_FALSE(Box(c.level)->IsNext());
    }
    EXPECT_EQ(scene().Get(Box(40)->objects[1])->name, "LevelTick");
}

TEST_F(LevelsScreenTest, ATapOnAnOpenBoxChoosesItAClosedBoxDoesNothing) {
    GameConfig::openLevel = 7;
    screen->Create();
    host.RunFrame();

    // Level 8 is the first locked one when 7 is open. Two frames pass so that a choice made one
    // frame late would show as well.
    Tap(LevelsScrBeh::BoxPosition(8));
    host.RunFrames(2);
    EXPECT_EQ(screen->GetState(), LevelsScrState::Active);

    Tap(LevelsScrBeh::BoxPosition(6));
    host.RunFrame();
    EXPECT_EQ(screen->GetState(), LevelsScrState::Done);
    EXPECT_EQ(screen->GetSelectedLevel(), 6);
}

// The next level to play grows a few hundredths and back once a period, its
// halo brightening with it; the other boxes keep their size. With less motion
// the halo stays and nothing moves.
TEST_F(LevelsScreenTest, TheNextLevelPulsesGently) {
    GameConfig::openLevel = 7;
    screen->Create();
    const int frames = static_cast<int>(LevelBoxBeh::pulsePeriod / host.FrameTime()) + 2;
    auto sizes = [&](int level) {
        std::pair<float, float> range{10.0f, 0.0f};
        for (int f = 0; f < frames; ++f) {
            host.RunFrame();
            const float s = Box(level)->gameObject()->LocalScale().x;
            range = {std::min(range.first, s), std::max(range.second, s)};
        }
        return range;
    };
    const auto [smallest, largest] = sizes(7);
    EXPECT_NEAR(smallest, 1.0f, 0.005f);
    EXPECT_NEAR(largest, 1.0f + LevelBoxBeh::pulseGrowth, 0.005f);
    EXPECT_EQ(sizes(6), std::pair(1.0f, 1.0f));

    GameConfig::reduceMotion = true;
    EXPECT_EQ(sizes(7), std::pair(1.0f, 1.0f));
    EXPECT_GT(scene().Get(Box(7)->GetGlow())->renderer->color.a, 0.5f) << "the halo still shows";
}

// A tap on a locked box is answered: its padlock swings to either side and
// comes to rest, a soft click of its own sounds, and the trace tells it, at
// every tap; the screen stays as it was.
TEST_F(LevelsScreenTest, ATapOnALockedBoxShakesItsPadlockAndPlaysASoftClick) {
    ObjectRef soundRef = scene().CreateObject("Sound");
    auto* sound = scene().Get(soundRef)->AddComponent<SoundMngrBeh>();
    sound->srcEffects = engine().audio.CreateSource("effects");
    sound->sndButtonClick = std::make_shared<AudioClip>();
    sound->sndLockedClick = std::make_shared<AudioClip>();
    GameConfig::soundMng = soundRef;
    std::vector<std::string> trace;
    Trace::Enable(true);
    Trace::SetWriter([&](const std::string& line) { trace.push_back(line); });
    GameConfig::openLevel = 7;
    screen->Create();
    host.RunFrame();

    for (int tap = 1; tap <= 2; ++tap) {
        SCOPED_TRACE(tap);
        Tap(LevelsScrBeh::BoxPosition(8));
        host.RunFrame();
        EXPECT_EQ(sound->srcEffects->oneShotCount, tap);
        EXPECT_EQ(sound->srcEffects->lastOneShot, sound->sndLockedClick);
        GameObject* lock = scene().Get(Box(8)->GetLock());
        ASSERT_NE(lock, nullptr);
        float left = 0.0f, right = 0.0f;
        for (int f = 0; f * host.FrameTime() < LevelBoxBeh::shakeTime; ++f) {
            left = std::min(left, lock->LocalRotation());
            right = std::max(right, lock->LocalRotation());
            host.RunFrame();
        }
        EXPECT_LT(left, -8.0f);
        EXPECT_GT(right, 8.0f);
        EXPECT_EQ(lock->LocalRotation(), 0.0f) << "at rest again";
        EXPECT_EQ(screen->GetState(), LevelsScrState::Active);
    }
    Trace::Enable(false);
    Trace::SetWriter(nullptr);
    EXPECT_EQ(std::count_if(trace.begin(), trace.end(),
                            [](const std::string& l) {
                                return l.find(" event=level_locked level=8") != std::string::npos;
                            }),
              2);
    EXPECT_EQ(scene().Get(Box(7)->GetLock()), nullptr) << "an open box has no padlock";
}

// Clicks are called directly with no frame between them, as when two fingers land together. The
// first moves the screen to Done, and from then on a press must not change the selected level.
TEST_F(LevelsScreenTest, TwoPressesInOneFrameTakeTheFirst) {
    GameConfig::openLevel = 7;
    screen->Create();
    Box(4)->Click();
    Box(2)->Click();
    EXPECT_EQ(screen->GetState(), LevelsScrState::Done);
    EXPECT_EQ(screen->GetSelectedLevel(), 4);
}

TEST_F(LevelsScreenTest, ClosingTheScreenTakesEveryObjectWithIt) {
    // The count already includes the bare screen object, so after its destruction one object fewer
    // than this must remain. No frame is run in between: the children have to be gone from the
    // count at once.
    size_t before = scene().LiveObjectCount();
    GameConfig::openLevel = 12;
    screen->Create();
    EXPECT_GT(scene().LiveObjectCount(), before + 40);
    scene().Destroy(screenRef);
    EXPECT_EQ(scene().LiveObjectCount(), before - 1);
}

// The values sit just below the range, well below it and just above it. The box must take level 1
// throughout: in its level, its number and the value passed to the press callback.
TEST_F(LevelsScreenTest, ALevelNumberOutOfRangeIsReportedAndBecomesLevelOne) {
    PrefabRef boxBase = MakeLevelBoxBase(font.textBase);
    for (int level : {0, -3, 41}) {
        SCOPED_TRACE(level);
        // Clearing the log in each pass lets the error count be exactly 1 every time.
        log.Clear();
        // -1 is no valid level, so it shows whether the callback ran at all.
        int pressed = -1;
        ObjectRef ref = boxBase->Instantiate(scene());
        auto* box = scene().Get<LevelBoxBeh>(ref);
        box->Create(Vec3(0.5f, 0.5f, 0.0f), level, true, [&](int l) { pressed = l; });
        EXPECT_EQ(log.ErrorCount("Level number " + std::to_string(level) + " is out of range."), 1);
        EXPECT_EQ(box->GetLevel(), 1);
        EXPECT_EQ(ReadableFont::Read(scene(), box->objects[0]), "1");
        box->Click();
        EXPECT_EQ(pressed, 1);
        scene().Destroy(ref);
    }
}

// ---------------------------------------------------------------- controller flows

// The game's own scene, with the menu panel, the level boxes and the texts
// drawn with readable test pictures.
class MenuFlowTest : public testing::SceneTest {
  protected:
    // Brings the game up to its menu. The open level is stored before the scene is built, so it is
    // in place when the game starts. The readable font, plate and level-select prefab are swapped
    // in before any frame runs, because objects built earlier would keep the original pictures.
    // Tests that need other stored values must set them before calling this.
    void StartGame(int openLevel = 1) {
        engine().Prefs().SetInt(PrefKeys::kOpenLevel, openLevel);
        refs = content::BuildGameScene({});
        game = scene().Get<GameBeh>(refs.game);
        panel = scene().Get<MenuPanelBeh>(refs.menuPanel);
        sound = scene().Get<SoundMngrBeh>(refs.sound);
        ASSERT_TRUE(game && panel && sound);
        panel->textBase = font.textBase;
        panel->plateSprite = WhiteSquare(1.0f);
        // The builder runs later, when Play opens the level select, so it holds copies of what it
        // needs. The button prefab is the game's own, which gives this screen a working back
        // button.
        game->levelsScrBase =
            MakePrefab("LevelsScreen", [boxBase = MakeLevelBoxBase(font.textBase), text = font.textBase,
                                        button = game->buttonBase](GameObject& go) {
                auto* s = go.AddComponent<LevelsScrBeh>();
                s->levelBoxBase = boxBase;
                s->textBase = text;
                s->buttonBase = button;
            });
        ASSERT_TRUE(host.RunUntil([&] { return game->GetState() == GameState::Menu; }, 20));
    }

    // The position comes from the panel whether or not it is shown, which lets a test tap where a
    // hidden control stands.
    void TapControl(MenuControl control) { Tap(panel->GetControlPosition(control)); }

    // The first live sprite button of a type.
    ObjectRef FindButton(ButtonType type) {
        for (ObjectRef ref : scene().LiveObjects()) {
            if (auto* b = scene().Get<ButtonBeh>(ref); b && b->GetButtonType() == type) return ref;
        }
        return {};
    }

    // True while at least one object lives, so a false result means that all are gone. An empty
    // list also gives false, so check that the list has entries before relying on it.
    bool ScreenObjectsAlive(const std::vector<ObjectRef>& objects) {
        return std::any_of(objects.begin(), objects.end(), [&](ObjectRef r) { return scene().IsAlive(r); });
    }

    ReadableFont font;
    content::GameSceneRefs refs;
    // These point to components owned by the scene and stay null until StartGame has run.
    GameBeh* game = nullptr;
    MenuPanelBeh* panel = nullptr;
    SoundMngrBeh* sound = nullptr;
};

// The volumes are stored as the sliders move, so that closing the game on the
// settings screen keeps them; the back button leaves in the frame after its
// tap, the back key in the frame it is pressed.
struct SettingsExit {
    const char* name;
    bool backKey;
    // Counts the frame in which the menu appears: with 2, the first frame must still show the
    // settings and the second the menu.
    int framesUntilMenu;
};

class SettingsExitTest : public MenuFlowTest, public ::testing::WithParamInterface<SettingsExit> {};

TEST_P(SettingsExitTest, VolumesAreStoredAsTheyChangeAndTheScreenIsLeft) {
    const SettingsExit& c = GetParam();
    StartGame();
    TapControl(MenuControl::Settings);
    host.RunFrames(3);
    ASSERT_EQ(game->GetState(), GameState::Settings);
    EXPECT_FALSE(panel->IsShown());
    std::vector<ObjectRef> settingsObjects = GameKit::ScreenObjects(*game);
    EXPECT_EQ(settingsObjects.size(), 11u)
        << "the title, two sliders, three switches and the on/off switch, language label and buttons, back";

    auto* music = scene().Get<SliderBeh>(GameKit::Settings(*game).MusicSlider());
    auto* effects = scene().Get<SliderBeh>(GameKit::Settings(*game).SoundSlider());
    ASSERT_TRUE(music && effects);
    ASSERT_TRUE(music->OnChangeValue && effects->OnChangeValue);
    music->OnChangeValue(0.25f);
    effects->OnChangeValue(0.75f);
    EXPECT_FLOAT_EQ(sound->GetMusicVolume(), 0.25f);
    EXPECT_FLOAT_EQ(sound->GetSoundVolume(), 0.75f);
    EXPECT_EQ(engine().Prefs().GetInt(PrefKeys::kMusicVolume, -1), 25) << "stored while the screen is open";
    EXPECT_EQ(engine().Prefs().GetInt(PrefKeys::kSoundVolume, -1), 75);
    host.RunFrames(2);

    // The hidden panel takes no taps.
    TapControl(MenuControl::Endless);
    host.RunFrames(2);
    EXPECT_EQ(game->GetState(), GameState::Settings);
    EXPECT_EQ(GameKit::ScreenObjects(*game), settingsObjects);

    if (c.backKey) {
        engine().input.QueueBack();
    } else {
        Tap(Vec3(0.0f, SettingsScreen::backY, 0.0f));
    }
    for (int frame = 1; frame < c.framesUntilMenu; ++frame) {
        host.RunFrame();
        EXPECT_EQ(game->GetState(), GameState::Settings);
    }
    host.RunFrame();
    EXPECT_EQ(game->GetState(), GameState::Menu);
    EXPECT_EQ(engine().Prefs().GetInt(PrefKeys::kMusicVolume, -1), 25);
    EXPECT_EQ(engine().Prefs().GetInt(PrefKeys::kSoundVolume, -1), 75);
    EXPECT_TRUE(panel->IsShown());
    EXPECT_FALSE(ScreenObjectsAlive(settingsObjects));
    EXPECT_FALSE(engine().QuitRequested()) << "the back key leaves settings, it does not quit";
}

// Only a stored 1 is on, as for the other switches; the settings screen shows
// the switch under the music row, and a tap toggles and stores it at once.
TEST_F(MenuFlowTest, TheVibrationSwitchStartsFromTheStoreAndATapTogglesAndStoresIt) {
    for (const auto& [stored, on] : {std::pair{-1, true}, {1, true}, {0, false}, {2, false}}) {
        SCOPED_TRACE(stored);
        if (stored >= 0) engine().Prefs().SetInt(PrefKeys::kVibration, stored);
        GameConfig::LoadVibration();
        EXPECT_EQ(GameConfig::enableVibration, on);
    }
    auto owned = std::make_unique<testing::RecordedManners>();
    testing::RecordedManners* phone = owned.get();
    engine().SetManners(std::move(owned));
    engine().Prefs().SetInt(PrefKeys::kVibration, 0);
    StartGame();
    EXPECT_FALSE(GameConfig::enableVibration);
    TapControl(MenuControl::Settings);
    host.RunFrames(3);
    ASSERT_EQ(game->GetState(), GameState::Settings);
    ButtonBeh* toggle = nullptr;
    for (ObjectRef ref : GameKit::ScreenObjects(*game)) {
        if (auto* b = scene().Get<ButtonBeh>(ref); b && b->GetButtonType() == ButtonType::Vibration)
            toggle = b;
    }
    ASSERT_NE(toggle, nullptr);
    const Vec3 at = toggle->gameObject()->Position();
    EXPECT_FLOAT_EQ(at.x, -1.7f) << "in the column of the music and effects switches";
    EXPECT_LT(at.y, 1.5f);
    EXPECT_GT(at.y, -3.0f) << "above the back button";
    EXPECT_EQ(ButtonBeh::Caption(ButtonType::Vibration), "VIBRATION");
    EXPECT_TRUE(scene().IsAlive(toggle->textObj)) << "the caption under it";
    EXPECT_EQ(toggle->gameObject()->renderer->sprite,
              toggle->btnSprites[Index(packnames::Button::VibrationOff)]);

    // Beside it the on/off switch shows the state in its own picture and word.
    auto* onOff = scene().Get<SwitchBeh>(GameKit::Settings(*game).VibrationSwitch());
    ASSERT_NE(onOff, nullptr);
    EXPECT_FLOAT_EQ(onOff->gameObject()->Position().y, at.y);
    auto shows = [&](bool on) {
        EXPECT_EQ(onOff->IsOn(), on);
        EXPECT_EQ(onOff->gameObject()->renderer->sprite, on ? onOff->onSprite : onOff->offSprite);
        auto* word = scene().Get<Text2DBeh>(onOff->GetWord());
        ASSERT_NE(word, nullptr);
        EXPECT_EQ(word->GetShownText(), on ? "ON" : "OFF");
    };
    shows(false);

    Tap(at);
    host.RunFrame();
    EXPECT_TRUE(GameConfig::enableVibration);
    EXPECT_EQ(engine().Prefs().GetInt(PrefKeys::kVibration, -1), 1);
    EXPECT_EQ(toggle->gameObject()->renderer->sprite,
              toggle->btnSprites[Index(packnames::Button::VibrationOn)]);
    shows(true);
    EXPECT_EQ(phone->buzzes, std::vector<int>{GameConfig::switchVibrationMs})
        << "switched on, it buzzes once";

    // The on/off switch itself switches too, and the badge follows it.
    Tap(onOff->gameObject()->Position());
    host.RunFrame();
    EXPECT_FALSE(GameConfig::enableVibration);
    EXPECT_EQ(engine().Prefs().GetInt(PrefKeys::kVibration, -1), 0);
    shows(false);
    EXPECT_EQ(toggle->gameObject()->renderer->sprite,
              toggle->btnSprites[Index(packnames::Button::VibrationOff)]);
    EXPECT_EQ(phone->buzzes.size(), 1u) << "switched off, it stays still";
}

// A channel switched off greys its slider, which takes no drag until the
// channel is switched on again, whether it was off when the screen opened or
// was switched off there; the other channel's slider stays live.
struct MutedChannel {
    const char* name;
    ButtonType channel;
    bool offAtOpening;
};

class MutedSliderTest : public MenuFlowTest, public ::testing::WithParamInterface<MutedChannel> {
  protected:
    // A finger put down at `from` along the slider's track, moved to `to`, lifted.
    void Drag(const SliderBeh& slider, float from, float to) {
        const float y = slider.gameObject()->Position().y;
        auto at = [&](float f) {
            return ScreenPos(
                Vec3(slider.TrackMinX() + f * (slider.TrackMaxX() - slider.TrackMinX()), y, 0.0f));
        };
        engine().input.QueueMouseDown(at(from));
        host.RunFrame();
        engine().input.QueueMouseMove(at(to));
        host.RunFrame();
        engine().input.QueueMouseUp(at(to));
        host.RunFrame();
    }
};

TEST_P(MutedSliderTest, TheSliderIsGreyAndInertUntilItsChannelIsOnAgain) {
    const MutedChannel& c = GetParam();
    const bool effects = c.channel == ButtonType::Sounds;
    const char* volumeKey = effects ? PrefKeys::kSoundVolume : PrefKeys::kMusicVolume;
    if (c.offAtOpening) engine().Prefs().SetInt(effects ? PrefKeys::kSounds : PrefKeys::kMusic, 0);
    StartGame();
    TapControl(MenuControl::Settings);
    host.RunFrames(3);
    ASSERT_EQ(game->GetState(), GameState::Settings);
    const SettingsScreen& screen = GameKit::Settings(*game);
    auto* slider = scene().Get<SliderBeh>(effects ? screen.SoundSlider() : screen.MusicSlider());
    auto* other = scene().Get<SliderBeh>(effects ? screen.MusicSlider() : screen.SoundSlider());
    ASSERT_TRUE(slider && other);
    auto volume = [&] { return effects ? sound->GetSoundVolume() : sound->GetMusicVolume(); };
    const Vec3 channelSwitch = scene().Get(FindButton(c.channel))->Position();

    if (!c.offAtOpening) {
        EXPECT_FALSE(slider->IsInert());
        Tap(channelSwitch);
        host.RunFrames(2);
    }
    EXPECT_TRUE(slider->IsInert());
    EXPECT_FALSE(other->IsInert());
    EXPECT_EQ(scene().Get(slider->sliderButton)->renderer->sprite, slider->inertKnobSprite);
    Drag(*slider, 0.5f, 0.2f);
    EXPECT_FLOAT_EQ(volume(), 1.0f);
    EXPECT_FLOAT_EQ(slider->GetValue(), 1.0f);
    EXPECT_FALSE(engine().Prefs().HasKey(volumeKey));

    Tap(channelSwitch);
    host.RunFrames(2);
    EXPECT_FALSE(slider->IsInert());
    Drag(*slider, 0.5f, 0.3f);
    EXPECT_FLOAT_EQ(volume(), 0.3f);
    EXPECT_EQ(engine().Prefs().GetInt(volumeKey, -1), 30);
}

INSTANTIATE_TEST_SUITE_P(
    Channels, MutedSliderTest,
    ::testing::Values(MutedChannel{"EffectsSwitchedOffOnTheScreen", ButtonType::Sounds, false},
                      MutedChannel{"MusicOffWhenTheScreenOpens", ButtonType::Music, true}),
    [](const ::testing::TestParamInfo<MutedChannel>& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(Ways, SettingsExitTest,
                         ::testing::Values(SettingsExit{"BackButtonNextFrame", false, 2},
                                           SettingsExit{"BackKeySameFrame", true, 1}),
                         [](const ::testing::TestParamInfo<SettingsExit>& info) {
                             // The test framework accepts only letters, digits and underscores in
                             // these names, and they must be unique within the suite.
                             return std::string(info.param.name);
                         });

// Help and the level select lead back to the menu by their back button and by the back key,
// taking every object of theirs with them; the back key never quits from there.
struct WayBack {
    const char* name;
    MenuControl opener;
    bool backKey;
};

// Runs each of the two screens with each of the two ways out, four cases in all.
class WayBackTest : public MenuFlowTest, public ::testing::WithParamInterface<WayBack> {};

TEST_P(WayBackTest, TheScreenReturnsToTheMenu) {
    const WayBack& c = GetParam();
    StartGame(7);
    TapControl(c.opener);
    host.RunFrames(5);  // a back button under the opening control must not take the opening tap
    const GameState screen = c.opener == MenuControl::Help ? GameState::Help : GameState::LevelsMap;
    ASSERT_EQ(game->GetState(), screen);
    EXPECT_FALSE(panel->IsShown());
    std::vector<ObjectRef> objects =
        screen == GameState::Help ? GameKit::ScreenObjects(*game) : std::vector{game->GetLevelsScreen()};
    if (auto* levels = scene().Get<LevelsScrBeh>(game->GetLevelsScreen()))
        objects.insert(objects.end(), levels->objects.begin(), levels->objects.end());
    ASSERT_FALSE(objects.empty());

    if (c.backKey) {
        engine().input.QueueBack();
    } else {
        ButtonType back = screen == GameState::Help ? ButtonType::BackFromHelp : ButtonType::BackFromMenu;
        ObjectRef button = FindButton(back);
        ASSERT_TRUE(scene().IsAlive(button));
        Tap(scene().Get(button)->Position());
    }
    host.RunFrames(2);
    EXPECT_EQ(game->GetState(), GameState::Menu);
    EXPECT_TRUE(panel->IsShown());
    EXPECT_FALSE(ScreenObjectsAlive(objects));
    EXPECT_FALSE(engine().QuitRequested());
}

INSTANTIATE_TEST_SUITE_P(Screens, WayBackTest,
                         ::testing::Values(WayBack{"HelpBackKey", MenuControl::Help, true},
                                           WayBack{"HelpBackButton", MenuControl::Help, false},
                                           WayBack{"LevelSelectBackKey", MenuControl::Play, true},
                                           WayBack{"LevelSelectBackButton", MenuControl::Play, false}),
                         [](const ::testing::TestParamInfo<WayBack>& info) {
                             return std::string(info.param.name);
                         });

// A tap on a help page turns to the next one (after the last comes the first), a tap on a dot
// opens its page; each page brings its own title, lines, dots and back button.
TEST_F(MenuFlowTest, HelpPagesTurnByATapAndByTheirDots) {
    StartGame();
    TapControl(MenuControl::Help);
    host.RunFrames(2);
    ASSERT_EQ(game->GetState(), GameState::Help);
    ASSERT_EQ(GameKit::ScreenObjects(*game).size(), 1u);
    auto* pages = scene().Get<HelpPagesBeh>(GameKit::ScreenObjects(*game).front());
    ASSERT_NE(pages, nullptr);
    EXPECT_EQ(pages->GetPage(), 0);
    std::vector<ObjectRef> first = pages->GetObjects();

    Tap(Vec3(0.0f, 2.0f, 0.0f));
    host.RunFrames(2);
    EXPECT_EQ(pages->GetPage(), 1);
    EXPECT_FALSE(ScreenObjectsAlive(first)) << "the page before is gone";
    Tap(HelpPagesBeh::DotPosition(3));
    host.RunFrames(2);
    EXPECT_EQ(pages->GetPage(), 3);
    Tap(Vec3(1.0f, 0.5f, 0.0f));
    host.RunFrames(2);
    EXPECT_EQ(pages->GetPage(), 0);
    EXPECT_EQ(game->GetState(), GameState::Help);
    EXPECT_TRUE(scene().IsAlive(FindButton(ButtonType::BackFromHelp)));
}

TEST_F(MenuFlowTest, PlayOpensTheLevelSelectWhereOnlyAnOpenBoxStartsItsLevel) {
    StartGame(7);
    TapControl(MenuControl::Play);
    host.RunFrame();
    ASSERT_EQ(game->GetState(), GameState::LevelsMap);
    EXPECT_FALSE(panel->IsShown());
    ObjectRef screenRef = game->GetLevelsScreen();
    ASSERT_TRUE(scene().IsAlive(screenRef));

    Tap(LevelsScrBeh::BoxPosition(8));
    host.RunFrames(3);
    EXPECT_EQ(game->GetState(), GameState::LevelsMap);

    Tap(LevelsScrBeh::BoxPosition(3));
    host.RunFrames(2);
    EXPECT_EQ(game->GetState(), GameState::Level);
    EXPECT_EQ(GameConfig::iLevel, 3);
    EXPECT_FALSE(scene().IsAlive(screenRef));
    EXPECT_FALSE(panel->IsShown());
}

// ---------------------------------------------------------------- the menu panel

struct PanelCase {
    const char* name;
    MenuControl control;
    int openLevel;
    GameState expectedState;
    int expectedLevel;  // GameConfig::iLevel afterwards, -1 when not checked
};

class MenuPanelTest : public MenuFlowTest, public ::testing::WithParamInterface<PanelCase> {};

// One tap on a control, delivered as a mouse press (touch 0 and the pointer
// together), calls its operation exactly once.
TEST_P(MenuPanelTest, ATapOnAControlCallsItsOperationOnce) {
    const PanelCase& c = GetParam();
    StartGame(c.openLevel);
    EXPECT_TRUE(panel->IsShown());
    TapControl(c.control);
    host.RunFrames(4);
    EXPECT_EQ(game->GetState(), c.expectedState);
    // The check is skipped for -1. Zero must pass through it, because endless play is expected to
    // set level 0.
    if (c.expectedLevel >= 0) {
        EXPECT_EQ(GameConfig::iLevel, c.expectedLevel);
    }
    // Exit is the one case that ends in the menu: it requests a quit without leaving that state,
    // so the panel stays visible.
    EXPECT_EQ(panel->IsShown(), c.expectedState == GameState::Menu);
    EXPECT_EQ(engine().QuitRequested(), c.control == MenuControl::Exit);
    EXPECT_FALSE(GameConfig::inDebug) << "no control switches the debug drawing on";
}

INSTANTIATE_TEST_SUITE_P(
    Controls, MenuPanelTest,
    ::testing::Values(PanelCase{"PlayFirstTime", MenuControl::Play, 1, GameState::Level, 1},
                      PanelCase{"PlayLater", MenuControl::Play, 7, GameState::LevelsMap, -1},
                      PanelCase{"Endless", MenuControl::Endless, 7, GameState::Level, 0},
                      PanelCase{"Daily", MenuControl::Daily, 7, GameState::Level, 0},
                      PanelCase{"Statistics", MenuControl::Statistics, 1, GameState::Statistics, -1},
                      PanelCase{"Settings", MenuControl::Settings, 1, GameState::Settings, -1},
                      PanelCase{"Help", MenuControl::Help, 1, GameState::Help, -1},
                      PanelCase{"Exit", MenuControl::Exit, 1, GameState::Menu, -1}),
    [](const ::testing::TestParamInfo<PanelCase>& info) { return std::string(info.param.name); });

// What the hover lights: the objects a "HoverLight" is drawn over.
std::vector<ObjectRef> LitObjects(const Scene& scene) {
    std::vector<ObjectRef> lit;
    for (ObjectRef ref : scene.LiveObjects()) {
        const GameObject* go = scene.Get(ref);
        if (go->name == "HoverLight" && go->ActiveInHierarchy()) lit.push_back(go->Parent());
    }
    return lit;
}

// The mouse, as a host hands it over, lights the menu's plate under it and
// then the settings screen's button; the light goes with the mouse, and a
// finger never shows one.
TEST_F(MenuFlowTest, TheControlUnderTheMouseLightsUpAndATouchShowsNoLight) {
    StartGame();
    TouchSlots slots(engine().input, &engine().screen);
    // The plates lit, by the controls they belong to.
    auto litControls = [&] {
        std::vector<MenuControl> lit;
        for (ObjectRef ref : LitObjects(scene())) {
            const GameObject* go = scene().Get(ref);
            EXPECT_EQ(go->name, "MenuControlPlate");
            if (auto c = panel->ControlAt(go->Position())) lit.push_back(*c);
        }
        return lit;
    };
    struct Step {
        const char* what;
        std::function<void()> act;
        std::vector<MenuControl> lit;
    };
    const Vec2 empty = ScreenPos({0.0f, -4.5f, 0.0f});
    const Step steps[] = {
        {"the mouse over Play",
         [&] { slots.MouseMove(ScreenPos(panel->GetControlPosition(MenuControl::Play))); },
         {MenuControl::Play}},
        {"on to Help",
         [&] { slots.MouseMove(ScreenPos(panel->GetControlPosition(MenuControl::Help))); },
         {MenuControl::Help}},
        {"off every control", [&] { slots.MouseMove(empty); }, {}},
        {"back over Help",
         [&] { slots.MouseMove(ScreenPos(panel->GetControlPosition(MenuControl::Help))); },
         {MenuControl::Help}},
        {"a finger touches the empty screen",
         [&] {
             slots.FingerDown({1, 1}, empty);
         },
         {}},
        {"the finger slides over Endless and lifts",
         [&] {
             slots.FingerMove({1, 1}, ScreenPos(panel->GetControlPosition(MenuControl::Endless)));
             slots.FingerUp({1, 1}, ScreenPos(panel->GetControlPosition(MenuControl::Endless)));
         },
         {}},
        {"the mouse again, then it leaves the window",
         [&] {
             slots.MouseMove(ScreenPos(panel->GetControlPosition(MenuControl::Settings)));
             engine().input.QueueHoverEnd();
         },
         {}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.act();
        host.RunFrames(2);
        EXPECT_EQ(litControls(), step.lit);
    }
    EXPECT_EQ(game->GetState(), GameState::Menu);

    // On the settings screen the sprite button under the mouse lights up, and only it.
    TapControl(MenuControl::Settings);
    host.RunFrames(2);
    ASSERT_EQ(game->GetState(), GameState::Settings);
    EXPECT_TRUE(LitObjects(scene()).empty()) << "the menu's light went with the menu";
    const ObjectRef back = FindButton(ButtonType::BackFromSettings);
    ASSERT_FALSE(back.IsNull());
    slots.MouseMove(ScreenPos(scene().Get(back)->Position()));
    host.RunFrames(2);
    EXPECT_EQ(LitObjects(scene()), std::vector<ObjectRef>{back});
    slots.FingerDown({1, 2}, empty);
    host.RunFrames(2);
    EXPECT_TRUE(LitObjects(scene()).empty());
}

// A page cannot quit: its menu has no Exit, Statistics, Settings and Help stand
// centred in their row, and the back key on the menu goes to the host, which leaves
// the page as the browser's back would; nothing asks and nothing quits.
TEST_F(MenuFlowTest, WhereTheProgramCannotQuitTheMenuHasNoExitAndHandsTheBackKeyToTheHost) {
    engine().canQuit = false;
    StartGame();
    EXPECT_FALSE(MenuPanelBeh::Offers(MenuControl::Exit));
    const Vec3 stats = panel->GetControlPosition(MenuControl::Statistics);
    const Vec3 settings = panel->GetControlPosition(MenuControl::Settings);
    const Vec3 help = panel->GetControlPosition(MenuControl::Help);
    EXPECT_NEAR(stats.x + help.x, 0.0f, 1e-4f) << "the row is centred";
    EXPECT_LT(stats.x, settings.x);
    EXPECT_LT(settings.x, help.x);
    EXPECT_FALSE(panel->ControlAt(Vec3(2.25f, settings.y, 0.0f)).has_value()) << "nothing where Exit was";
    size_t controls = 0;
    for (ObjectRef ref : scene().Get(panel->ref())->Children())
        controls += scene().Get(ref)->name == "MenuControl";
    EXPECT_EQ(controls, 6u);

    for (int press = 0; press < 2; ++press) {
        engine().input.QueueBack();
        host.RunFrame();
        EXPECT_TRUE(engine().TakeLeaveRequest()) << "press " << press;
        EXPECT_FALSE(engine().QuitRequested());
        EXPECT_EQ(game->GetState(), GameState::Menu);
        EXPECT_FALSE(scene().IsAlive(GameKit::Quitting(*game).GetLine()));
    }
    EXPECT_FALSE(engine().TakeLeaveRequest()) << "once a press";
}

// Every control is big enough for a finger, on screen, clear of the title, the
// best score and the other controls; Play and Endless have their label on the
// plate, the others but the debug switch a caption under it; none can be
// clicked by the touch dispatcher.
TEST_F(MenuFlowTest, PanelLayoutFitsTheScreenBelowTheTitle) {
    StartGame();
    const float pixelsPerUnit =
        static_cast<float>(engine().screen.height) / (2.0f * engine().camera.orthographicSize);
    const Vec2 half(engine().camera.orthographicSize * engine().camera.Aspect(),
                    engine().camera.orthographicSize);
    struct Band {
        float low, high;
    };
    const Band title{3.0f, 4.5f}, bestScore{GameBeh::bestScoreY - 0.3f, GameBeh::bestScoreY + 0.3f};
    const MenuControl all[] = {MenuControl::Play,      MenuControl::Endless, MenuControl::Daily,
                               MenuControl::Settings,  MenuControl::Help,    MenuControl::Exit,
                               MenuControl::Statistics};
    for (MenuControl a : all) {
        SCOPED_TRACE(static_cast<int>(a));
        Vec3 p = panel->GetControlPosition(a);
        Vec2 s = panel->GetControlSize(a);
        EXPECT_GE(s.y * pixelsPerUnit, 48.0f);
        EXPECT_LE(std::fabs(p.x) + s.x / 2, half.x);
        EXPECT_LE(std::fabs(p.y) + s.y / 2, half.y);
        for (Band band : {title, bestScore}) {
            EXPECT_TRUE(p.y + s.y / 2 < band.low || p.y - s.y / 2 > band.high)
                << "covers a band " << band.low;
        }
        for (MenuControl b : all) {
            if (a == b) continue;
            Vec3 q = panel->GetControlPosition(b);
            Vec2 t = panel->GetControlSize(b);
            bool apart = std::fabs(p.x - q.x) > (s.x + t.x) / 2 || std::fabs(p.y - q.y) > (s.y + t.y) / 2;
            EXPECT_TRUE(apart) << "overlaps control " << static_cast<int>(b);
        }
        EXPECT_EQ(panel->ControlAt(p), a);
    }

    // Captions: read back from the glyphs under each control.
    std::vector<std::string> captions;
    std::vector<std::string> expected;
    for (MenuControl a : all) {
        if (!panel->GetCaption(a).empty()) expected.push_back(WithoutSpaces(panel->GetCaption(a)));
    }
    std::function<void(ObjectRef)> walk = [&](ObjectRef ref) {
        GameObject* go = scene().Get(ref);
        EXPECT_NE(go->tag, "Button");
        if (go->GetComponent<Text2DBeh>()) {
            captions.push_back(ReadableFont::Read(scene(), ref));
            std::optional<MenuControl> owner = panel->ControlAt(scene().Get(go->Parent())->Position());
            ASSERT_TRUE(owner);
            if (OnWidePlate(*owner)) return;  // on the plate: see the next test
            Vec3 control = panel->GetControlPosition(*owner);
            EXPECT_LT(go->Position().y, control.y - panel->GetControlSize(*owner).y / 2)
                << "caption under its control";
            return;
        }
        for (ObjectRef child : go->Children()) walk(child);
    };
    walk(panel->ref());
    std::sort(captions.begin(), captions.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(captions, expected);
    EXPECT_EQ(panel->GetCaption(MenuControl::Play), "PLAY");
    EXPECT_EQ(panel->GetCaption(MenuControl::Settings), GameConfig::textMng->GetText(TextID::Settings));
    EXPECT_EQ(panel->GetCaption(MenuControl::Help), GameConfig::textMng->GetText(TextID::Help));
}

// The label of a wide plate lies inside the plate (the control's hit area),
// right of the icon, centred on the plate's height; a label too long for its
// plate at the plates' scale (as the Russian ones are) is drawn smaller.
class PlateLabelTest : public MenuFlowTest, public ::testing::WithParamInterface<float> {
  protected:
    // The scale is a static of the panel and must be set before StartGame builds the labels.
    // TearDown puts it back, as it would otherwise carry over into later tests.
    void SetUp() override {
        MenuFlowTest::SetUp();
        MenuPanelBeh::plateLabelScale = GetParam();
    }
    void TearDown() override {
        MenuPanelBeh::plateLabelScale = defaultScale;
        MenuFlowTest::TearDown();
    }
    // Initialised when the fixture is constructed, before SetUp overwrites the static, so it holds
    // the original value.
    const float defaultScale = MenuPanelBeh::plateLabelScale;

    // The child of the panel holding a control's pictures and label.
    GameObject* Holder(MenuControl control) {
        for (ObjectRef ref : scene().Get(panel->ref())->Children())
            if (panel->ControlAt(scene().Get(ref)->Position()) == control) return scene().Get(ref);
        return nullptr;
    }
};

TEST_P(PlateLabelTest, LabelsStandOnTheirPlatesBesideTheirIcons) {
    StartGame();
    for (MenuControl control : {MenuControl::Play, MenuControl::Endless}) {
        SCOPED_TRACE(panel->GetCaption(control));
        const Vec3 centre = panel->GetControlPosition(control);
        const Vec2 half = panel->GetControlSize(control) * 0.5f;
        GameObject* holder = Holder(control);
        ASSERT_TRUE(holder);
        // Empty until found, so that a missing icon or a label without glyphs fails the check
        // after the loop instead of being measured as zero.
        std::optional<Extent> icon, label;
        for (ObjectRef part : holder->Children()) {
            GameObject* go = scene().Get(part);
            if (go->name == "MenuControlIcon") icon = DrawnExtent(*go);
            if (!go->GetComponent<Text2DBeh>()) continue;
            EXPECT_EQ(ReadableFont::Read(scene(), part), WithoutSpaces(panel->GetCaption(control)));
            // The label's extent is the union of its glyphs, which is what is really drawn after
            // any shrinking.
            for (ObjectRef glyph : go->Children()) label = Joined(label, DrawnExtent(*scene().Get(glyph)));
        }
        ASSERT_TRUE(icon && label);
        EXPECT_GT(label->left, icon->right) << "label right of the icon";
        EXPECT_GE(icon->left, centre.x - half.x);
        EXPECT_LE(label->right, centre.x + half.x);
        EXPECT_GE(label->low, centre.y - half.y);
        EXPECT_LE(label->high, centre.y + half.y);
        EXPECT_NEAR((label->low + label->high) / 2, centre.y, 0.01f);
        // The pair is centred as one block: with the icon starting at -1.5 and the label ending at
        // 1.5, the middle is 0. Centring the label alone would shift this value.
        EXPECT_NEAR((icon->left + label->right) / 2, centre.x, 0.01f) << "icon and label centred together";
    }
}

INSTANTIATE_TEST_SUITE_P(Scales, PlateLabelTest, ::testing::Values(MenuPanelBeh::plateLabelScale, 2.0f),
                         [](const ::testing::TestParamInfo<float>& info) {
                             return info.param == MenuPanelBeh::plateLabelScale ? std::string("PlateScale")
                                                                                : std::string("DoubleScale");
                         });

}  // namespace
}  // namespace inlay
