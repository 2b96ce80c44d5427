// The command line of the `inlay` program.
#pragma once

#include <cstdint>
#include <string>

namespace inlay {

struct CommandLine {
    bool showHelp = false;
    bool showVersion = false;
    bool headless = false;
    long frames = -1;  // -1: until the game quits
    float frameTime = 1.0f / 60.0f;
    uint64_t seed = 1;
    std::string prefsPath;
    int width = 540;
    int height = 960;
    bool trace = false;
    // The first option whose part of the game is not built yet.
    std::string unavailable;
};

// False with a message for a malformed command line.
bool ParseCommandLine(int argc, char** argv, CommandLine& out, std::string& error);
std::string CommandLineHelp();

}  // namespace inlay
