// The sound manager: switches and volumes from the store and back, music,
// every effect's source, clip and volume, and silence while sound is off.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "TestScene.h"
#include "platform/Audio.h"
#include "platform/Engine.h"
#include "platform/Preferences.h"
#include "ui/SoundMngrBeh.h"

namespace inlay {
namespace {

// The name is what tells clips apart: the tests compare it through Last(). The samples only have
// to be there, so that the clip isn't empty.
AudioClipPtr Clip(const std::string& name) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = name;
    clip->samples.assign(44100, 0.1f);
    return clip;
}

// Gives each test a manager with three separate sources and a differently named clip in every
// slot, so a wrong source or a wrong clip shows up by name. Tests read the sources and the
// preference store directly to see what a call on the manager did.
class SoundManagerTest : public testing::SceneTest {
  protected:
    SoundManagerTest() {
        ObjectRef ref = scene().CreateObject("Sound");
        sound = scene().Get(ref)->AddComponent<SoundMngrBeh>();
        sound->srcMusic = engine().audio.CreateSource("music");
        sound->srcEffects = engine().audio.CreateSource("effects");
        sound->srcCombos = engine().audio.CreateSource("combos");
        sound->srcMusic->loop = true;
        sound->sndButtonClick = Clip("click");
        sound->sndWarningTick = Clip("tick");
        sound->sndFailShut1 = Clip("shut1");
        sound->sndFailShut2 = Clip("shut2");
        sound->sndTilesBump = Clip("bump");
        sound->sndTileShift1 = Clip("shift1");
        sound->sndTileShift2 = Clip("shift2");
        sound->sndTileMismatch = Clip("mismatch");
        // RandomChoicesReachEveryVariant and the table in Effects() list these variant names in
        // full, so a clip added or renamed here has to change there too.
        sound->sndTileComplete = {Clip("complete0"), Clip("complete1"), Clip("complete2")};
        sound->sndBonusComplete = {Clip("bonus0"), Clip("bonus1")};
        sound->sndPlayStart = Clip("start");
        sound->sndGameWin = Clip("win");
        sound->sndGameLose = Clip("lose");
        sound->musMenu = Clip("menu");
        sound->musPlayWork = Clip("work");
        // The configuration is shared global state: it gets the object's reference, while the
        // tests use the component pointer.
        GameConfig::soundMng = ref;
    }

    // Asked of the engine on each call rather than kept, because SettingsAreRestoredFromTheStore
    // replaces the store between its rows.
    PreferenceStore& Prefs() { return engine().Prefs(); }
    // A source that has played nothing gives "none", which matches no clip name, so the
    // expectation fails readably instead of reading through a null clip.
    static std::string Last(const AudioSource* s) { return s->lastOneShot ? s->lastOneShot->name : "none"; }
    // Adds up both effect sources, so an effect that lands on the wrong one is still counted.
    // Music isn't included.
    int OneShots() const { return sound->srcEffects->oneShotCount + sound->srcCombos->oneShotCount; }

    SoundMngrBeh* sound = nullptr;
};

TEST_F(SoundManagerTest, SettingsAreRestoredFromTheStore) {
    struct Case {
        std::map<std::string, int> stored;
        bool music, sounds;
        float soundVolume, musicVolume;
    };
    // The first row stores nothing and expects the defaults: both switches on, both volumes full.
    // In the others only 1 means on; 2, 0 and -1 all read as off. Volumes are stored in hundredths
    // and clamped: 57 gives 0.57, 250 gives 1.0 and -5 gives 0.0.
    for (const Case& c : {Case{{}, true, true, 1.0f, 1.0f},
                          Case{{{"music", 2}, {"sounds", 0}, {"sound_volume", 250}, {"music_volume", -5}},
                               false,
                               false,
                               1.0f,
                               0.0f},
                          Case{{{"music", 0}, {"sounds", -1}, {"sound_volume", 57}, {"music_volume", 30}},
                               false,
                               false,
                               0.57f,
                               0.3f},
                          Case{{{"music", 1}, {"sounds", 1}, {"sound_volume", 0}, {"music_volume", 100}},
                               true,
                               true,
                               0.0f,
                               1.0f}}) {
        // Done before each row, so that no row depends on keys written by the one before it.
        engine().SetPrefs(nullptr);
        for (const auto& [key, value] : c.stored) Prefs().SetInt(key, value);
        // Both flags start as the opposite of what the row expects, so the checks pass only if
        // InitFromSettings really writes them.
        GameConfig::enableMusic = !c.music;
        GameConfig::enableSound = !c.sounds;
        sound->InitFromSettings();
        EXPECT_EQ(GameConfig::enableMusic, c.music);
        EXPECT_EQ(GameConfig::enableSound, c.sounds);
        EXPECT_FLOAT_EQ(sound->GetSoundVolume(), c.soundVolume);
        EXPECT_FLOAT_EQ(sound->GetMusicVolume(), c.musicVolume);
        // The restored volumes must reach the sources as well as the getters; the one sound volume
        // drives both effect sources.
        EXPECT_FLOAT_EQ(sound->srcEffects->volume, c.soundVolume);
        EXPECT_FLOAT_EQ(sound->srcCombos->volume, c.soundVolume);
        EXPECT_FLOAT_EQ(sound->srcMusic->volume, c.musicVolume);
    }
}

TEST_F(SoundManagerTest, VolumesChangeAndAreStoredAtOnce) {
    // As a float, 0.57 lies slightly below 57 hundredths, so truncating the exact product would
    // store 56. The 57 expected below guards against that lost hundredth.
    sound->OnSoundVolumeChange(0.57f);
    sound->OnMusicVolumeChange(0.25f);
    EXPECT_FLOAT_EQ(sound->srcEffects->volume, 0.57f);
    EXPECT_FLOAT_EQ(sound->srcCombos->volume, 0.57f);
    EXPECT_FLOAT_EQ(sound->srcMusic->volume, 0.25f);
    EXPECT_EQ(Prefs().GetInt("sound_volume", -1), 57);
    EXPECT_EQ(Prefs().GetInt("music_volume", -1), 25);

    // 0.999 is 99.9 hundredths: 99 is stored, where rounding would give 100.
    sound->OnMusicVolumeChange(0.999f);  // truncated, not rounded
    EXPECT_EQ(Prefs().GetInt("music_volume", -1), 99);
}

// Reading a stored volume and storing it again never loses a hundredth.
TEST_F(SoundManagerTest, StoredVolumesSurviveARoundTrip) {
    // Music takes the complement of the sound value, so the two keys differ in every pass except
    // at 50 and a mix-up between them is caught. Each value goes from stored integer to float and
    // back through the truncating setter, where a float just under its hundredth would come out
    // one lower.
    for (int stored = 0; stored <= 100; ++stored) {
        Prefs().SetInt("sound_volume", stored);
        Prefs().SetInt("music_volume", 100 - stored);
        sound->InitFromSettings();
        sound->OnSoundVolumeChange(sound->GetSoundVolume());
        sound->OnMusicVolumeChange(sound->GetMusicVolume());
        EXPECT_EQ(Prefs().GetInt("sound_volume", -1), stored);
        EXPECT_EQ(Prefs().GetInt("music_volume", -1), 100 - stored);
    }
}

TEST_F(SoundManagerTest, VolumeOutsideTheUnitRangeIsRefused) {
    // Neither value is the default or equal to the other, so the checks at the end can tell a kept
    // volume from a reset or a swapped one.
    sound->OnSoundVolumeChange(0.4f);
    sound->OnMusicVolumeChange(0.6f);
    for (float bad : {-0.01f, 1.01f, 250.0f}) {
        sound->OnSoundVolumeChange(bad);
        sound->OnMusicVolumeChange(bad);
    }
    // Three bad values through two setters make six messages; the music setter logs the same text
    // as the sound setter.
    EXPECT_EQ(log.InfoCount("Sound volume is out of range 0-1."), 6);
    EXPECT_EQ(Prefs().GetInt("sound_volume", -1), 40) << "a refused volume is not stored";
    EXPECT_FLOAT_EQ(sound->GetSoundVolume(), 0.4f);
    EXPECT_FLOAT_EQ(sound->GetMusicVolume(), 0.6f);
    EXPECT_FLOAT_EQ(sound->srcEffects->volume, 0.4f);
    EXPECT_FLOAT_EQ(sound->srcMusic->volume, 0.6f);
}

// One row per effect call. The manager is passed to play as an argument rather than captured, so a
// single table serves every test although each has its own fixture. combos selects the source
// expected to play.
struct EffectCase {
    const char* name;
    std::function<void(SoundMngrBeh&)> play;
    bool combos;
    std::set<std::string> clips;  // any of these
};

// Built once on first use and shared, hence const. PlayTileShift isn't in the table; the tests
// that cover it call it themselves.
const std::vector<EffectCase>& Effects() {
    static const std::vector<EffectCase> effects = {
        {"ButtonClick", [](SoundMngrBeh& s) { s.PlayButtonClick(); }, false, {"click"}},
        {"WarningTick", [](SoundMngrBeh& s) { s.PlayWarningTick(); }, false, {"tick"}},
        {"GameStart", [](SoundMngrBeh& s) { s.PlayGameStart(); }, false, {"start"}},
        {"TilesBump", [](SoundMngrBeh& s) { s.PlayTilesBump(); }, false, {"bump"}},
        {"TileMismatch", [](SoundMngrBeh& s) { s.PlayTileMismatch(); }, false, {"mismatch"}},
        {"TileComplete",
         [](SoundMngrBeh& s) { s.PlayTileComplete(); },
         false,
         {"complete0", "complete1", "complete2"}},
        {"BonusComplete", [](SoundMngrBeh& s) { s.PlayBonusComplete(); }, true, {"bonus0", "bonus1"}},
        {"GameWin", [](SoundMngrBeh& s) { s.PlayGameWin(); }, false, {"win"}},
        {"GameLose", [](SoundMngrBeh& s) { s.PlayGameLose(); }, false, {"lose"}},
        // The shutting sounds are crossed over.
        {"FailShut1", [](SoundMngrBeh& s) { s.PlayFailShut1(); }, false, {"shut2"}},
        {"FailShut2", [](SoundMngrBeh& s) { s.PlayFailShut2(); }, false, {"shut1"}},
    };
    return effects;
}

TEST_F(SoundManagerTest, EachEffectPlaysOnceOnItsSourceAtTheSoundVolume) {
    sound->OnSoundVolumeChange(0.7f);
    for (const EffectCase& e : Effects()) {
        // Spoils the volume on the sources behind the manager's back. Finding 0.7 afterwards
        // proves that the play call itself sets the volume again.
        sound->srcEffects->volume = sound->srcCombos->volume = 0.123f;
        const int before = OneShots();
        AudioSource* source = e.combos ? sound->srcCombos : sound->srcEffects;
        const int sourceBefore = source->oneShotCount;
        e.play(*sound);
        // The two counts work together: the total rises by one and so does the expected source, so
        // the other source stayed silent. An effect played on both would make the total before +
        // 2.
        EXPECT_EQ(OneShots(), before + 1) << e.name;
        EXPECT_EQ(source->oneShotCount, sourceBefore + 1) << e.name;
        EXPECT_TRUE(e.clips.count(Last(source))) << e.name << " played " << Last(source);
        EXPECT_FLOAT_EQ(source->volume, 0.7f) << e.name;
        EXPECT_TRUE(source->IsPlaying()) << e.name;
    }
}

TEST_F(SoundManagerTest, WhileSoundIsOffNoEffectPlaysOrTouchesAVolume) {
    // With sound on, a play call rewrites the source's volume, so an untouched 0.3 shows that the
    // switch is checked before that happens.
    sound->srcEffects->volume = sound->srcCombos->volume = 0.3f;
    GameConfig::enableSound = false;
    // A copy, because the shared table is const and needs the extra TileShift row. Its clip set
    // stays empty since nothing may play.
    std::vector<EffectCase> all = Effects();
    all.push_back({"TileShift", [](SoundMngrBeh& s) { s.PlayTileShift(); }, false, {}});
    for (const EffectCase& e : all) e.play(*sound);
    EXPECT_EQ(OneShots(), 0);
    EXPECT_FLOAT_EQ(sound->srcEffects->volume, 0.3f);
    EXPECT_FLOAT_EQ(sound->srcCombos->volume, 0.3f);
}

TEST_F(SoundManagerTest, RandomChoicesReachEveryVariant) {
    std::set<std::string> complete, bonus, shift;
    // If the picks are even and independent, 60 rounds miss one of three variants with a chance of
    // about 3 × (2/3)^60, far below one in a billion. Completion and shift share a source, so each
    // name is read before the next call replaces it.
    for (int i = 0; i < 60; ++i) {
        sound->PlayTileComplete();
        complete.insert(Last(sound->srcEffects));
        sound->PlayBonusComplete();
        bonus.insert(Last(sound->srcCombos));
        sound->PlayTileShift();
        shift.insert(Last(sound->srcEffects));
    }
    EXPECT_EQ(complete, (std::set<std::string>{"complete0", "complete1", "complete2"}));
    EXPECT_EQ(bonus, (std::set<std::string>{"bonus0", "bonus1"}));
    EXPECT_EQ(shift, (std::set<std::string>{"shift1", "shift2"}));

    // An empty list must play nothing at all, rather than pick an element from it.
    sound->sndTileComplete.clear();
    sound->sndBonusComplete.clear();
    const int before = OneShots();
    sound->PlayTileComplete();
    sound->PlayBonusComplete();
    EXPECT_EQ(OneShots(), before);
}

TEST_F(SoundManagerTest, SoundSwitchStopsEffectsAndTestsTheSoundWhenTurnedOn) {
    // Starts something on both sources, so that the switch has two sounds to stop.
    sound->PlayGameWin();
    sound->PlayBonusComplete();
    sound->SwitchSounds();
    EXPECT_FALSE(GameConfig::enableSound);
    EXPECT_EQ(Prefs().GetInt("sounds", -1), 0);
    EXPECT_FALSE(sound->srcEffects->IsPlaying());
    EXPECT_FALSE(sound->srcCombos->IsPlaying());

    // Turning the sound on plays the start clip once as an audible test; turning it off plays
    // nothing.
    const int before = sound->srcEffects->oneShotCount;
    sound->SwitchSounds();
    EXPECT_TRUE(GameConfig::enableSound);
    EXPECT_EQ(Prefs().GetInt("sounds", -1), 1);
    EXPECT_EQ(sound->srcEffects->oneShotCount, before + 1);
    EXPECT_EQ(Last(sound->srcEffects), "start");
}

// Switched on again, the music last asked for starts: the menu's in the menu, a
// level's on its pause screen.
TEST_F(SoundManagerTest, MusicSwitchStopsTheMusicAndRestartsTheMusicLastAskedFor) {
    sound->OnMusicVolumeChange(0.4f);
    sound->PlayLevelMusic(LevelMusic::Work, 0.0f);
    EXPECT_TRUE(sound->srcMusic->IsPlaying());
    sound->SwitchMusic();
    EXPECT_FALSE(GameConfig::enableMusic);
    EXPECT_FALSE(sound->srcMusic->IsPlaying());
    EXPECT_EQ(Prefs().GetInt("music", -1), 0);

    // Requests made while music is off must not start it, yet the manager remembers them. The
    // level's request comes last, so that clip is the one expected after switching on.
    const int plays = sound->srcMusic->playCount;
    sound->PlayMenuMusic(0.0f);
    sound->PlayLevelMusic(LevelMusic::Work, 0.0f);
    EXPECT_EQ(sound->srcMusic->playCount, plays);
    EXPECT_FALSE(sound->srcMusic->IsPlaying());

    // Changed directly on the source; the restart must bring back the manager's own 0.4.
    sound->srcMusic->volume = 0.9f;
    sound->SwitchMusic();
    EXPECT_TRUE(GameConfig::enableMusic);
    EXPECT_EQ(Prefs().GetInt("music", -1), 1);
    EXPECT_EQ(sound->srcMusic->playCount, plays + 1);
    EXPECT_EQ(sound->srcMusic->clip, sound->musPlayWork);
    EXPECT_EQ(sound->srcMusic->lastDelay, 0.0f);
    EXPECT_FLOAT_EQ(sound->srcMusic->volume, 0.4f);
    EXPECT_TRUE(sound->srcMusic->IsPlaying());

    sound->SwitchMusic();
    // The requested delay of 5 isn't remembered with the clip: switching on starts the menu music
    // at once, with delay 0.
    sound->PlayMenuMusic(5.0f);
    sound->SwitchMusic();
    EXPECT_EQ(sound->srcMusic->clip, sound->musMenu);
    EXPECT_EQ(sound->srcMusic->lastDelay, 0.0f);
}

TEST_F(SoundManagerTest, MusicStartsAfterItsDelayAndPausesRegardlessOfTheSwitch) {
    // Starting music applies the manager's volume, still the default 1.0 here, over this value.
    sound->srcMusic->volume = 0.1f;
    sound->PlayMenuMusic(5.0f);
    EXPECT_EQ(sound->srcMusic->clip, sound->musMenu);
    EXPECT_EQ(sound->srcMusic->lastDelay, 5.0f);
    EXPECT_FLOAT_EQ(sound->srcMusic->volume, 1.0f);
    sound->PlayLevelMusic(LevelMusic::Work, 0.5f);
    EXPECT_EQ(sound->srcMusic->clip, sound->musPlayWork);
    EXPECT_EQ(sound->srcMusic->lastDelay, 0.5f);

    // Sets the flag directly instead of calling SwitchMusic, which would stop the music and leave
    // nothing to pause.
    GameConfig::enableMusic = false;
    sound->PauseMusic();
    EXPECT_TRUE(sound->srcMusic->IsPaused());
    sound->UnPauseMusic();
    EXPECT_FALSE(sound->srcMusic->IsPaused());
    sound->StopMusic();
    EXPECT_FALSE(sound->srcMusic->IsPlaying());
}

TEST_F(SoundManagerTest, MissingSourcesAndClipsAreHarmless) {
    sound->srcMusic = sound->srcEffects = sound->srcCombos = nullptr;
    sound->InitFromSettings();
    for (const EffectCase& e : Effects()) e.play(*sound);
    sound->PlayTileShift();
    // Switched in pairs, so that both the off and the on path run without sources and the flags
    // end as they began.
    sound->SwitchMusic();
    sound->SwitchMusic();
    sound->SwitchSounds();
    sound->SwitchSounds();
    sound->OnSoundVolumeChange(0.5f);
    sound->PlayMenuMusic(0.0f);
    sound->PauseMusic();
    sound->UnPauseMusic();
    sound->StopMusic();
    // The volume is kept in the manager itself, so it can be changed and read back with no source
    // to hold it.
    EXPECT_FLOAT_EQ(sound->GetSoundVolume(), 0.5f);
    EXPECT_TRUE(log.All().empty());
}

}  // namespace
}  // namespace inlay
