// The page's sound worker (a WebAssembly program of its own, run in a Web
// Worker): makes the pack's sounds with the art generator, exactly as the
// desktop build makes them, one at a time in the order the game first needs
// them, and hands each over as the WAV file the pack would hold.
#include <emscripten.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "artgen/encode.h"
#include "artgen/pack.h"
#include "pack/PackNames.h"

namespace {

std::vector<artgen::ClipJob>& Jobs() {
    static std::vector<artgen::ClipJob> jobs = [] {
        std::vector<artgen::ClipJob> all = artgen::ClipJobs();
        // The first tap clicks; effects are short; the menu's music is heard before the levels'.
        auto rank = [](const std::string& name) {
            if (name == packnames::kButtonClick) return 0;
            if (name != packnames::kMusicMenu && name != packnames::kMusicWork) return 1;
            return name == packnames::kMusicMenu ? 2 : 3;
        };
        std::stable_sort(all.begin(), all.end(), [&](const artgen::ClipJob& a, const artgen::ClipJob& b) {
            return rank(a.name) < rank(b.name);
        });
        return all;
    }();
    return jobs;
}

std::string g_file;
std::vector<std::uint8_t> g_wav;

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE int inlay_sound_count() {
    return static_cast<int>(Jobs().size());
}

// Makes sound `index`; returns its file name and leaves the WAV bytes for
// inlay_sound_bytes and inlay_sound_size until the next call.
EMSCRIPTEN_KEEPALIVE const char* inlay_sound_make(int index) {
    if (index < 0 || index >= inlay_sound_count()) return "";
    artgen::ClipJob& job = Jobs()[static_cast<size_t>(index)];
    g_wav = artgen::EncodeWav(job.synth());
    g_file = job.name + ".wav";
    return g_file.c_str();
}

EMSCRIPTEN_KEEPALIVE const std::uint8_t* inlay_sound_bytes() {
    return g_wav.data();
}
EMSCRIPTEN_KEEPALIVE int inlay_sound_size() {
    return static_cast<int>(g_wav.size());
}
}
