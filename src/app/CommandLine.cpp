/*
 * Turns argv into a CommandLine, one option at a time from left to right, stopping at the first
 * malformed one with a message in `error`. Option values go through small parsers that must accept
 * the whole text, and their range checks sit there too. Each option overwrites its own fields, so
 * a repeated option takes its last value. Fields set before a failure stay set, so a CommandLine
 * is fit for use only after a true result. The switches that depend on --autoplay are checked
 * after the loop, which leaves the order of options free.
 */
#include "app/CommandLine.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "game/GameConfig.h"
#include "platform/Preferences.h"

namespace inlay {
namespace {

// The shortest frame time or tap interval, in seconds.
constexpr double kMinSeconds = 0.0001;
// The upper ends of --dt and --autoplay=S. Their error messages spell out 0.0001, 1 and 3600 as
// plain text, so a new limit must be changed there as well.
constexpr double kMaxFrameTime = 1.0;
constexpr double kMaxAutoplayInterval = 3600.0;
// A screen's side in pixels. A larger one would take gigabytes to draw off
// screen for a screenshot, for no screen that exists.
constexpr long kMinSide = 16;
// The --size message is built from these two constants, but the help text repeats 16 and 8192 by
// hand.
constexpr long kMaxSide = 8192;

// Decimal digits only: no sign, no spaces (no option takes a negative number).
bool ParseLong(const std::string& text, long min, long max, long& out) {
    // Eighteen digits stay below the largest 64-bit long (about 9.2e18). Where long has 32 bits,
    // strtol reports the overflow through errno instead.
    if (text.empty() || text.size() > 18) return false;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
    }
    // strtol sets errno on overflow but never clears it, so a value left by an earlier call would
    // make a good number fail.
    errno = 0;
    char* end = nullptr;
    long v = std::strtol(text.c_str(), &end, 10);
    // `out` is written after every check has passed, so a failed parse leaves the caller's default
    // as it was.
    if (errno != 0 || *end != '\0' || v < min || v > max) return false;
    out = v;
    return true;
}

// A plain decimal number, read completely: digits with an optional fraction
// and exponent ("0.25", ".5", "2e-3"); no sign, spaces, hex, inf or nan.
bool ParseDecimal(const std::string& text, double& out) {
    // strtod alone would accept leading spaces, signs, hex and "inf", so the text is first walked
    // by hand with `i`. For "2e-3" the digits take i to 1, the e to 2, the minus to 3 and the last
    // digit to 4, the text's size.
    size_t i = 0;
    auto isDigit = [&](size_t at) { return at < text.size() && text[at] >= '0' && text[at] <= '9'; };
    auto skipDigits = [&] {
        const size_t from = i;
        while (isDigit(i)) ++i;
        return i - from;
    };
    size_t digits = skipDigits();
    if (i < text.size() && text[i] == '.') {
        ++i;
        digits += skipDigits();
    }
    // One digit on either side of the point is enough: ".5" and "5." pass, "." and "e5" do not.
    if (digits == 0) return false;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
        // An exponent mark must be followed by a digit, so "2e" and "2e+" are refused.
        if (skipDigits() == 0) return false;
    }
    if (i != text.size()) return false;
    char* end = nullptr;
    const double v = std::strtod(text.c_str(), &end);  // ERANGE is judged by the range check below
    // strtod uses the decimal point of the current C locale. Where that is a comma it stops early
    // in "0.25", and the end check turns this into a failure rather than a silent 0. "1e999"
    // overflows to infinity and fails the second test.
    if (end != text.c_str() + text.size() || !std::isfinite(v)) return false;
    out = v;
    return true;
}

// A time in seconds from kMinSeconds to `max`: finite, and not zero once it is a float.
bool ParseSeconds(const std::string& text, double max, float& out) {
    double v = 0.0;
    // Both ends belong to the range and are compared as doubles, before narrowing. With a max of
    // 1, "0.0001" and "1" pass and "1.0001" fails; a value that underflowed to zero fails the
    // lower bound.
    if (!ParseDecimal(text, v) || !(v >= kMinSeconds) || v > max) return false;
    const float f = static_cast<float>(v);
    if (!(f > 0.0f) || !std::isfinite(f)) return false;
    out = f;
    return true;
}

// Splits at the first x, so "540x960" gives "540" and "960". An empty side ("540x") and a second x
// ("540x960x2") both fail in ParseLong. The sizes are written once both sides are good, so a
// refused text never changes just one of them.
bool ParseSize(const std::string& text, int& w, int& h) {
    size_t x = text.find('x');
    if (x == std::string::npos) return false;
    long lw = 0, lh = 0;
    if (!ParseLong(text.substr(0, x), kMinSide, kMaxSide, lw) ||
        !ParseLong(text.substr(x + 1), kMinSide, kMaxSide, lh))
        return false;
    w = static_cast<int>(lw);
    h = static_cast<int>(lh);
    return true;
}

// The words are matched exactly, capitals included; `out` keeps its value when none fits.
bool ParseAds(const std::string& text, AdsChoice& out) {
    if (text == "house") {
        out = AdsChoice::House;
    } else if (text == "none") {
        out = AdsChoice::None;
    } else if (text == "fail") {
        out = AdsChoice::Fail;
    } else {
        return false;
    }
    return true;
}

}  // namespace

// Tries the whole words first, then the two prefixes. `startLevel` and `dailyDate` can keep values
// from an earlier --start, so they mean something only together with the matching `start`.
bool ParseStart(const std::string& text, CommandLine& out) {
    if (text == "menu") {
        out.start = StartKind::Menu;
        return true;
    }
    if (text == "endless") {
        out.start = StartKind::Endless;
        return true;
    }
    if (text == "daily") {
        out.start = StartKind::Daily;
        // An earlier --start may have set a date; clearing it makes the plain word mean today's
        // puzzle again.
        out.dailyDate.reset();
        return true;
    }
    const std::string daily = "daily:";
    // rfind from position 0 can match only at the very start, which makes it a prefix test.
    if (text.rfind(daily, 0) == 0) {
        // The date is replaced even when parsing fails, while `start` changes only after success.
        out.dailyDate = CalendarDate::Parse(text.substr(daily.size()));
        if (!out.dailyDate) return false;
        out.start = StartKind::Daily;
        return true;
    }
    const std::string prefix = "level:";
    long level = 0;
    // The prefix test must come first: substr throws when its start lies past the end, as it would
    // for a three-letter word. "level:12" leaves "12", and level 0 or one above maxLevel is
    // refused by the range.
    if (text.rfind(prefix, 0) != 0 ||
        !ParseLong(text.substr(prefix.size()), 1, GameConfig::maxLevel, level)) {
        return false;
    }
    out.start = StartKind::Level;
    out.startLevel = static_cast<int>(level);
    return true;
}

// The defaults and limits named here are typed by hand and must follow the initialisers in
// CommandLine and the constants above: 540x960, 1/60, 0.25 and the sides from 16 to 8192.
std::string CommandLineHelp() {
    return "Usage: inlay [options]\n"
           "  --help, --version\n"
           "  --headless            no window, no audio device; frames back to back with a fixed frame time\n"
           "  --frames N            quit after N frames\n"
           "  --dt SECONDS          fixed frame time (default 1/60 when headless; a window follows the "
           "clock)\n"
           "  --seed N              random seed\n"
           "  --prefs FILE          preference store file\n"
           "  --size WxH            screen or window size in pixels, 16 to 8192 a side (default 540x960;\n"
           "                        a window otherwise opens as it was left)\n"
           "  --start WHAT          menu (default) | level:N | endless | daily[:YYYY-MM-DD]\n"
           "                        (daily: the day's puzzle, today's in UTC unless a date is given)\n"
           "  --autoplay[=S]        a built-in player tapping every S seconds of game time (default 0.25)\n"
           "  --announce-taps       with --autoplay: the player writes each tap it wants on the trace\n"
           "                        (event=autoplay_tap, window pixels from the top-left) and waits\n"
           "                        for it to come through the window instead of tapping itself\n"
           "  --keys                with --autoplay: the player moves the focus with the arrow keys and\n"
           "                        taps with Enter instead of the mouse\n"
           "  --announce-keys       with --autoplay: the player writes each key it wants on the trace\n"
           "                        (event=autoplay_key key=Up|Down|Left|Right|Tab|Return) and waits\n"
           "                        for it to come through the window instead of pressing it itself\n"
           "  --trace               one line per event on stdout\n"
           "  --debug               debug drawing of tiles and chains, advert diagnostics on screen\n"
           "  --screenshot FILE     write a PNG of the last frame (drawn off screen)\n"
           "  --layout FILE         write the last frame's layout as JSON: the board areas' cells,\n"
           "                        texts and buttons in window pixels from the top-left, and the\n"
           "                        layout check's faults\n"
           "  --audio-out FILE      write the mix to a WAV file (16-bit stereo): in a window what the\n"
           "                        device plays, in real time; headless mixed at the frame clock,\n"
           "                        the same file on every run\n"
           "  --ads house|none|fail advertising: none (default), the game's own house adverts, or house\n"
           "                        adverts that never load (for tests)\n"
           "Controls:\n"
           "  mouse, touch          tap and drag\n"
           "  arrow keys            move the focus ring over the buttons, sliders and tiles\n"
           "  Enter, Space          tap what has the focus; Left and Right move a slider that has it\n"
           "  Tab, Shift+Tab        the next, the previous control\n"
           "  Escape                the back key        P  pause\n"
           "  F11, Alt+Enter        full screen on or off\n"
           "  gamepad               d-pad or left stick: move the focus; A: tap; B: back;\n"
           "                        Start: pause; shoulder buttons: the previous, the next control\n";
}

bool ParseCommandLine(int argc, char** argv, CommandLine& out, std::string& error) {
    // The default goes in before the loop so that --prefs can replace it.
    out.prefsPath = DefaultPreferencePath();
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        std::string value;
        bool hasInlineValue = false;
        // Only an argument starting with two dashes is split, at its first equals sign:
        // "--prefs=a=b" gives the option "--prefs" and the value "a=b". "-h=1" stays whole and
        // ends as an unknown option.
        if (size_t eq = arg.find('='); arg.rfind("--", 0) == 0 && eq != std::string::npos) {
            value = arg.substr(eq + 1);
            arg = arg.substr(0, eq);
            hasInlineValue = true;
        }
        // Fetches the option's value. An inline one comes first and may be empty ("--seed="),
        // which the option's own check must refuse. Otherwise the following argument is taken
        // whatever it looks like, so "--prefs --trace" names a file "--trace".
        auto next = [&](std::string& v) {
            if (hasInlineValue) {
                v = value;
                return true;
            }
            if (i + 1 >= argc) {
                error = arg + " needs a value";
                return false;
            }
            // `i` is the loop's own counter, captured by reference; advancing it keeps the value
            // from being read again as an option.
            v = argv[++i];
            return true;
        };
        // A switch is on when named; it takes no value ("--headless=0" is an error, not "on").
        auto flag = [&](bool& target) {
            if (hasInlineValue) {
                error = arg + " takes no value, not '" + value + "'";
                return false;
            }
            target = true;
            return true;
        };
        std::string v;
        // Asking for help does not end the loop, so a malformed option after it still makes the
        // whole parse fail.
        if (arg == "--help" || arg == "-h") {
            if (!flag(out.showHelp)) return false;
        } else if (arg == "--version") {
            if (!flag(out.showVersion)) return false;
        } else if (arg == "--headless") {
            if (!flag(out.headless)) return false;
        } else if (arg == "--trace") {
            if (!flag(out.trace)) return false;
        } else if (arg == "--debug") {
            if (!flag(out.debug)) return false;
        } else if (arg == "--frames") {
            if (!next(v)) return false;
            // Zero is accepted. The default of -1, no limit, cannot be typed because ParseLong
            // takes no sign.
            if (!ParseLong(v, 0, 1000000000L, out.frames)) {
                error = "--frames takes a whole number of frames, not '" + v + "'";
                return false;
            }
        } else if (arg == "--dt") {
            if (!next(v)) return false;
            if (!ParseSeconds(v, kMaxFrameTime, out.frameTime)) {
                error = "--dt takes a frame time in seconds from 0.0001 to 1, not '" + v + "'";
                return false;
            }
            // `frameTime` has a usable default, so this flag is what tells a given --dt from none.
            out.fixedFrameTime = true;
        } else if (arg == "--seed") {
            if (!next(v)) return false;
            long seed = 0;
            // The upper bound is the largest signed 32-bit number, so it fits a long on every
            // platform.
            if (!ParseLong(v, 0, 2147483647L, seed)) {
                error = "--seed takes a whole number from 0 to 2147483647, not '" + v + "'";
                return false;
            }
            out.seed = static_cast<uint64_t>(seed);
        } else if (arg == "--prefs") {
            if (!next(v)) return false;
            if (v.empty()) {
                error = "--prefs needs a file name";
                return false;
            }
            out.prefsPath = v;
        } else if (arg == "--size") {
            if (!next(v)) return false;
            if (!ParseSize(v, out.width, out.height)) {
                error = "--size takes WIDTHxHEIGHT in pixels, each side from " + std::to_string(kMinSide) +
                        " to " + std::to_string(kMaxSide) + ", not '" + v + "'";
                return false;
            }
            out.sizeGiven = true;
        } else if (arg == "--start") {
            if (!next(v)) return false;
            if (!ParseStart(v, out)) {
                error = "--start takes menu, endless, daily, daily:YYYY-MM-DD or level:N with N from 1 to " +
                        std::to_string(GameConfig::maxLevel) + ", not '" + v + "'";
                return false;
            }
        } else if (arg == "--autoplay") {
            // The interval is optional, so it is read only from the inline form. "--autoplay 0.5"
            // turns the player on and then fails on "0.5" as an unknown option.
            out.autoplay = true;
            if (hasInlineValue && !ParseSeconds(value, kMaxAutoplayInterval, out.autoplayInterval)) {
                error =
                    "--autoplay takes the seconds between two taps, from 0.0001 to 3600, not '" + value + "'";
                return false;
            }
        } else if (arg == "--announce-taps") {
            if (!flag(out.announceTaps)) return false;
        } else if (arg == "--keys") {
            if (!flag(out.keys)) return false;
        } else if (arg == "--announce-keys") {
            if (!flag(out.announceKeys)) return false;
        } else if (arg == "--screenshot") {
            if (!next(v)) return false;
            // An empty path stands for no screenshot in CommandLine, so accepting "--screenshot="
            // would quietly write nothing. --layout and --audio-out refuse it for the same reason.
            if (v.empty()) {
                error = "--screenshot needs a file name";
                return false;
            }
            out.screenshotPath = v;
        } else if (arg == "--layout") {
            if (!next(v)) return false;
            if (v.empty()) {
                error = "--layout needs a file name";
                return false;
            }
            out.layoutPath = v;
        } else if (arg == "--audio-out") {
            if (!next(v)) return false;
            if (v.empty()) {
                error = "--audio-out needs a file name";
                return false;
            }
            out.audioOutPath = v;
        } else if (arg == "--ads") {
            if (!next(v)) return false;
            if (!ParseAds(v, out.ads)) {
                error = "--ads takes house, none or fail, not '" + v + "'";
                return false;
            }
        } else {
            // Uses argv[i], not `arg`, to show the text as typed with any "=value" part. A bare
            // word that no option took as its value ends here too.
            error = std::string("unknown option '") + argv[i] + "'";
            return false;
        }
    }
    // Runs after the loop so that "--keys --autoplay" works as well as the reverse. With several
    // of them set, the message names the first in this list.
    for (const auto& [set, name] :
         {std::pair{out.announceTaps, "--announce-taps"}, std::pair{out.keys, "--keys"},
          std::pair{out.announceKeys, "--announce-keys"}}) {
        if (set && !out.autoplay) {
            error = std::string(name) + " needs --autoplay";
            return false;
        }
    }
    return true;
}

}  // namespace inlay
