// The mix a player hears: scripted lists of what the game asks of the sound
// manager, rendered offline through the real mixer with the pack's own
// sounds, as a device takes them (only while something sounds). Each sound
// keeps its own level, nothing clicks at a stop or a pause, a sound started
// twice at once plays once, and matches sit above the music without burying it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "PackClip.h"
#include "TestScene.h"
#include "artgen/audio.h"
#include "platform/Audio.h"
#include "ui/SoundMngrBeh.h"

namespace inlay {
namespace {

constexpr int kRate = 44100;
constexpr long kFrame = kRate / 60;  // samples in one frame of the game

long At(double seconds) {
    return std::lround(seconds * kRate);
}

using testing::FromPack;

struct PackSounds {
    AudioClipPtr Effect(artgen::Effect e, int variant = 0) {
        return FromPack(artgen::SynthEffect(e, variant), "effect");
    }
    AudioClipPtr shift1 = Effect(artgen::Effect::TileShift1), shift2 = Effect(artgen::Effect::TileShift2);
    std::vector<AudioClipPtr> complete = {Effect(artgen::Effect::TileComplete, 0),
                                          Effect(artgen::Effect::TileComplete, 1),
                                          Effect(artgen::Effect::TileComplete, 2)};
    std::vector<AudioClipPtr> bonus = {Effect(artgen::Effect::BonusComplete, 0),
                                       Effect(artgen::Effect::BonusComplete, 1),
                                       Effect(artgen::Effect::BonusComplete, 2)};
    AudioClipPtr click = Effect(artgen::Effect::ButtonClick);
    AudioClipPtr tick = Effect(artgen::Effect::WarningTick);
    AudioClipPtr mismatch = Effect(artgen::Effect::TileMismatch);
    AudioClipPtr failShut1 = Effect(artgen::Effect::FailShut1), failShut2 = Effect(artgen::Effect::FailShut2);
    AudioClipPtr win = Effect(artgen::Effect::GameWin), lose = Effect(artgen::Effect::GameLose);
    AudioClipPtr start = Effect(artgen::Effect::PlayStart), bump = Effect(artgen::Effect::TilesBump);
    AudioClipPtr menu = FromPack(artgen::SynthMusic(artgen::Music::Menu), "menu");
    AudioClipPtr work = FromPack(artgen::SynthMusic(artgen::Music::Work), "work");
};

const PackSounds& Pack() {
    static const PackSounds pack;
    return pack;
}

using Stereo = std::vector<float>;

// A moment of the game, in samples from the start of the render, and what it asks.
struct Cue {
    long at;
    std::function<void(AudioMixer&)> act;
};

double Loudness(const Stereo& s) {
    artgen::Clip clip;
    clip.channels = 2;
    clip.samples = s;
    return artgen::Loudness(clip);
}

float Peak(const Stereo& s) {
    float peak = 0.0f;
    for (float v : s) peak = std::max(peak, std::fabs(v));
    return peak;
}

Stereo Minus(const Stereo& a, const Stereo& b) {
    Stereo d(a.size());
    for (size_t i = 0; i < a.size(); ++i) d[i] = a[i] - b[i];
    return d;
}

float LargestDifference(const Stereo& a, const Stereo& b) {
    return Peak(Minus(a, b));
}

// The largest step from one sample to the next in frames [from, to) of a render.
float LargestStep(const Stereo& s, long from, long to) {
    float step = 0.0f;
    for (long f = std::max(from, 1L); f < std::min(to, static_cast<long>(s.size() / 2)); ++f)
        for (int ch = 0; ch < 2; ++ch) step = std::max(step, std::fabs(s[2 * f + ch] - s[2 * (f - 1) + ch]));
    return step;
}

// The same for frames [from, to) of a clip (wrapping round a loop's end), at gain 1.
float LargestStep(const AudioClip& clip, long from, long to) {
    const long n = clip.Frames();
    auto frame = [&](long f) {
        f = ((f % n) + n) % n;
        float l, r;
        clip.ReadFrame(static_cast<size_t>(f), l, r);
        return std::pair<float, float>{l, r};
    };
    float step = 0.0f;
    for (long f = from + 1; f < to; ++f) {
        const auto [l0, r0] = frame(f - 1);
        const auto [l1, r1] = frame(f);
        step = std::max({step, std::fabs(l1 - l0), std::fabs(r1 - r0)});
    }
    return step;
}

// The frame of a clip's loudest sample in [from, to): where a cut would click the most.
long LoudestFrame(const AudioClip& clip, long from, long to) {
    long best = from;
    float loudest = 0.0f;
    for (long f = from; f < to; ++f) {
        float l, r;
        clip.ReadFrame(static_cast<size_t>(f), l, r);
        if (std::max(std::fabs(l), std::fabs(r)) > loudest)
            loudest = std::max(std::fabs(l), std::fabs(r)), best = f;
    }
    return best;
}

class MixTest : public testing::SceneTest {
  protected:
    MixTest() {
        sound = scene().Get(scene().CreateObject("Sound"))->AddComponent<SoundMngrBeh>();
        const PackSounds& p = Pack();
        sound->sndButtonClick = p.click;
        sound->sndWarningTick = p.tick;
        sound->sndFailShut1 = p.failShut1;
        sound->sndFailShut2 = p.failShut2;
        sound->sndTilesBump = p.bump;
        sound->sndTileShift1 = p.shift1;
        sound->sndTileShift2 = p.shift2;
        sound->sndTileMismatch = p.mismatch;
        sound->sndTileComplete = p.complete;
        sound->sndBonusComplete = p.bonus;
        sound->sndPlayStart = p.start;
        sound->sndGameWin = p.win;
        sound->sndGameLose = p.lose;
        sound->musMenu = p.menu;
        sound->musPlayWork = p.work;
    }

    // One clip for each random choice, so that two renders differ only in what they are asked.
    void OneVariantEach() {
        sound->sndTileShift2 = sound->sndTileShift1;
        sound->sndTileComplete = {Pack().complete[0]};
        sound->sndBonusComplete = {Pack().bonus[0]};
    }

    // `seconds` of the mix on a fresh mixer, each cue run at its sample. The
    // mixer is asked for the game's frames only while something sounds, as a
    // device that rests in silence asks for them.
    Stereo Render(std::vector<Cue> cues, double seconds) {
        AudioMixer mixer;
        sound->srcMusic = mixer.CreateSource("music");
        sound->srcMusic->loop = true;
        sound->srcEffects = mixer.CreateSource("effects");
        sound->srcCombos = mixer.CreateSource("combos");
        sound->srcMusic->volume = sound->GetMusicVolume();
        sound->srcEffects->volume = sound->srcCombos->volume = sound->GetSoundVolume();
        Random::Seed(7);
        std::stable_sort(cues.begin(), cues.end(), [](const Cue& a, const Cue& b) { return a.at < b.at; });
        const long total = At(seconds);
        Stereo out(2 * static_cast<size_t>(total), 0.0f);
        size_t next = 0;
        for (long done = 0; done < total;) {
            while (next < cues.size() && cues[next].at <= done) cues[next++].act(mixer);
            long end = std::min(total, done + kFrame);
            if (next < cues.size()) end = std::min(end, cues[next].at);
            if (mixer.IsSounding()) mixer.Mix(out.data() + 2 * done, static_cast<int>(end - done), kRate);
            done = end;
        }
        sound->srcMusic = sound->srcEffects = sound->srcCombos = nullptr;
        return out;
    }

    Cue Ask(double seconds, std::function<void(SoundMngrBeh&)> act) {
        SoundMngrBeh* s = sound;
        return {At(seconds), [s, act](AudioMixer&) { act(*s); }};
    }

    SoundMngrBeh* sound = nullptr;
};

// A match plays the shift and, in the same frame, the figure's chime; the
// shift stays at a fifth of the sound volume.
TEST_F(MixTest, TheShiftOfAMatchPlaysAtAFifthBesideItsChime) {
    OneVariantEach();
    for (float volume : {1.0f, 0.5f}) {
        SCOPED_TRACE("sound volume " + std::to_string(volume));
        sound->OnSoundVolumeChange(volume);
        const Stereo match = Render({Ask(0.1,
                                         [](SoundMngrBeh& s) {
                                             s.PlayTileShift();
                                             s.PlayTileComplete();
                                         })},
                                    1.5);
        const Stereo chime = Render({Ask(0.1, [](SoundMngrBeh& s) { s.PlayTileComplete(); })}, 1.5);
        const Stereo shift = Render({Ask(0.1, [](SoundMngrBeh& s) { s.PlayTileShift(); })}, 1.5);
        sound->OnSoundVolumeChange(1.0f);
        const Stereo full =
            Render({{At(0.1), [&](AudioMixer&) { sound->srcEffects->PlayOneShot(Pack().shift1); }}}, 1.5);

        EXPECT_LT(LargestDifference(Minus(match, chime), shift), 1e-4f)
            << "the chime changed the shift's level";
        Stereo fifth = full;
        for (float& v : fifth) v *= 0.2f * volume;
        EXPECT_LT(LargestDifference(shift, fifth), 1e-4f);
    }
}

// The spring's warning ticks while a chime rings: the chime goes on at its level.
TEST_F(MixTest, AWarningTickLeavesOtherSoundsAtTheirLevel) {
    OneVariantEach();
    auto chime = [](SoundMngrBeh& s) { s.PlayTileComplete(); };
    auto tick = [](SoundMngrBeh& s) { s.PlayWarningTick(); };
    const Stereo both = Render({Ask(0.1, chime), Ask(0.3, tick), Ask(0.8, tick)}, 2.0);
    const Stereo ticks = Render({Ask(0.3, tick), Ask(0.8, tick)}, 2.0);
    const Stereo alone = Render({Ask(0.1, chime)}, 2.0);
    EXPECT_GT(Peak(ticks), 0.01f) << "the tick is heard";
    EXPECT_LT(LargestDifference(Minus(both, ticks), alone), 1e-4f);
}

// Several areas failing in one frame each ask for the same thud; a sound
// asked again in the next frame is the same sound too. Asked again a little
// later it plays again, softer while the first one still rings.
TEST_F(MixTest, OneClipStartedMoreThanOnceAtOncePlaysOnce) {
    OneVariantEach();
    struct Case {
        const char* name;
        std::function<void(SoundMngrBeh&)> play;
        std::vector<double> again;   // seconds after the first start
        double louderAtMost;         // the whole, over the first alone, in LU
        float secondFrom, secondTo;  // the second start's peak, of the first one's
    };
    auto thud = [](SoundMngrBeh& s) { s.PlayFailShut1(); };
    auto chime = [](SoundMngrBeh& s) { s.PlayTileComplete(); };
    const std::vector<Case> cases = {
        {"three areas fail in one frame", thud, {0.0, 0.0}, 2.0, 0.0f, 0.0f},
        {"the next frame", chime, {1.0 / 60}, 2.0, 0.0f, 0.0f},
        {"a quarter of a second later", chime, {0.25}, 2.5, 0.2f, 0.8f},
        {"once the first has faded", chime, {1.4}, 0.1, 0.999f, 1.001f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Cue> cues = {Ask(0.1, c.play)};
        for (double t : c.again) cues.push_back(Ask(0.1 + t, c.play));
        const Stereo once = Render({Ask(0.1, c.play)}, 3.0);
        const Stereo many = Render(cues, 3.0);
        EXPECT_LE(Loudness(many) - Loudness(once), c.louderAtMost);
        EXPECT_GE(Peak(many), Peak(once) * 0.999f);
        if (c.secondTo > 0.0f) {
            const float second = Peak(Minus(many, once)) / Peak(once);
            EXPECT_GE(second, c.secondFrom);
            EXPECT_LE(second, c.secondTo);
        }
    }
}

// A clip as the mixer plays it from `start` (frames into the render) at full
// volume: through the headroom and delayed by the limiter's look-ahead. A
// loop sounds before its start too, as if it had been playing all along.
Stereo Placed(const AudioClip& clip, long start, double seconds, bool loop) {
    Stereo out(2 * static_cast<size_t>(At(seconds)), 0.0f);
    const long n = clip.Frames();
    for (long f = 0; f < At(seconds); ++f) {
        long at = f - start - Limiter::lookahead;
        if (loop) at = ((at % n) + n) % n;
        if (at < 0 || at >= n) continue;
        float l, r;
        clip.ReadFrame(static_cast<size_t>(at), l, r);
        out[2 * f] = l * AudioMixer::headroom;
        out[2 * f + 1] = r * AudioMixer::headroom;
    }
    return out;
}

// The steepest a fade of at least 5 ms along a half cosine moves a gain in one sample.
constexpr float kRampSlope = 3.14159265f / 2 / (0.005f * kRate);

// At every stop, pause, focus loss, advert and music start or change the
// output fades: from one sample to the next it moves no further than the
// sounds themselves do there, plus a fade's own slope. Each cut is put at the
// music's loudest sample, where a hard cut would click the most. A resume
// takes up the sound where its fade left it; there the output steps no further
// than the sound does around that moment.
TEST_F(MixTest, NoStopOrPauseEdgeStepsFurtherThanTheSoundItself) {
    const AudioClip& work = *Pack().work;
    const AudioClip& win = *Pack().win;
    const long p = LoudestFrame(work, At(1.0), At(2.0));
    const double edge = static_cast<double>(p) / kRate, later = edge + 0.4, length = edge + 1.0;
    const long winAt = LoudestFrame(win, At(0.4), At(1.5));
    const Stereo music = Placed(work, 0, length, true);
    const Stereo menuFromEdge = Placed(*Pack().menu, p, length, true);
    const Stereo workFromEdge = Placed(work, p, length, true);
    const Stereo winFromStart = Placed(win, 0, length, false);
    const float resumeStep = AudioMixer::headroom * (LargestStep(work, p - At(0.01), p + At(0.06)) +
                                                     Peak(music) / AudioMixer::headroom * kRampSlope);
    auto playMusic = [](SoundMngrBeh& s) { s.PlayLevelMusic(LevelMusic::Work, 0.0f); };
    struct Case {
        const char* name;
        std::vector<Cue> cues;
        std::vector<const Stereo*> sounding;  // what fades at the cut
        bool resumes;
    };
    const std::vector<Case> cases = {
        {"pause and resume",
         {Ask(0, playMusic), Ask(edge, [](SoundMngrBeh& s) { s.PauseMusic(); }),
          Ask(later, [](SoundMngrBeh& s) { s.UnPauseMusic(); })},
         {&music},
         true},
        {"music stops",
         {Ask(0, playMusic), Ask(edge, [](SoundMngrBeh& s) { s.StopMusic(); })},
         {&music},
         false},
        {"focus lost and back",
         {Ask(0, playMusic),
          {p, [](AudioMixer& m) { m.SetHostPaused(true); }},
          {At(later), [](AudioMixer& m) { m.SetHostPaused(false); }}},
         {&music},
         true},
        {"an advert",
         {Ask(0, playMusic),
          {p, [](AudioMixer& m) { m.SetPaused(true); }},
          {At(later), [](AudioMixer& m) { m.SetPaused(false); }}},
         {&music},
         true},
        {"menu music after the level's",
         {Ask(0, playMusic), Ask(edge, [](SoundMngrBeh& s) { s.PlayMenuMusic(0.0f); })},
         {&music, &menuFromEdge},
         false},
        {"music starts", {Ask(edge, playMusic)}, {&workFromEdge}, false},
        {"sound switched off while the win plays",
         {Ask(0, [](SoundMngrBeh& s) { s.PlayGameWin(); }),
          {winAt, [this](AudioMixer&) { sound->SwitchSounds(); }}},
         {&winFromStart},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameConfig::enableSound = true;
        const Stereo out = Render(c.cues, length);
        const long cut = c.cues[1 % c.cues.size()].at;
        int over = 0;
        for (long f = cut; f < cut + At(0.03); ++f)
            for (int ch = 0; ch < 2; ++ch) {
                float allowed = 1e-4f;
                for (const Stereo* s : c.sounding)
                    allowed += std::fabs((*s)[2 * f + ch] - (*s)[2 * (f - 1) + ch]) +
                               std::fabs((*s)[2 * (f - 1) + ch]) * kRampSlope;
                const float step = std::fabs(out[2 * f + ch] - out[2 * (f - 1) + ch]);
                if (step > allowed && ++over <= 3)
                    ADD_FAILURE() << "a step of " << step << " at frame " << f << ", the sound allows "
                                  << allowed;
            }
        if (c.resumes) {
            const float step = LargestStep(out, At(later) - 1, At(later) + At(0.03));
            EXPECT_LE(step, resumeStep) << "at the resume";
        }
    }
}

// Leaving a paused level by Home: the music resumes and stops in one frame
// and the click plays. Nothing of the paused music is heard with the click.
TEST_F(MixTest, LeavingAPausedLevelPlaysNothingOfItsMusic) {
    const long p = LoudestFrame(*Pack().work, At(1.0), At(2.0));
    const double edge = static_cast<double>(p) / kRate;
    auto home = [](SoundMngrBeh& s) {
        s.UnPauseMusic();
        s.PlayButtonClick();
        s.StopMusic();
    };
    const Stereo left = Render({Ask(0, [](SoundMngrBeh& s) { s.PlayLevelMusic(LevelMusic::Work, 0.0f); }),
                                Ask(edge, [](SoundMngrBeh& s) { s.PauseMusic(); }), Ask(edge + 0.5, home)},
                               edge + 1.0);
    const Stereo click = Render({Ask(edge + 0.5, [](SoundMngrBeh& s) { s.PlayButtonClick(); })}, edge + 1.0);
    const Stereo after(left.begin() + 2 * At(edge + 0.3), left.end());
    const Stereo clickAfter(click.begin() + 2 * At(edge + 0.3), click.end());
    EXPECT_LT(LargestDifference(after, clickAfter), 1e-4f);
}

// A match as the game plays it: the shift and the figure's chime, and a
// frame later the chain's bump as it closes the gap; when the gem lands, the
// place's chime and its own bump.
class BalanceTest : public MixTest {
  protected:
    static void Chime(SoundMngrBeh& s, bool bonus) { bonus ? s.PlayBonusComplete() : s.PlayTileComplete(); }
    void Match(std::vector<Cue>& cues, double at, bool bonus) {
        cues.push_back(Ask(at, [bonus](SoundMngrBeh& s) {
            s.PlayTileShift();
            Chime(s, bonus);
        }));
        cues.push_back(Ask(at + kFlight, [bonus](SoundMngrBeh& s) { Chime(s, bonus); }));
        for (double bump : {at + 1.0 / 60, at + kFlight + 1.0 / 60})
            cues.push_back(Ask(bump, [](SoundMngrBeh& s) { s.PlayTilesBump(); }));
    }
    static constexpr double kFlight = 0.15;  // the gem's flight to its place
};

// One match sits four to six loudness units above the level music.
TEST_F(BalanceTest, OneMatchSitsAFewUnitsAboveTheMusic) {
    const double music =
        Loudness(Render({Ask(0, [](SoundMngrBeh& s) { s.PlayLevelMusic(LevelMusic::Work, 0.0f); })}, 30.0));
    for (bool bonus : {false, true}) {
        SCOPED_TRACE(bonus ? "with a bonus" : "plain");
        std::vector<Cue> cues;
        Match(cues, 0.1, bonus);
        const double match = Loudness(Render(cues, 2.0));
        EXPECT_GE(match - music, 4.0) << "match " << match << ", music " << music;
        EXPECT_LE(match - music, 6.0) << "match " << match << ", music " << music;
    }
}

// A wrong pair is an answer, not an event: heard a little under the level
// music and far under a match, at its own gain of the sound volume.
TEST_F(BalanceTest, AWrongPairIsSofterThanTheMusic) {
    auto mismatch = [](SoundMngrBeh& s) { s.PlayTileMismatch(); };
    const double music =
        Loudness(Render({Ask(0, [](SoundMngrBeh& s) { s.PlayLevelMusic(LevelMusic::Work, 0.0f); })}, 30.0));
    std::vector<Cue> cues;
    Match(cues, 0.1, false);
    const double match = Loudness(Render(cues, 2.0));
    const double wrong = Loudness(Render({Ask(0.1, mismatch)}, 2.0));
    EXPECT_LE(wrong - music, -1.0) << "wrong pair " << wrong << ", music " << music;
    EXPECT_GE(wrong - music, -6.0) << "wrong pair " << wrong << ", music " << music;
    EXPECT_LE(wrong - match, -6.0) << "wrong pair " << wrong << ", match " << match;

    const Stereo half = Render({Ask(0.1, mismatch)}, 1.0);
    Stereo full =
        Render({{At(0.1), [&](AudioMixer&) { sound->srcEffects->PlayOneShot(Pack().mismatch); }}}, 1.0);
    for (float& v : full) v *= SoundMngrBeh::volumeTileMismatch;
    EXPECT_LT(LargestDifference(half, full), 1e-4f);
}

// Endless at two matches a second, each completion earning the speed bonus
// as it does at that pace: the mix stays at -14 LUFS or below and the
// limiter all but never reaches its ceiling.
TEST_F(BalanceTest, ABusyEndlessGameLeavesTheMusicAudible) {
    std::vector<Cue> cues = {Ask(0, [](SoundMngrBeh& s) { s.PlayLevelMusic(LevelMusic::Work, 0.0f); })};
    for (int i = 0; i < 118; ++i) {
        const double at = 0.5 + 0.5 * i;
        Match(cues, at, true);
    }
    const Stereo mix = Render(cues, 60.0);
    EXPECT_LE(Loudness(mix), -14.0);
    const long atCeiling =
        std::count_if(mix.begin(), mix.end(), [](float v) { return std::fabs(v) >= 0.96f; });
    EXPECT_LE(static_cast<double>(atCeiling) / static_cast<double>(mix.size()), 0.0001);
}

}  // namespace
}  // namespace inlay
