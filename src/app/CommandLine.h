// The command line of the `inlay` program.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/CalendarDate.h"

namespace inlay {

// Where the game goes after its start-up frames.
enum class StartKind { Menu, Level, Endless, Daily };

// The advertising network of the run: house adverts, none, or one whose every load fails. A
// desktop game has no advert network: it shows none unless asked (for tests).
enum class AdsChoice { House, None, Fail };

struct CommandLine {
    bool showHelp = false;
    bool showVersion = false;
    bool headless = false;
    long frames = -1;  // -1: until the game quits
    float frameTime = 1.0f / 60.0f;
    bool fixedFrameTime = false;  // --dt given: a window steps the game by frameTime too
    uint64_t seed = 1;
    std::string prefsPath;
    int width = 540;
    int height = 960;
    bool sizeGiven = false;  // --size: a window takes this size, not the one it was left at
    bool trace = false;
    bool debug = false;  // debug drawing of tiles and chains, advert diagnostics
    StartKind start = StartKind::Menu;
    int startLevel = 0;  // with StartKind::Level, 1 .. GameConfig::maxLevel
    // With StartKind::Daily, the day whose puzzle to play; none for today's (the clock's, in UTC).
    std::optional<CalendarDate> dailyDate;
    bool autoplay = false;
    float autoplayInterval = 0.25f;  // game seconds between two taps of the built-in player
    // The built-in player only announces its taps on the trace and waits for
    // them to arrive from outside (a test driving the window).
    bool announceTaps = false;
    // The built-in player plays with the keys (arrows and Enter) instead of
    // taps; announcing, it only writes them on the trace for a test to press.
    bool keys = false;
    bool announceKeys = false;
    std::string screenshotPath;  // empty: no screenshot
    std::string layoutPath;      // empty: no layout report
    std::string audioOutPath;    // empty: the mix goes only to the device
    AdsChoice ads = AdsChoice::None;
    // The first option whose part of the game is not built yet.
    std::string unavailable;
};

// False with a message for a malformed command line.
bool ParseCommandLine(int argc, char** argv, CommandLine& out, std::string& error);
// "menu", "endless", "level:N", "daily" or "daily:YYYY-MM-DD"; false for anything else.
bool ParseStart(const std::string& text, CommandLine& out);
std::string CommandLineHelp();

}  // namespace inlay
