// The command line's values: numbers read completely, times that the game
// can step by, switches that take no value, and signs only where a negative
// number would mean something (nowhere, today).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/CommandLine.h"

namespace inlay {
namespace {

// Runs ParseCommandLine on argument lists and checks both its verdict and its message. Parse takes
// the arguments without a program name, puts one in front, and hands the parser mutable pointers
// into its own copy of the strings. A table of cases covers which spellings and ranges are
// accepted or refused, and a second test reads back the values that were stored.
bool Parse(std::vector<std::string> args, CommandLine& cl, std::string& error) {
    // The name goes in before any pointer is taken, because the insertion moves strings and would
    // leave earlier pointers dangling.
    args.insert(args.begin(), "inlay");
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    return ParseCommandLine(static_cast<int>(argv.size()), argv.data(), cl, error);
}

// One command line, without the program name, and the result expected of it.
struct Case {
    std::vector<std::string> args;
    // Empty: accepted; otherwise a piece of the message.
    std::string error;
};

TEST(CommandLineValues, EachValueIsReadWhollyAndWithinItsRange) {
    // Both ends of a range are accepted, so 0.0001 and 1 pass while 0.00009 and 1.5 fail. Some
    // refusals concern spelling alone: 0x1p-4 is 0.0625 and +0.1 is 0.1, both inside the range,
    // yet neither is taken. Very small and very large exponents, such as 1e-50 and 1e400, must end
    // in the range message too.
    const Case cases[] = {
        // Frame times.
        {{"--dt", "0.02"}, ""},
        {{"--dt=1"}, ""},
        {{"--dt", "0.0001"}, ""},
        {{"--dt", "1E-4"}, ""},
        {{"--dt", ".5"}, ""},
        {{"--dt", "2e-3"}, ""},
        {{"--dt", "5."}, "from 0.0001 to 1"},
        {{"--dt", "1e-50"}, "--dt takes a frame time in seconds from 0.0001 to 1, not '1e-50'"},
        {{"--dt", "0"}, "from 0.0001 to 1"},
        {{"--dt", "0.00009"}, "from 0.0001 to 1"},
        {{"--dt", "1.5"}, "from 0.0001 to 1"},
        {{"--dt", "-0.1"}, "from 0.0001 to 1"},
        {{"--dt", "+0.1"}, "from 0.0001 to 1"},
        {{"--dt", "inf"}, "from 0.0001 to 1"},
        {{"--dt", "nan"}, "from 0.0001 to 1"},
        {{"--dt", "1e400"}, "from 0.0001 to 1"},
        {{"--dt", "0x1p-4"}, "from 0.0001 to 1"},
        {{"--dt", " 0.1"}, "from 0.0001 to 1"},
        {{"--dt", "0.1 "}, "from 0.0001 to 1"},
        {{"--dt", "0.1s"}, "from 0.0001 to 1"},
        {{"--dt", "."}, "from 0.0001 to 1"},
        {{"--dt", "1e"}, "from 0.0001 to 1"},
        {{"--dt", "1e+"}, "from 0.0001 to 1"},
        {{"--dt="}, "from 0.0001 to 1"},
        {{"--dt"}, "--dt needs a value"},
        // The built-in player's rhythm.
        {{"--autoplay"}, ""},
        {{"--autoplay=0.0001"}, ""},
        {{"--autoplay=3600"}, ""},
        {{"--autoplay=1e-50"},
         "--autoplay takes the seconds between two taps, from 0.0001 to 3600, not '1e-50'"},
        {{"--autoplay=0"}, "from 0.0001 to 3600"},
        {{"--autoplay=3601"}, "from 0.0001 to 3600"},
        {{"--autoplay=inf"}, "from 0.0001 to 3600"},
        {{"--autoplay=-1"}, "from 0.0001 to 3600"},
        {{"--autoplay="}, "from 0.0001 to 3600"},
        // Switches.
        {{"--headless"}, ""},
        {{"--headless=0"}, "--headless takes no value, not '0'"},
        {{"--headless="}, "--headless takes no value"},
        {{"--trace=0"}, "--trace takes no value, not '0'"},
        {{"--trace=1"}, "--trace takes no value"},
        {{"--help=1"}, "--help takes no value"},
        {{"--version=x"}, "--version takes no value"},
        {{"--autoplay", "--announce-taps=1"}, "--announce-taps takes no value"},
        {{"--autoplay", "--keys", "--announce-keys"}, ""},
        {{"--keys"}, "--keys needs --autoplay"},
        {{"--announce-keys"}, "--announce-keys needs --autoplay"},
        // Whole numbers: digits only.
        {{"--frames", "0"}, ""},
        {{"--frames", "007"}, ""},
        {{"--frames", "1000000000"}, ""},
        {{"--frames", "1000000001"}, "--frames takes a whole number"},
        {{"--frames", "+5"}, "--frames takes a whole number"},
        {{"--frames", "-1"}, "--frames takes a whole number"},
        {{"--frames", " 5"}, "--frames takes a whole number"},
        {{"--frames", "5 "}, "--frames takes a whole number"},
        {{"--frames", "99999999999999999999999"}, "--frames takes a whole number"},
        {{"--seed", "2147483647"}, ""},
        {{"--seed", "+1"}, "--seed takes a whole number"},
        {{"--seed", "-1"}, "--seed takes a whole number"},
        {{"--size", "540x960"}, ""},
        {{"--size", "+540x960"}, "--size takes WIDTHxHEIGHT"},
        {{"--size", "540x+960"}, "--size takes WIDTHxHEIGHT"},
        {{"--size", "540 x960"}, "--size takes WIDTHxHEIGHT"},
        {{"--size", "8192x16"}, ""},
        {{"--size", "16384x16"},
         "--size takes WIDTHxHEIGHT in pixels, each side from 16 to 8192, not '16384x16'"},
        {{"--size", "540x8193"}, "each side from 16 to 8192"},
        {{"--start", "level:5"}, ""},
        {{"--start", "level:05"}, ""},
        {{"--start", "level:+5"}, "--start takes menu, endless, daily, daily:YYYY-MM-DD or level:N"},
        {{"--start", "level: 5"}, "--start takes menu, endless, daily, daily:YYYY-MM-DD or level:N"},
        {{"--start", "level:-0"}, "--start takes menu, endless, daily, daily:YYYY-MM-DD or level:N"},
        // Files.
        {{"--audio-out", "run.wav"}, ""},
        {{"--audio-out="}, "--audio-out needs a file name"},
        {{"--audio-out"}, "--audio-out needs a value"},
    };
    for (const Case& c : cases) {
        std::string label;
        // The brackets make stray spaces visible in a failure: the case with a leading space is
        // labelled "[--dt] [ 0.1] ".
        for (const std::string& a : c.args) label += "[" + a + "] ";
        SCOPED_TRACE(label);
        // Each case starts from a new CommandLine and an empty error, so no option or message
        // carries over from the case before.
        CommandLine cl;
        std::string error;
        const bool ok = Parse(c.args, cl, error);
        if (c.error.empty()) {
            EXPECT_TRUE(ok) << error;
            // Checked for every accepted line, even one that sets neither time, so the defaults
            // have to be positive as well.
            EXPECT_GT(cl.frameTime, 0.0f);
            EXPECT_GT(cl.autoplayInterval, 0.0f);
        } else {
            EXPECT_FALSE(ok);
            // The expected text may be any part of the message. Short pieces check only the range,
            // while the full sentences also pin the quoted value.
            EXPECT_NE(error.find(c.error), std::string::npos) << error;
        }
    }
}

TEST(CommandLineValues, TheTimesAreTheOnesGiven) {
    CommandLine cl;
    std::string error;
    // The first value follows its option as a separate argument and the second is joined by an
    // equals sign, so both forms are read in one call. A refusal ends the test here, as the fields
    // would mean nothing.
    ASSERT_TRUE(Parse({"--dt", "1E-4", "--autoplay=2.5e1"}, cl, error)) << error;
    EXPECT_FLOAT_EQ(cl.frameTime, 0.0001f);
    EXPECT_TRUE(cl.fixedFrameTime);
    // 2.5e1 is 25, which shows that the exponent is applied and not cut off after 2.5.
    EXPECT_FLOAT_EQ(cl.autoplayInterval, 25.0f);
    EXPECT_TRUE(cl.autoplay);
}

}  // namespace
}  // namespace inlay
