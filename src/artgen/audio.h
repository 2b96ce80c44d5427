// Sound clips in memory and the synthesised sounds of the pack.
#pragma once

#include <cstddef>
#include <vector>

namespace artgen {

constexpr int kSampleRate = 44100;

struct Clip {
    int sampleRate = kSampleRate;
    int channels = 1;
    std::vector<float> samples;  // interleaved, full scale is 1
    bool loop = false;

    size_t Frames() const { return channels > 0 ? samples.size() / channels : 0; }
};

enum class Effect {
    ButtonClick,
    FailShut1,
    FailShut2,
    TilesBump,
    TileShift1,
    TileShift2,
    TileComplete,   // variants 0..2
    BonusComplete,  // variants 0..2
    PlayStart,
    GameWin,
    GameLose,
};
constexpr int kCompleteVariants = 3;

Clip SynthEffect(Effect effect, int variant = 0);

enum class Music { Menu, Work };
// A seamless loop of a whole number of bars, stereo.
Clip SynthMusic(Music piece);

}  // namespace artgen
