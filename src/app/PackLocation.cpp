/*
 * Finds the program's folder through /proc and probes candidate pack folders in order, turning
 * file system errors into a fallback path instead of an exception.
 */
#include "app/PackLocation.h"

#include <system_error>

namespace inlay {

namespace fs = std::filesystem;

fs::path ProgramDir() {
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::path(".") : exe.parent_path();
}

std::string FindPack(const fs::path& programDir, const char* envAssets) {
    // Normalising is textual: /opt/bin gives /opt/share/inlay, without following links.
    const fs::path installed = (programDir / ".." / "share" / "inlay").lexically_normal();
    const bool hasEnv = envAssets && *envAssets;
    const fs::path candidates[] = {installed, hasEnv ? fs::path(envAssets) : fs::path(),
                                   programDir / "assets"};
    for (const fs::path& dir : candidates) {
        std::error_code ec;
        // An unset variable leaves an empty path, which would otherwise test the working
        // directory.
        if (!dir.empty() && fs::is_regular_file(dir / "manifest.txt", ec)) return dir.string();
    }
    return hasEnv ? std::string(envAssets) : installed.string();
}

}  // namespace inlay
