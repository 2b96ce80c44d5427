// The command line of the `inlay` program.
#pragma once

#include <cstdint>
#include <string>

namespace inlay {

// Where the game goes after its start-up frames.
enum class StartKind { Menu, Level, Endless };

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
    StartKind start = StartKind::Menu;
    int startLevel = 0;  // with StartKind::Level, 1 .. GameConfig::maxLevel
    bool autoplay = false;
    float autoplayInterval = 0.25f;  // game seconds between two taps of the built-in player
    // The first option whose part of the game is not built yet.
    std::string unavailable;
};

// False with a message for a malformed command line.
bool ParseCommandLine(int argc, char** argv, CommandLine& out, std::string& error);
// "menu", "endless" or "level:N"; false for anything else.
bool ParseStart(const std::string& text, CommandLine& out);
std::string CommandLineHelp();

}  // namespace inlay
