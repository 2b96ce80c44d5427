// The difficulty report: every level played by the built-in player at
// human-like paces over many seeds, each run a headless `inlay` process of
// its own (the engine is one per process), many at a time. Writes a CSV of
// every run, a Markdown table of the win rate per level and pace, and a PNG
// plot of the same. With --star-times it also writes the table of the times
// each level's stars are won within, from its fastest pace's won runs.
//
//   difficulty --inlay build/inlay [--out DIR] [--csv FILE] [--seeds N]
//              [--paces 1.0,0.6,0.4] [--levels 1-40] [--jobs N] [--minutes M]
//              [--star-times FILE]
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "Plot.h"

namespace {

struct Options {
    std::string inlay;
    std::string outDir = ".";
    std::string csv;
    int seeds = 20;
    std::vector<std::string> paces{"1.0", "0.6", "0.4"};
    int firstLevel = 1;
    int lastLevel = 40;
    int jobs = 0;
    int minutes = 20;  // game minutes a level may take before it counts as not won
    std::string starTimes;
};

// The level's own time of a won run (from the first tap) within which its
// three and two stars are won: multiples of the fastest player's median.
constexpr double kThreeStarsFactor = 1.3;
constexpr double kTwoStarsFactor = 2.0;
constexpr int kLevels = 40;

enum class Result { Won, Lost, Unfinished, Broken };

const char* ResultName(Result r) {
    switch (r) {
        case Result::Won:
            return "won";
        case Result::Lost:
            return "lost";
        case Result::Unfinished:
            return "unfinished";
        default:
            return "broken";
    }
}

struct Run {
    int level = 0;
    size_t pace = 0;  // index into Options::paces
    int seed = 0;
    Result result = Result::Broken;
    float seconds = 0.0f;       // game time from the level's start to its end
    float levelSeconds = 0.0f;  // a won level's own time, from the first tap to the win
};

// The value of `key=` in a trace line, or empty.
std::string Field(const std::string& line, const std::string& key) {
    const size_t at = line.find(" " + key + "=");
    if (at == std::string::npos) return {};
    const size_t from = at + key.size() + 2;
    return line.substr(from, line.find(' ', from) - from);
}

// One headless game that starts at the level; read until the level ends,
// then stop the process.
void Play(const Options& o, Run& run, const std::filesystem::path& prefs) {
    const std::string frames = std::to_string(o.minutes * 60 * 60);
    const std::string start = "level:" + std::to_string(run.level);
    const std::string autoplay = "--autoplay=" + o.paces[run.pace];
    const std::string seed = std::to_string(run.seed);
    const std::string prefsPath = prefs.string();
    std::vector<const char*> argv{o.inlay.c_str(), "--headless",      "--trace",    "--ads",
                                  "none",          "--seed",          seed.c_str(), "--start",
                                  start.c_str(),   autoplay.c_str(),  "--frames",   frames.c_str(),
                                  "--prefs",       prefsPath.c_str(), nullptr};
    int out[2];
    if (pipe(out) != 0) return;
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(out[1], STDOUT_FILENO);
        close(out[0]);
        close(out[1]);
        if (FILE* null = std::fopen("/dev/null", "w")) dup2(fileno(null), STDERR_FILENO);
        execv(argv[0], const_cast<char* const*>(argv.data()));
        _exit(127);
    }
    close(out[1]);
    if (pid < 0) {
        close(out[0]);
        return;
    }
    FILE* in = fdopen(out[0], "r");
    std::string line;
    float startTime = -1.0f;
    run.result = Result::Unfinished;
    char buf[4096];
    const std::string levelKey = "level=" + std::to_string(run.level);
    while (std::fgets(buf, sizeof buf, in)) {
        line = buf;
        if (line.find(" event=level_start " + levelKey) != std::string::npos && startTime < 0.0f) {
            startTime = std::stof(Field(line, "t"));
        } else if (line.find(" event=level_end " + levelKey + " ") != std::string::npos) {
            const std::string result = Field(line, "result");
            run.result = result == "Completed" ? Result::Won
                         : result == "Failed"  ? Result::Lost
                                               : Result::Broken;
            run.seconds = std::stof(Field(line, "t")) - std::max(startTime, 0.0f);
            const std::string time = Field(line, "time");
            run.levelSeconds = time.empty() ? run.seconds : std::stof(time);
            kill(pid, SIGTERM);
            break;
        }
    }
    std::fclose(in);
    int status = 0;
    waitpid(pid, &status, 0);
    if (run.result == Result::Unfinished && !(WIFEXITED(status) && WEXITSTATUS(status) == 0))
        run.result = Result::Broken;
    std::filesystem::remove(prefs);
    std::filesystem::remove(prefsPath + ".tmp");
}

bool ParseArgs(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        auto next = [&]() -> std::string { return i + 1 < argc ? argv[++i] : ""; };
        if (a == "--inlay") {
            o.inlay = next();
        } else if (a == "--out") {
            o.outDir = next();
        } else if (a == "--csv") {
            o.csv = next();
        } else if (a == "--seeds") {
            o.seeds = std::atoi(next().c_str());
        } else if (a == "--jobs") {
            o.jobs = std::atoi(next().c_str());
        } else if (a == "--minutes") {
            o.minutes = std::atoi(next().c_str());
        } else if (a == "--star-times") {
            o.starTimes = next();
        } else if (a == "--paces") {
            o.paces.clear();
            std::stringstream list(next());
            for (std::string p; std::getline(list, p, ',');) o.paces.push_back(p);
        } else if (a == "--levels") {
            const std::string range = next();
            const size_t dash = range.find('-');
            o.firstLevel = std::atoi(range.c_str());
            o.lastLevel = dash == std::string::npos ? o.firstLevel : std::atoi(range.c_str() + dash + 1);
        } else {
            std::fprintf(stderr, "difficulty: unknown option %s\n", a.c_str());
            return false;
        }
    }
    if (o.inlay.empty() || o.seeds < 1 || o.paces.empty() || o.firstLevel < 1 || o.lastLevel < o.firstLevel ||
        o.minutes < 1) {
        std::fprintf(
            stderr,
            "usage: difficulty --inlay PATH [--out DIR] [--csv FILE] [--seeds N] [--paces 1.0,0.6,0.4] "
            "[--levels A-B] [--jobs N] [--minutes M] [--star-times FILE]\n");
        return false;
    }
    if (!o.starTimes.empty() && (o.firstLevel != 1 || o.lastLevel != kLevels)) {
        std::fprintf(stderr, "difficulty: --star-times needs every level, 1-%d\n", kLevels);
        return false;
    }
    if (o.jobs < 1) o.jobs = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    if (o.csv.empty()) o.csv = (std::filesystem::path(o.outDir) / "difficulty.csv").string();
    return true;
}

float Median(std::vector<float> v) {
    if (v.empty()) return 0.0f;
    std::sort(v.begin(), v.end());
    return v.size() % 2 ? v[v.size() / 2] : 0.5f * (v[v.size() / 2 - 1] + v[v.size() / 2]);
}

// "level 31", "levels 35 and 37", "levels 35, 37 and 40".
std::string LevelList(const std::vector<int>& levels) {
    std::string text = levels.size() == 1 ? "level " : "levels ";
    for (size_t i = 0; i < levels.size(); ++i) {
        if (i > 0) text += i + 1 == levels.size() ? " and " : ", ";
        text += std::to_string(levels[i]);
    }
    return text;
}

// "level 31 is", "levels 35 and 37 are".
std::string LevelsAre(const std::vector<int>& levels) {
    return LevelList(levels) + (levels.size() == 1 ? " is" : " are");
}

// The report in one sentence: how far every level is won at every pace,
// which levels the first (slowest) pace loses, and how sure the last
// (fastest) pace is to win. The README quotes it.
constexpr const char* kSummaryLead = "**In short.** ";

std::string Summary(const Options& o, const std::vector<std::vector<float>>& winRate) {
    const auto rate = [&](size_t pace, int level) {
        return winRate[pace][static_cast<size_t>(level - o.firstLevel)];
    };
    std::vector<std::string> parts;

    int allWon = o.firstLevel - 1;
    while (allWon < o.lastLevel) {
        bool everyPace = true;
        for (size_t p = 0; p < o.paces.size(); ++p) everyPace = everyPace && rate(p, allWon + 1) >= 100.0f;
        if (!everyPace) break;
        ++allWon;
    }
    if (allWon == o.lastLevel) return "Every level is won at every pace.";
    if (allWon >= o.firstLevel)
        parts.push_back("Every level up to " + std::to_string(allWon) + " is won at every pace");

    std::vector<int> neverWon, oftenLost;
    for (int level = o.firstLevel; level <= o.lastLevel; ++level) {
        if (rate(0, level) <= 0.0f) {
            neverWon.push_back(level);
        } else if (rate(0, level) <= 50.0f) {
            oftenLost.push_back(level);
        }
    }
    std::string slow = "at one tap every " + o.paces.front() + " s ";
    if (!neverWon.empty()) slow += LevelsAre(neverWon) + " never won";
    if (!neverWon.empty() && !oftenLost.empty()) slow += " and ";
    if (!oftenLost.empty()) {
        slow += LevelsAre(oftenLost) + " lost half the time or more";
    }
    if (neverWon.empty() && oftenLost.empty()) slow += "every level is won more than half the time";
    parts.push_back(slow);

    if (o.paces.size() > 1) {
        const size_t fastest = o.paces.size() - 1;
        float lowest = 100.0f;
        std::vector<int> rarelyWon;
        for (int level = o.firstLevel; level <= o.lastLevel; ++level) {
            lowest = std::min(lowest, rate(fastest, level));
            if (rate(fastest, level) < 10.0f) rarelyWon.push_back(level);
        }
        std::string fast = "at one tap every " + o.paces.back() + " s ";
        if (lowest >= 100.0f) {
            fast += "every level is won";
        } else if (rarelyWon.empty()) {
            const int tenths = static_cast<int>(lowest / 10.0f);
            fast += "every level is won at least " +
                    (tenths == 1 ? std::string("once") : std::to_string(tenths) + " times") + " in 10";
        } else {
            fast += LevelsAre(rarelyWon) + " won less than once in 10";
        }
        parts.push_back(fast);
    }

    std::string text = parts[0];
    for (size_t i = 1; i < parts.size(); ++i)
        text += (i + 1 == parts.size() && parts.size() > 2 ? ", while " : "; ") + parts[i];
    text[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
    return text + ".";
}

// The catalogue's star times (src/levels/StarTimes.inc): one row per level,
// {three stars, two stars} in milliseconds. False when a level was never won.
bool WriteStarTimes(const Options& o, const std::vector<Run>& runs) {
    const size_t fastest = o.paces.size() - 1;
    std::ostringstream rows;
    rows << "// Written by scripts/star-times.sh from the built-in player's wins at one tap every "
         << o.paces[fastest] << " s,\n// " << o.seeds
         << " seeds per level; do not edit. Per level: {three stars, two stars}, in milliseconds from the\n"
         << "// first tap to the win: " << kThreeStarsFactor << " and " << kTwoStarsFactor
         << " times the median time.\n";
    for (int level = 1; level <= kLevels; ++level) {
        std::vector<float> times;
        for (const Run& r : runs) {
            if (r.level == level && r.pace == fastest && r.result == Result::Won)
                times.push_back(r.levelSeconds);
        }
        if (times.empty()) {
            std::fprintf(stderr, "difficulty: level %d was never won at %s s: no star times\n", level,
                         o.paces[fastest].c_str());
            return false;
        }
        const double median = Median(times);
        rows << "{" << std::lround(kThreeStarsFactor * median * 1000.0) << ", "
             << std::lround(kTwoStarsFactor * median * 1000.0) << "},  // " << level << "\n";
    }
    std::ofstream out(o.starTimes);
    out << rows.str();
    return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    if (!ParseArgs(argc, argv, o)) return 2;
    if (access(o.inlay.c_str(), X_OK) != 0) {
        std::fprintf(stderr, "difficulty: %s is not a program\n", o.inlay.c_str());
        return 2;
    }
    std::filesystem::create_directories(o.outDir);
    const std::filesystem::path temp =
        std::filesystem::temp_directory_path() / ("inlay_difficulty_" + std::to_string(getpid()));
    std::filesystem::create_directories(temp);

    std::vector<Run> runs;
    for (int level = o.firstLevel; level <= o.lastLevel; ++level) {
        for (size_t p = 0; p < o.paces.size(); ++p) {
            for (int seed = 1; seed <= o.seeds; ++seed)
                runs.push_back({level, p, seed, Result::Broken, 0.0f, 0.0f});
        }
    }
    std::atomic<size_t> next{0};
    std::atomic<size_t> done{0};
    std::mutex print;
    std::vector<std::thread> workers;
    for (int j = 0; j < o.jobs; ++j) {
        workers.emplace_back([&, j] {
            for (size_t i = next++; i < runs.size(); i = next++) {
                Play(o, runs[i], temp / ("prefs_" + std::to_string(j) + ".txt"));
                const size_t n = ++done;
                if (n % 100 == 0 || n == runs.size()) {
                    std::lock_guard<std::mutex> lock(print);
                    std::fprintf(stderr, "difficulty: %zu / %zu runs\n", n, runs.size());
                }
            }
        });
    }
    for (std::thread& w : workers) w.join();
    std::filesystem::remove_all(temp);

    // Every run.
    std::ofstream csv(o.csv);
    csv << "level,pace_s,seed,result,game_seconds\n";
    for (const Run& r : runs) {
        csv << r.level << ',' << o.paces[r.pace] << ',' << r.seed << ',' << ResultName(r.result) << ','
            << r.seconds << '\n';
    }

    // Win rate per level and pace, and the table's rows.
    const int nLevels = o.lastLevel - o.firstLevel + 1;
    std::vector<std::vector<float>> winRate(o.paces.size(), std::vector<float>(static_cast<size_t>(nLevels)));
    std::ostringstream table;
    table << "| Level |";
    for (const std::string& p : o.paces) table << " " << p << " s |";
    table << "\n|---|";
    for (size_t p = 0; p < o.paces.size(); ++p) table << "---|";
    table << "\n";
    int broken = 0, unfinished = 0;
    for (int level = o.firstLevel; level <= o.lastLevel; ++level) {
        table << "| " << level << " |";
        for (size_t p = 0; p < o.paces.size(); ++p) {
            int wins = 0, n = 0;
            std::vector<float> times;
            for (const Run& r : runs) {
                if (r.level != level || r.pace != p) continue;
                ++n;
                broken += r.result == Result::Broken;
                unfinished += r.result == Result::Unfinished;
                if (r.result == Result::Won) {
                    ++wins;
                    times.push_back(r.seconds);
                }
            }
            const float rate = n ? 100.0f * static_cast<float>(wins) / static_cast<float>(n) : 0.0f;
            winRate[p][static_cast<size_t>(level - o.firstLevel)] = rate;
            char cell[64];
            if (wins > 0) {
                std::snprintf(cell, sizeof cell, " %.0f %% (%.0f s) |", rate, Median(times));
            } else {
                std::snprintf(cell, sizeof cell, " %.0f %% |", rate);
            }
            table << cell;
        }
        table << "\n";
    }

    std::ofstream md((std::filesystem::path(o.outDir) / "difficulty.md").string());
    md << "# Difficulty: win rate of the built-in player\n\n"
       << "Each level played from its start by the built-in player tapping once every S seconds of game "
          "time, "
       << o.seeds << " seeds per cell; a run that neither wins nor loses within " << o.minutes
       << " game minutes counts as not won. Median game seconds of the won runs in brackets. "
       << "Regenerate with `bash scripts/difficulty.sh`.\n\n"
       << "The player taps as a person does, at a tile's place on the screen, so it taps only what is in "
          "view: a tile still hidden beyond its area's border cannot be tapped until it has come in. The "
          "late levels' springs are harder for a slow player than they were when hidden tiles could be "
          "tapped; these rates are the honest ones, and the levels are kept as they are.\n\n"
       << kSummaryLead << Summary(o, winRate) << "\n\n"
       << table.str() << "\n"
       << runs.size() << " runs; " << unfinished << " unfinished, " << broken << " broken.\n";

    std::vector<difficulty::Series> series;
    for (size_t p = 0; p < o.paces.size(); ++p)
        series.push_back({"ONE TAP PER " + o.paces[p] + " S", winRate[p]});
    const std::string png = (std::filesystem::path(o.outDir) / "difficulty.png").string();
    if (!difficulty::WritePlot(png, o.firstLevel, series)) {
        std::fprintf(stderr, "difficulty: cannot write %s\n", png.c_str());
        return 1;
    }
    if (!o.starTimes.empty() && !WriteStarTimes(o, runs)) return 1;
    std::printf("difficulty: %zu runs (%d unfinished, %d broken); wrote %s, %s/difficulty.md and %s\n",
                runs.size(), unfinished, broken, o.csv.c_str(), o.outDir.c_str(), png.c_str());
    return broken == 0 ? 0 : 1;
}
