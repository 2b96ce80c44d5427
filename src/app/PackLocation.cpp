/*
 * Finds the pack by testing folders on disk: FindPack builds its candidates around the program's
 * folder and takes the first for which PackFolderProblem has no complaint.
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

std::string PackFolderProblem(const fs::path& dir) {
    std::error_code ec;
    // With ec given, a missing path comes back as a not_found status instead of an exception, so
    // the checks below read the status and not ec. Links are followed.
    const fs::file_status folder = fs::status(dir, ec);
    if (!fs::exists(folder)) return "it does not exist";
    if (!fs::is_directory(folder)) return "it is not a folder";
    const fs::file_status manifest = fs::status(dir / "manifest.txt", ec);
    if (!fs::exists(manifest)) return "it holds no manifest.txt";
    if (fs::is_directory(manifest)) return "its manifest.txt is a folder";
    if (fs::is_fifo(manifest)) return "its manifest.txt is a FIFO";
    if (!fs::is_regular_file(manifest)) return "its manifest.txt is not a regular file";
    return "";
}

std::string FindPack(const fs::path& programDir, const char* envAssets) {
    // Worked out on the text of the path alone: /usr/games gives /usr/share/inlay.
    const fs::path installed = (programDir / ".." / "share" / "inlay").lexically_normal();
    const bool hasEnv = envAssets && *envAssets;
    const fs::path candidates[] = {installed, hasEnv ? fs::path(envAssets) : fs::path(),
                                   programDir / "assets"};
    for (const fs::path& dir : candidates) {
        if (!dir.empty() && PackFolderProblem(dir).empty()) return dir.string();
    }
    return hasEnv ? std::string(envAssets) : installed.string();
}

}  // namespace inlay
