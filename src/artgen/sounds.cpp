// Sound effects.

#include <array>

#include "synth.h"

namespace artgen {

namespace {

using synth::Buffer;
using synth::Note;

constexpr double kFs = kSampleRate;

// The length is rounded down to whole frames. The buffer does not loop, so any part of a note that
// runs past its end is dropped.
Buffer Make(double seconds) {
    return Buffer(static_cast<size_t>(seconds * kFs), false);
}

// Below this a tail is silence: -60 dB of full scale.
constexpr float kSilence = 0.001f;

// Reverb, a fade-in, the level and the trimmed tail: every effect goes through here.
Clip Finish(Buffer b, Effect effect, float reverb = 0.18f) {
    b.Reverb(reverb, 0.78f, 0.4f);
    b.Fade(0.002, 0.0);
    Clip clip = b.ToClip(1);
    // Levelled, trimmed where it falls below silence, then levelled again
    // without the tail; a quiet sound may then end in a little more
    // silence, which goes too.
    synth::SetLoudness(clip, EffectLoudness(effect));
    synth::TrimTail(clip, kSilence, 0.006);
    synth::SetLoudness(clip, EffectLoudness(effect));
    synth::TrimTail(clip, kSilence, 0.006);
    return clip;
}

Clip ButtonClick() {
    Buffer b = Make(0.12);
    synth::Noise noise(7);
    synth::Knock(b, 0.0, 1400, 0.6f, noise);
    synth::Bell(b, {0.0, 0.02, 96, 0.25f}, 2.0, 0.3, 0.03);
    return Finish(b, Effect::ButtonClick, 0.05f);
}

// Low and round where the click is high and sharp, so that a warning never
// sounds like a button: two soft pulses, the second a little lower, like a
// heartbeat. Over before the next tick half a second later, so that no tick
// is taken for a repeat of the last and softened.
Clip WarningTick() {
    Buffer b = Make(0.42);
    synth::Tock(b, 0.0, synth::MidiToHz(54), 0.045, 1.0f);
    synth::Tock(b, 0.11, synth::MidiToHz(50), 0.05, 0.7f);
    return Finish(b, Effect::WarningTick, 0.08f);
}

// A tap on a locked level: a soft, dull latch, two small knocks low where the button's click is
// high, with a muted ring under them, so that it answers without sounding like a refusal.
Clip LockedClick() {
    Buffer b = Make(0.2);
    synth::Noise noise(31);
    synth::Knock(b, 0.0, 620, 0.55f, noise);
    synth::Knock(b, 0.035, 480, 0.4f, noise);
    synth::Tock(b, 0.0, synth::MidiToHz(64), 0.03, 0.35f);
    return Finish(b, Effect::LockedClick, 0.04f);
}

Clip FailShut(bool twice) {
    Buffer b = Make(1.1);
    synth::Noise noise(twice ? 21 : 13);
    synth::Swish(b, 0.0, 0.28, 600, 2400, 0.9f, noise);
    synth::Thud(b, 0.24, 150, 48, 0.2, 1.0f);
    synth::Knock(b, 0.24, 260, 0.5f, noise);
    if (twice) {
        synth::Thud(b, 0.42, 120, 40, 0.22, 0.9f);
        synth::Knock(b, 0.42, 210, 0.45f, noise);
    }
    return Finish(b, twice ? Effect::FailShut2 : Effect::FailShut1, 0.2f);
}

Clip TilesBump() {
    Buffer b = Make(0.3);
    synth::Noise noise(5);
    synth::Knock(b, 0.0, 330, 1.0f, noise);
    synth::Knock(b, 0.018, 395, 0.5f, noise);
    return Finish(b, Effect::TilesBump, 0.1f);
}

Clip TileShift(bool second) {
    Buffer b = Make(0.3);
    synth::Noise noise(second ? 44 : 43);
    if (second)
        synth::Swish(b, 0.0, 0.2, 2600, 1000, 1.0f, noise);
    else
        synth::Swish(b, 0.0, 0.18, 1100, 3000, 1.0f, noise);
    return Finish(b, second ? Effect::TileShift2 : Effect::TileShift1, 0.12f);
}

// A figure tapped with a place it does not fit: two soft, short notes
// stepping down a tritone over a low body, plainly not a chime and over
// before the player taps again.
Clip TileMismatch() {
    Buffer b = Make(0.5);
    synth::Thud(b, 0.0, 190, 120, 0.09, 0.6f);
    synth::ElectricPiano(b, {0.0, 0.06, 62, 0.7f, -0.1f}, 0.2);
    synth::ElectricPiano(b, {0.09, 0.1, 56, 0.8f, 0.1f}, 0.25);
    return Finish(b, Effect::TileMismatch, 0.1f);
}

Clip TileComplete(int variant) {
    const std::array<std::array<double, 2>, kCompleteVariants> notes = {{{79, 86}, {81, 88}, {83, 90}}};
    const auto& n = notes.at(static_cast<size_t>(variant));
    Buffer b = Make(1.3);
    synth::Bell(b, {0.0, 0.1, n[0], 0.8f, -0.2f}, 3.5, 0.8, 0.45);
    synth::Bell(b, {0.07, 0.1, n[1], 0.9f, 0.2f}, 3.5, 0.8, 0.55);
    synth::Bell(b, {0.07, 0.1, n[1] + 12, 0.15f, 0.0f}, 1.0, 0.2, 0.3);
    return Finish(b, Effect::TileComplete, 0.25f);
}

Clip BonusComplete(int variant) {
    const double root = 84 + 2 * variant;
    Buffer b = Make(1.6);
    const std::array<double, 4> steps = {0, 4, 7, 12};
    for (size_t i = 0; i < steps.size(); ++i)
        synth::Bell(b, {0.06 * i, 0.1, root + steps[i], 0.8f, -0.3f + 0.2f * i}, 3.5, 0.9, 0.5);
    // A shimmer of high partials on top.
    for (int i = 0; i < 6; ++i)
        synth::Bell(b, {0.2 + 0.035 * i, 0.05, root + 19 + (i % 3) * 5, 0.18f, (i % 2) ? 0.5f : -0.5f}, 1.0,
                    0.3, 0.25);
    return Finish(b, Effect::BonusComplete, 0.3f);
}

Clip PlayStart() {
    Buffer b = Make(2.0);
    synth::Noise noise(3);
    synth::Swish(b, 0.0, 0.45, 400, 4000, 0.35f, noise);
    const std::array<double, 4> chord = {72, 76, 79, 84};
    for (size_t i = 0; i < chord.size(); ++i)
        synth::ElectricPiano(b, {0.25 + 0.08 * i, 0.5, chord[i], 0.6f, -0.3f + 0.2f * i}, 0.6);
    synth::Bell(b, {0.6, 0.3, 91, 0.5f}, 3.5, 0.7, 0.6);
    return Finish(b, Effect::PlayStart, 0.3f);
}

Clip GameWin() {
    Buffer b = Make(3.2);
    const std::array<double, 3> run = {72, 76, 79};
    for (size_t i = 0; i < run.size(); ++i) synth::ElectricPiano(b, {0.12 * i, 0.15, run[i], 0.7f}, 0.4);
    for (double n : {72.0, 76.0, 79.0, 84.0}) {
        synth::Pad(b, {0.36, 1.2, n, 0.35f, 0}, 0.05, 0.7);
        synth::ElectricPiano(b, {0.36, 1.0, n, 0.5f}, 0.9);
    }
    synth::Bell(b, {0.36, 0.5, 96, 0.45f, 0.2f}, 3.5, 0.8, 0.8);
    for (int i = 0; i < 8; ++i)
        synth::Bell(b, {0.5 + 0.05 * i, 0.05, 84.0 + (i * 5) % 17 + 7, 0.16f, (i % 2) ? 0.6f : -0.6f}, 1.0,
                    0.3, 0.3);
    return Finish(b, Effect::GameWin, 0.3f);
}

Clip GameLose() {
    Buffer b = Make(2.8);
    const std::array<double, 4> fall = {67, 63, 60, 59};
    for (size_t i = 0; i < fall.size(); ++i)
        synth::ElectricPiano(b, {0.22 * i, i + 1 == fall.size() ? 0.9 : 0.2, fall[i], 0.7f}, 0.5);
    synth::Pad(b, {0.66, 1.2, 48, 0.4f}, 0.1, 0.6);
    synth::Pad(b, {0.66, 1.2, 55, 0.3f}, 0.1, 0.6);
    return Finish(b, Effect::GameLose, 0.28f);
}

}  // namespace

// A match is two chimes, the figure's and then its place's, so a chime is
// made a little below the others: the pair sits about five above the music.
double EffectLoudness(Effect effect) {
    switch (effect) {
        case Effect::WarningTick:  // soft: it repeats twice a second while the spring is deep
        case Effect::LockedClick:  // softer than the button's click
        case Effect::TilesBump:    // every completion closes a gap with one
            return -20;
        case Effect::TileComplete:
            return -18.5;
        case Effect::BonusComplete:
            return -18;
        case Effect::ButtonClick:
        case Effect::FailShut1:  // the shuts are mostly thud, which the weighting hears less of
        case Effect::FailShut2:
            return -15;
        case Effect::TileMismatch:  // the game plays it at half the volume: soft, under the music
            return -16;
        case Effect::TileShift1:
        case Effect::TileShift2:  // the game plays them at a fifth of the volume
        case Effect::PlayStart:
        case Effect::GameWin:
        case Effect::GameLose:
            return -13;
    }
    return -13;
}

Clip SynthEffect(Effect effect, int variant) {
    switch (effect) {
        case Effect::ButtonClick:
            return ButtonClick();
        case Effect::WarningTick:
            return WarningTick();
        case Effect::LockedClick:
            return LockedClick();
        case Effect::FailShut1:
            return FailShut(false);
        case Effect::FailShut2:
            return FailShut(true);
        case Effect::TilesBump:
            return TilesBump();
        case Effect::TileShift1:
            return TileShift(false);
        case Effect::TileShift2:
            return TileShift(true);
        case Effect::TileMismatch:
            return TileMismatch();
        case Effect::TileComplete:
            return TileComplete(variant);
        case Effect::BonusComplete:
            return BonusComplete(variant);
        case Effect::PlayStart:
            return PlayStart();
        case Effect::GameWin:
            return GameWin();
        case Effect::GameLose:
            return GameLose();
    }
    return {};
}

}  // namespace artgen
