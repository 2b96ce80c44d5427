// The mixer's output: the pack's completion sounds overlapping as they do on
// every match (the gem's, then its place's when the gem lands) never clip and
// never jump, with or without the level music under them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "PackClip.h"
#include "artgen/audio.h"
#include "platform/Audio.h"

namespace inlay {
namespace {

using testing::FromPack;

// The largest change from one sample to the next in any channel of a clip.
float LargestStep(const AudioClip& clip) {
    float step = 0.0f;
    for (size_t i = static_cast<size_t>(clip.channels); i < clip.samples.size(); ++i)
        step =
            std::max(step, std::fabs(clip.samples[i] - clip.samples[i - static_cast<size_t>(clip.channels)]));
    return step;
}

struct Sounds {
    AudioClipPtr gem = FromPack(artgen::SynthEffect(artgen::Effect::TileComplete, 0), "complete0");
    AudioClipPtr hole = FromPack(artgen::SynthEffect(artgen::Effect::TileComplete, 2), "complete2");
    AudioClipPtr bonus = FromPack(artgen::SynthEffect(artgen::Effect::BonusComplete, 1), "bonus1");
    AudioClipPtr music = FromPack(artgen::SynthMusic(artgen::Music::Work), "work");
};

const Sounds& PackSounds() {
    static const Sounds sounds;
    return sounds;
}

struct Case {
    const char* name;
    bool bonusHole;  // the place's completion earned a bonus (the combos source)
    bool music;
};

TEST(AudioMixer, OverlappingCompletionsAtFullVolumeNeverClipNorJump) {
    constexpr int rate = 44100;
    const Sounds& s = PackSounds();
    const std::vector<Case> cases = {
        {"two completions", false, false},
        {"a completion and a bonus", true, false},
        {"a completion and a bonus over the music", true, true},
    };
    for (const Case& c : cases)
        for (int apartMs : {50, 100, 180}) {
            SCOPED_TRACE(std::string(c.name) + ", " + std::to_string(apartMs) + " ms apart");
            AudioMixer mixer;
            AudioSource* music = mixer.CreateSource("music");
            AudioSource* effects = mixer.CreateSource("effects");
            AudioSource* combos = mixer.CreateSource("combos");
            const AudioClipPtr& hole = c.bonusHole ? s.bonus : s.hole;
            // Everything at full volume, the hole's sound on its own source.
            float stepBudget = LargestStep(*s.gem) + LargestStep(*hole);
            if (c.music) {
                music->clip = s.music;
                music->loop = true;
                music->Play();
                stepBudget += LargestStep(*s.music);
            }
            stepBudget *= AudioMixer::headroom;

            const int apart = rate * apartMs / 1000;
            const int total = apart + hole->Frames() + 2 * rate / 10;
            std::vector<float> out(2 * static_cast<size_t>(total));
            effects->PlayOneShot(s.gem);
            // Blocks of an odd size, as a device asks for them.
            int done = 0;
            bool holeStarted = false;
            while (done < total) {
                if (!holeStarted && done >= apart) {
                    (c.bonusHole ? combos : effects)->PlayOneShot(hole);
                    holeStarted = true;
                }
                const int block = std::min({441, total - done, holeStarted ? total : apart - done});
                mixer.Mix(out.data() + 2 * static_cast<size_t>(done), block, rate);
                done += block;
            }
            float peak = 0.0f, step = 0.0f;
            for (size_t i = 0; i < out.size(); ++i) {
                peak = std::max(peak, std::fabs(out[i]));
                if (i >= 2) step = std::max(step, std::fabs(out[i] - out[i - 2]));
            }
            EXPECT_LE(peak, 1.0f);
            EXPECT_LE(step, stepBudget) << "a jump in the mix";
            EXPECT_GT(peak, 0.2f) << "the sounds are heard";
        }
}

// A single loud sample is brought down to the ceiling by a gain that was
// already on its way down, and the gain comes back up slowly afterwards.
TEST(AudioMixer, LimiterRampsDownBeforeAPeakAndRecoversSlowly) {
    constexpr int rate = 44100, frames = rate / 2;
    std::vector<float> buf(2 * frames, 0.5f);
    const int peakAt = 1000;
    buf[2 * peakAt] = buf[2 * peakAt + 1] = 2.0f;
    Limiter limiter;
    limiter.Process(buf.data(), frames, rate);
    const int out = peakAt + Limiter::lookahead;  // where the peak comes out
    EXPECT_NEAR(buf[2 * out], Limiter::ceiling, 1e-4f);
    EXPECT_NEAR(buf[2 * (out - Limiter::lookahead - 1)], 0.5f, 1e-6f) << "untouched before the ramp";
    for (int f = out - Limiter::lookahead; f < frames; ++f) {
        const float gainStep = std::fabs(buf[2 * f] - buf[2 * (f - 1)]);
        if (f == out || f == out + 1) continue;  // the peak itself
        EXPECT_LT(gainStep, 0.01f) << "frame " << f;
    }
    // Still well down 10 ms later, nearly back after a third of a second.
    EXPECT_LT(buf[2 * (out + rate / 100)], 0.3f);
    EXPECT_GT(buf[2 * (frames - 1)], 0.48f);
}

}  // namespace
}  // namespace inlay
