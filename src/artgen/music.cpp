// The two music loops. Each is a whole number of bars whose beat is a whole number of samples;
// notes that ring past the end wrap round to the start, so the loop joins without a seam.

#include <array>
#include <vector>

#include "synth.h"

namespace artgen {

namespace {

using synth::Buffer;
using synth::Note;

struct Chord {
    int root;                  // MIDI note of the bass
    std::array<int, 4> tones;  // pad voicing
};

// Bars and beats count from zero: {1, 3.5, 0.5, 74} starts at beat 1 * 4 + 3.5 = 7.5 of the song
// and lasts half a beat.
struct MelodyNote {
    int bar;
    double beat, length;  // in beats
    int midi;
};

// Bars have four beats throughout. The length of bars sets the length of the loop, and melody
// notes are placed by bar number within it.
struct Song {
    int bpm;
    std::vector<Chord> bars;
    std::vector<MelodyNote> melody;
};

// Seconds per beat, 0.6 at 100 bpm. The parts work out positions in beats and multiply by this at
// the end.
double Beat(const Song& s) {
    return 60.0 / s.bpm;
}

// The division comes before the multiplication on purpose: it fixes a whole number of samples per
// beat. The menu song has 31500 * 4 * 12 = 1512000 frames. A tempo that does not divide evenly
// would be cut down here but not in Beat, and the notes would drift against the loop's end.
size_t LoopFrames(const Song& s) {
    return static_cast<size_t>(kSampleRate) * 60 / static_cast<size_t>(s.bpm) * 4 * s.bars.size();
}

// Arpeggio over two octaves of the chord: up and back down in eighth notes.
void Arpeggio(Buffer& b, const Song& s, bool mallet, float gain) {
    const double beat = Beat(s);
    // Indexes into the five tones below. Stopping at 1 lets the next bar begin on 0 without
    // striking the lowest tone twice in a row.
    const std::array<int, 8> order = {0, 1, 2, 3, 4, 3, 2, 1};
    for (size_t bar = 0; bar < s.bars.size(); ++bar) {
        const Chord& c = s.bars[bar];
        // The pad voicing an octave higher, topped by its first tone two octaves up: {62, 66, 69,
        // 73} becomes 74, 78, 81, 85, 86.
        std::array<int, 5> tones = {c.tones[0] + 12, c.tones[1] + 12, c.tones[2] + 12, c.tones[3] + 12,
                                    c.tones[0] + 24};
        for (size_t i = 0; i < order.size(); ++i) {
            // Notes on the beat play at full gain and those between at three quarters; the last
            // field flips sign with them. A length of 0.45 beats leaves a small gap before the
            // next eighth.
            const Note n{(bar * 4 + i * 0.5) * beat, 0.45 * beat,
                         static_cast<double>(tones[static_cast<size_t>(order[i])]),
                         gain * (i % 2 == 0 ? 1.0f : 0.75f), i % 2 == 0 ? -0.35f : 0.35f};
            if (mallet)
                synth::Mallet(b, n);
            else
                synth::ElectricPiano(b, n, 0.7);
        }
    }
}

void Pads(Buffer& b, const Song& s, float gain) {
    const double bar = Beat(s) * 4;
    for (size_t i = 0; i < s.bars.size(); ++i)
        for (size_t k = 0; k < 4; ++k)
            synth::Pad(
                b, {i * bar, bar * 0.95, static_cast<double>(s.bars[i].tones[k]), gain, -0.4f + 0.27f * k},
                0.5, 0.6);
}

// The bell flag picks the instrument; timing and gain are the same for both.
void Melody(Buffer& b, const Song& s, float gain, bool bell) {
    const double beat = Beat(s);
    for (const MelodyNote& m : s.melody) {
        const Note n{(m.bar * 4 + m.beat) * beat, m.length * beat, static_cast<double>(m.midi), gain, 0.1f};
        if (bell)
            synth::Bell(b, n, 2.0, 0.9, 1.1);
        else
            synth::Mallet(b, n);
    }
}

Song MenuSong() {
    // D major, calm: Dmaj7 Bm7 Gmaj7 Asus | Dmaj7 F#m7 Gmaj7 Em7 | Bm7 Gmaj7 Em7 A7sus.
    Song s;
    s.bpm = 84;  // 31500 samples a beat
    s.bars = {{38, {62, 66, 69, 73}}, {35, {59, 62, 66, 69}}, {31, {55, 59, 62, 66}}, {33, {57, 62, 64, 69}},
              {38, {62, 66, 69, 73}}, {42, {54, 57, 61, 64}}, {31, {55, 59, 62, 66}}, {28, {55, 59, 62, 64}},
              {35, {59, 62, 66, 69}}, {31, {55, 59, 62, 66}}, {28, {55, 59, 62, 64}}, {33, {55, 57, 62, 64}}};
    // Apart from the rests that open bars 0 and 4, each note starts where the one before it ends.
    // The last one ends at beat 11 * 4 + 4 = 48, exactly the length of the twelve bars.
    s.melody = {{0, 1, 1, 78},      {0, 2, 1, 81},   {0, 3, 1, 76},     {1, 0, 2, 74},   {1, 2, 1.5, 71},
                {1, 3.5, 0.5, 74},  {2, 0, 1.5, 79}, {2, 1.5, 0.5, 78}, {2, 2, 2, 74},   {3, 0, 1, 76},
                {3, 1, 1, 78},      {3, 2, 2, 76},   {4, 1, 1, 81},     {4, 2, 1, 83},   {4, 3, 1, 86},
                {5, 0, 2, 85},      {5, 2, 1, 83},   {5, 3, 1, 81},     {6, 0, 1.5, 83}, {6, 1.5, 0.5, 81},
                {6, 2, 2, 78},      {7, 0, 1, 79},   {7, 1, 1, 78},     {7, 2, 2, 76},   {8, 0, 2, 78},
                {8, 2, 1, 74},      {8, 3, 1, 71},   {9, 0, 3, 74},     {9, 3, 1, 76},   {10, 0, 1.5, 79},
                {10, 1.5, 0.5, 78}, {10, 2, 2, 76},  {11, 0, 2, 76},    {11, 2, 1, 74},  {11, 3, 1, 73}};
    return s;
}

Song WorkSong() {
    // A minor, light groove: Am7 F C G twice, Dm7 Am7 Fmaj7 G, Am7 F C G.
    Song s;
    s.bpm = 100;  // 26460 samples a beat
    const Chord am{45, {57, 60, 64, 67}}, f{41, {57, 60, 65, 69}}, c{36, {55, 60, 64, 67}},
        g{43, {55, 59, 62, 67}};
    const Chord dm{38, {57, 60, 62, 65}}, fmaj{41, {57, 60, 64, 65}};
    s.bars = {am, f, c, g, am, f, c, g, dm, am, fmaj, g, am, f, c, g};
    // Adds notes whose bar numbers are relative to the phrase: bar 1 of the phrase at 8 lands in
    // bar 9. The phrases start at 4, 8 and 12, so the first four bars have no melody.
    auto phrase = [&s](int bar, std::initializer_list<MelodyNote> notes) {
        for (MelodyNote m : notes) s.melody.push_back({bar + m.bar, m.beat, m.length, m.midi});
    };
    phrase(4, {{0, 0, 1, 76},
               {0, 1, 0.5, 74},
               {0, 1.5, 0.5, 72},
               {0, 2, 1, 69},
               {0, 3, 1, 72},
               {1, 0, 1.5, 72},
               {1, 1.5, 0.5, 74},
               {1, 2, 2, 69},
               {2, 0, 1, 79},
               {2, 1, 1, 76},
               {2, 2, 1, 72},
               {2, 3, 1, 74},
               {3, 0, 2, 74},
               {3, 2, 1, 71},
               {3, 3, 1, 74}});
    phrase(8, {{0, 0, 2, 74},
               {0, 2, 2, 77},
               {1, 0, 4, 76},
               {2, 0, 2, 72},
               {2, 2, 2, 76},
               {3, 0, 3, 74},
               {3, 3, 1, 71}});
    phrase(12, {{0, 0, 0.5, 81},
                {0, 0.5, 0.5, 79},
                {0, 1, 1, 76},
                {0, 2, 1, 79},
                {0, 3, 1, 76},
                {1, 0, 2, 77},
                {1, 2, 1, 76},
                {1, 3, 1, 72},
                {2, 0, 1, 76},
                {2, 1, 1, 79},
                {2, 2, 2, 84},
                {3, 0, 1, 83},
                {3, 1, 1, 79},
                {3, 2, 2, 74}});
    return s;
}

// Without pulse, a bar is a long root and then, on its last beat, a softer fifth (root + 7). With
// pulse, it is eight short notes.
void Basses(Buffer& b, const Song& s, bool pulse, float gain) {
    const double beat = Beat(s);
    for (size_t bar = 0; bar < s.bars.size(); ++bar) {
        const double root = s.bars[bar].root;
        if (!pulse) {
            synth::Bass(b, {bar * 4 * beat, 2.8 * beat, root, gain});
            synth::Bass(b, {(bar * 4 + 3) * beat, 0.9 * beat, root + 7, gain * 0.7f});
            continue;
        }
        // Semitones above the root, one per eighth note. A root of 45 gives 45, 45, 57, 45, 45,
        // 52, 57, 52.
        const std::array<double, 8> pattern = {0, 0, 12, 0, 0, 7, 12, 7};
        for (size_t i = 0; i < pattern.size(); ++i)
            synth::Bass(b, {(bar * 4 + i * 0.5) * beat, 0.32 * beat, root + pattern[i],
                            gain * (i % 2 ? 0.7f : 1.0f)});
    }
}

// The shaker plays eighths, louder between the beats than on them. Kicks fall on the first and
// third beats, the second a little softer.
void Drums(Buffer& b, const Song& s) {
    const double beat = Beat(s);
    synth::Noise noise(99);
    for (size_t bar = 0; bar < s.bars.size(); ++bar) {
        for (int i = 0; i < 8; ++i)
            synth::Shaker(b, (bar * 4 + i * 0.5) * beat, i % 2 ? 0.22f : 0.12f, noise, 0.3f);
        synth::Kick(b, (bar * 4) * beat, 0.55f);
        synth::Kick(b, (bar * 4 + 2) * beat, 0.45f);
    }
}

}  // namespace

// The menu piece gets held basses, an electric piano arpeggio and a bell melody; the other gets
// pulsing basses, mallets for both and drums. A value other than Menu selects the work song.
Clip SynthMusic(Music piece) {
    const bool menu = piece == Music::Menu;
    const Song song = menu ? MenuSong() : WorkSong();
    Buffer b(LoopFrames(song), true);
    Pads(b, song, menu ? 0.16f : 0.1f);
    Basses(b, song, !menu, menu ? 0.3f : 0.26f);
    Arpeggio(b, song, !menu, menu ? 0.12f : 0.16f);
    Melody(b, song, menu ? 0.3f : 0.34f, menu);
    if (!menu) Drums(b, song);
    // Reverb comes after the last part has been added, so that it acts on the full mix, and before
    // the conversion to a clip.
    b.Reverb(menu ? 0.3f : 0.2f, 0.82f, 0.35f);
    // Quieter than the effects, so that they stand out over it.
    return b.ToClip(2, 0.6f);
}

}  // namespace artgen
