// Loudness as broadcast meters measure it: K-weighting (a high shelf for the head, a high-pass
// for what ears barely hear), mean square over 400 ms blocks overlapping by three quarters,
// then an absolute gate at -70 LUFS and a relative one 10 LU below the blocks that pass it.

#include <algorithm>
#include <cmath>

#include "artgen/audio.h"

namespace artgen {

namespace {

constexpr double kPi = 3.14159265358979323846;

struct Biquad {
    double b0, b1, b2, a1, a2;
    double z1 = 0, z2 = 0;
    double Process(double x) {
        const double y = b0 * x + z1;
        z1 = b1 * x - a1 * y + z2;
        z2 = b2 * x - a2 * y;
        return y;
    }
};

// The two K-weighting stages, designed for any sample rate from their analogue prototypes.
Biquad HeadShelf(double rate) {
    const double f0 = 1681.974450955533, gainDb = 3.999843853973347, q = 0.7071752369554196;
    const double k = std::tan(kPi * f0 / rate);
    const double vh = std::pow(10.0, gainDb / 20.0), vb = std::pow(vh, 0.4996667741545416);
    const double a0 = 1.0 + k / q + k * k;
    return {(vh + vb * k / q + k * k) / a0, 2.0 * (k * k - vh) / a0, (vh - vb * k / q + k * k) / a0,
            2.0 * (k * k - 1.0) / a0, (1.0 - k / q + k * k) / a0};
}

Biquad LowCut(double rate) {
    const double f0 = 38.13547087602444, q = 0.5003270373238773;
    const double k = std::tan(kPi * f0 / rate);
    const double a0 = 1.0 + k / q + k * k;
    return {1.0, -2.0, 1.0, 2.0 * (k * k - 1.0) / a0, (1.0 - k / q + k * k) / a0};
}

double ToLufs(double meanSquare) {
    return -0.691 + 10.0 * std::log10(std::max(meanSquare, 1e-20));
}

}  // namespace

double Loudness(const Clip& clip) {
    const size_t frames = clip.Frames();
    if (frames == 0 || clip.channels < 1) return -200.0;
    // Weighted power of every frame, channels summed; a mono clip sounds from both speakers.
    std::vector<double> power(frames, 0.0);
    const double perChannel = clip.channels == 1 ? 2.0 : 1.0;
    for (int ch = 0; ch < clip.channels; ++ch) {
        Biquad shelf = HeadShelf(clip.sampleRate), cut = LowCut(clip.sampleRate);
        for (size_t i = 0; i < frames; ++i) {
            const double y = cut.Process(shelf.Process(clip.samples[i * clip.channels + ch]));
            power[i] += perChannel * y * y;
        }
    }
    // Blocks of 400 ms every 100 ms; a clip shorter than a block is one block.
    const size_t block = std::min(frames, static_cast<size_t>(0.4 * clip.sampleRate));
    const size_t hop = std::max<size_t>(1, block / 4);
    std::vector<double> blocks;
    for (size_t start = 0; start + block <= frames; start += hop) {
        double sum = 0;
        for (size_t i = start; i < start + block; ++i) sum += power[i];
        blocks.push_back(sum / block);
    }
    auto gatedMean = [&](double gate) {
        double sum = 0;
        int n = 0;
        for (double b : blocks)
            if (ToLufs(b) > gate) sum += b, ++n;
        return n > 0 ? sum / n : 0.0;
    };
    const double relativeGate = ToLufs(gatedMean(-70.0)) - 10.0;
    return ToLufs(gatedMean(std::max(-70.0, relativeGate)));
}

}  // namespace artgen
