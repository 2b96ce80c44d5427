// The art pack's manifest parser: any text is refused with a message or read
// into entries that all keep the manifest's limits, every bad line reported
// on its own.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "content/PackManifest.h"

namespace {

// Path separators fail the character test and the leading-dot test refuses "." and "..", so an
// accepted name cannot leave its directory: "gem.png" passes, "../gem.png" does not.
bool SafeFileName(const std::string& f) {
    if (f.empty() || f.size() > 128 || f[0] == '.') return false;
    for (char c : f) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                        c == '_' || c == '-' || c == '.';
        if (!ok) return false;
    }
    return true;
}

// Aborts instead of using assert, so the checks also hold in builds with NDEBUG, and the fuzzer
// records the input as a crash.
void Check(bool holds) {
    if (!holds) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    inlay::content::PackManifest manifest;
    std::string error;
    if (!inlay::content::ParseManifest(text, manifest, error)) {
        Check(!error.empty());
        return 0;
    }
    for (const auto& [name, s] : manifest.sprites) {
        // Names are stricter than files: "gem.png" may be a file, but as a name its dot fails.
        Check(SafeFileName(name) && name.find('.') == std::string::npos && SafeFileName(s.file));
        Check(s.width > 0 && s.width <= inlay::content::kMaxSpriteSide && s.height > 0 &&
              s.height <= inlay::content::kMaxSpriteSide);
        // Infinity would pass the comparison with zero, so finiteness is tested as well.
        Check(std::isfinite(s.pixelsPerUnit) && s.pixelsPerUnit > 0.0f);
        Check(std::isfinite(s.pivot.x) && std::isfinite(s.pivot.y));
    }
    // Searching backwards from position 0 can match only at the start, making this a prefix test.
    for (const std::string& e : manifest.errors) Check(e.rfind("line ", 0) == 0);
    for (const std::string& name : manifest.damagedNames) {
        Check(SafeFileName(name) && name.find('.') == std::string::npos);
    }
    for (const auto& [name, c] : manifest.clips) {
        Check(SafeFileName(name) && name.find('.') == std::string::npos && SafeFileName(c.file));
        Check(c.sampleRate >= 8000 && c.sampleRate <= 192000 && (c.channels == 1 || c.channels == 2));
        // Zero frames is allowed, unlike a zero sprite side.
        Check(c.frames >= 0);
    }
    return 0;
}
