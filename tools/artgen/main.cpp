// artgen OUT_DIR [--font FILE] [--icons DIR]: writes the game's art and sound pack into OUT_DIR,
// and with --icons the program's icon at every size into DIR.
//
// Assets are made and encoded on a few worker threads; each result goes to its own slot, so
// the files are the same whatever order the threads finish in.

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "artgen/encode.h"
#include "artgen/icon.h"
#include "artgen/pack.h"

namespace {

namespace fs = std::filesystem;

// False means the file could not be opened. An empty file gives true and an empty vector, so
// whether the bytes are a usable font is left to the check in main.
bool ReadFile(const fs::path& path, std::vector<std::uint8_t>& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

bool WriteFile(const fs::path& path, const void* data, size_t size) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    // Writing to a stream that failed to open does nothing and leaves it failed, so the one test
    // below also catches a bad path.
    out.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
    return static_cast<bool>(out);
}

bool WriteFile(const fs::path& path, std::string_view text) {
    return WriteFile(path, text.data(), text.size());
}

// Calls task(i) for i in 0..count-1 on up to `threads` threads.
void RunParallel(size_t count, unsigned threads, const std::function<void(size_t)>& task) {
    // The workers share this counter. Each atomic increment hands an index to exactly one thread,
    // and a thread that draws short jobs simply comes back for more, so long and short jobs need
    // no dividing up beforehand.
    std::atomic<size_t> next{0};
    auto worker = [&] {
        for (size_t i = next++; i < count; i = next++) task(i);
    };
    std::vector<std::thread> pool;
    // Counting starts at 1 because the calling thread works too: 8 threads means 7 started here,
    // and 1 means everything runs on the caller.
    for (unsigned t = 1; t < threads; ++t) pool.emplace_back(worker);
    worker();
    // The workers use next and task by reference, so they must end before this returns. Joining
    // also lets the caller read their results without a lock.
    for (std::thread& t : pool) t.join();
}

// The program's icon, kept apart from the pack: the game never draws it.
bool WriteIcons(const fs::path& dir) {
    std::error_code ec;
    fs::create_directories(dir, ec);
    // An existing directory is no error. After a real failure the icons are still attempted, but
    // the result stays false.
    bool ok = !ec;
    for (const artgen::Icon& icon : artgen::DrawIcons()) {
        const std::vector<std::uint8_t> png = artgen::EncodePng(icon.image);
        ok = WriteFile(dir / ("inlay_" + std::to_string(icon.size) + ".png"), png.data(), png.size()) && ok;
    }
    return ok;
}

// Exit code 2 marks a bad command line, apart from the 1 that main returns when reading or writing
// fails.
int Usage() {
    std::fprintf(stderr, "usage: artgen OUT_DIR [--font FILE] [--icons DIR]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::string outDir;
    std::string fontPath = ARTGEN_DEFAULT_FONT;
    std::string iconDir;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // An option given last, without its value, fails the i + 1 test, is refused as a directory
        // for its leading dash, and so ends in Usage, as does a second OUT_DIR.
        if (arg == "--font" && i + 1 < argc)
            fontPath = argv[++i];
        else if (arg == "--icons" && i + 1 < argc)
            iconDir = argv[++i];
        else if (!arg.empty() && arg[0] != '-' && outDir.empty())
            outDir = arg;
        else
            return Usage();
    }
    if (outDir.empty()) return Usage();

    std::vector<std::uint8_t> fontBytes;
    if (!ReadFile(fontPath, fontBytes)) {
        std::fprintf(stderr, "artgen: cannot read font %s\n", fontPath.c_str());
        return 1;
    }
    const artgen::Font font(fontBytes);
    if (!font.Ok()) {
        std::fprintf(stderr, "artgen: %s is not a TrueType font\n", fontPath.c_str());
        return 1;
    }
    std::error_code ec;
    fs::create_directories(outDir, ec);
    if (ec) {
        std::fprintf(stderr, "artgen: cannot create %s: %s\n", outDir.c_str(), ec.message().c_str());
        return 1;
    }

    const std::vector<artgen::SpriteJob> spriteJobs = artgen::SpriteJobs(font);
    const std::vector<artgen::ClipJob> clipJobs = artgen::ClipJobs();
    artgen::Pack pack;
    // Every slot exists before the threads start, so a job assigns only to its own elements and no
    // vector grows while others write to it.
    pack.sprites.resize(spriteJobs.size());
    pack.clips.resize(clipJobs.size());
    std::vector<std::vector<std::uint8_t>> pngs(spriteJobs.size()), wavs(clipJobs.size());
    std::vector<artgen::Image> thumbnails(spriteJobs.size());
    std::vector<std::string> names;
    for (const artgen::SpriteJob& job : spriteJobs) names.push_back(job.name);
    // Clips first: the music loops are the longest jobs.
    const unsigned threads = std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
    // One index range covers both lists. The thread count is clamped from below because
    // hardware_concurrency may return 0 when it cannot tell.
    RunParallel(clipJobs.size() + spriteJobs.size(), threads, [&](size_t i) {
        if (i < clipJobs.size()) {
            pack.clips[i] = {clipJobs[i].name, clipJobs[i].synth()};
            wavs[i] = artgen::EncodeWav(pack.clips[i].clip);
            return;
        }
        // With 10 clips, index 12 is sprite 2.
        const size_t s = i - clipJobs.size();
        pack.sprites[s] = {spriteJobs[s].name, spriteJobs[s].draw(), spriteJobs[s].ppu};
        pngs[s] = artgen::EncodePng(pack.sprites[s].image);
        thumbnails[s] = artgen::SheetThumbnail(pack.sprites[s].image);
    });

    const fs::path dir(outDir);
    size_t pngBytes = 0, wavBytes = 0;
    bool ok = true;
    for (size_t i = 0; i < pngs.size(); ++i) {
        // The write stands left of && so that it still runs after an earlier failure; one bad file
        // does not stop the rest.
        ok = WriteFile(dir / (pack.sprites[i].name + ".png"), pngs[i].data(), pngs[i].size()) && ok;
        pngBytes += pngs[i].size();
    }
    for (size_t i = 0; i < wavs.size(); ++i) {
        ok = WriteFile(dir / (pack.clips[i].name + ".wav"), wavs[i].data(), wavs[i].size()) && ok;
        wavBytes += wavs[i].size();
    }
    // Needs the finished pack, so it comes after the parallel run.
    const std::string manifest = artgen::ManifestText(pack);
    ok = WriteFile(dir / "manifest.txt", manifest) && ok;
    const std::vector<std::uint8_t> sheet =
        artgen::EncodePng(artgen::ContactSheet(names, thumbnails, font), true);
    ok = WriteFile(dir / "contact_sheet.png", sheet.data(), sheet.size()) && ok;

    // The total covers pictures, clips and manifest, not the contact sheet, this size list or the
    // icons. The file count follows suit: 3 pictures and 2 clips give 6, the extra one being the
    // manifest.
    const size_t total = pngBytes + wavBytes + manifest.size();
    const std::string sizes = "files " + std::to_string(pngs.size() + wavs.size() + 1) + "\npng_bytes " +
                              std::to_string(pngBytes) + "\nwav_bytes " + std::to_string(wavBytes) +
                              "\nmanifest_bytes " + std::to_string(manifest.size()) + "\ntotal_bytes " +
                              std::to_string(total) + "\n";
    ok = WriteFile(dir / "pack_size.txt", sizes) && ok;
    if (!iconDir.empty()) ok = WriteIcons(iconDir) && ok;
    if (!ok) {
        std::fprintf(stderr, "artgen: could not write every file into %s\n", outDir.c_str());
        return 1;
    }
    std::printf("artgen: %zu pictures and %zu clips, %zu bytes, in %s\n", pack.sprites.size(),
                pack.clips.size(), total, outDir.c_str());
    return 0;
}
