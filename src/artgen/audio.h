// Sound clips in memory and the synthesised sounds of the pack.
#pragma once

#include <cstddef>
#include <vector>

#include "pack/PackNames.h"

namespace artgen {

constexpr int kSampleRate = 44100;

struct Clip {
    int sampleRate = kSampleRate;
    int channels = 1;
    std::vector<float> samples;  // interleaved, full scale is 1
    bool loop = false;
    std::vector<double> onsets;  // seconds at which notes start (not written to the file)

    size_t Frames() const { return channels > 0 ? samples.size() / channels : 0; }
};

enum class Effect {
    ButtonClick,
    WarningTick,  // a spring about to overflow
    LockedClick,  // a tap on a locked level
    FailShut1,
    FailShut2,
    TilesBump,
    TileShift1,
    TileShift2,
    TileMismatch,   // a figure and a place that do not fit
    TileComplete,   // variants 0..2
    BonusComplete,  // variants 0..2
    PlayStart,
    GameWin,
    GameLose,
};
constexpr int kCompleteVariants = packnames::kCompleteVariants;

Clip SynthEffect(Effect effect, int variant = 0);
// The loudness an effect is made at, in LUFS: a match (its shift, two chimes and two bumps)
// about five above the music, the fanfares a little louder, the warning tick soft.
double EffectLoudness(Effect effect);

enum class Music { Menu, Work };
// A seamless loop of a whole number of bars, stereo.
Clip SynthMusic(Music piece);
double MusicLoudness(Music piece);

// Integrated loudness in LUFS (K-weighted, gated, as broadcast meters measure it); a mono clip
// counts as played from both speakers, as the game plays it.
double Loudness(const Clip& clip);

}  // namespace artgen
