// Where the program finds its art and sound pack.
#pragma once

#include <filesystem>
#include <string>

namespace inlay {

// The folder of the running program ("." when the system cannot tell).
std::filesystem::path ProgramDir();

// The first of these folders that holds a pack (a manifest.txt):
//   <programDir>/../share/inlay   an installed program (games/ or bin/ under a prefix)
//   <envAssets>                   the INLAY_ASSETS variable, when set
//   <programDir>/assets           a program in its build folder
// With none, the variable's folder when set, else the installed one, so that
// the loader's message names a place worth looking at.
std::string FindPack(const std::filesystem::path& programDir, const char* envAssets);

// Why a folder holds no pack ("it does not exist", "its manifest.txt is a
// folder"); empty when it holds one.
std::string PackFolderProblem(const std::filesystem::path& dir);

}  // namespace inlay
