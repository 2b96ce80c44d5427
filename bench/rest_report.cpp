// The game at rest and starting, measured from outside as a player's
// machine would see it: the program is started in a window (run this under
// an X display, e.g. xvfb-run -s "-noreset": a desktop's display does not
// start over whenever its last window closes, as a bare Xvfb does, which
// would hold up the next start by some 35 ms) and read through its trace and
// /proc.
//
//   rest_report [--vs OTHER_INLAY] [--runs N] [--only TEXT] INLAY
//
// For each figure, N runs (default 5) of INLAY, alternating with OTHER_INLAY
// when given, print the median and, paired run by run, the median ratio
// INLAY / OTHER; --only measures the figures whose name holds TEXT. The
// sound goes to SDL's dummy audio driver.
//
// Figures: CPU of the still menu over 10 s, with the menu music playing and
// with music and sounds off; resident memory at the menu in the window and
// headless; exec to the first frame and to the menu (the moment the program
// has finished its 1st or 11th frame); frames per second and CPU of SDL's
// software renderer at the still menu and in level 22 played by the
// built-in player (its own seed, the frames after the first 60); and the
// window's CPU while the built-in player plays level 22 as a player would
// start it (--start level:22 --autoplay --ads none, the game's own seed,
// whatever renderer the game picks), from 4 s to 12 s after exec.
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

double Seconds(Clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

// A running game, its trace read line by line.
class Game {
  public:
    Game(const std::string& binary, const std::vector<std::string>& args,
         const std::vector<std::string>& env) {
        int out[2];
        if (::pipe(out) != 0) return;
        started_ = Clock::now();
        pid_ = ::fork();
        if (pid_ == 0) {
            ::dup2(out[1], 1);
            const int null = ::open("/dev/null", O_WRONLY);
            if (null >= 0) ::dup2(null, 2);
            ::close(out[0]);
            for (const std::string& e : env) ::putenv(const_cast<char*>(e.c_str()));
            std::vector<char*> argv{const_cast<char*>(binary.c_str())};
            for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
            argv.push_back(nullptr);
            ::execv(binary.c_str(), argv.data());
            ::_exit(127);
        }
        ::close(out[1]);
        trace_ = ::fdopen(out[0], "r");
    }
    ~Game() {
        if (pid_ > 0 && !reaped_) {
            ::kill(pid_, SIGKILL);
            Wait();
        }
        if (trace_) std::fclose(trace_);
    }

    // Reads the trace until a line holds `text`; seconds since exec then, or -1 at its end.
    double Until(const std::string& text) {
        char buf[4096];
        while (trace_ && std::fgets(buf, sizeof buf, trace_)) {
            if (std::strstr(buf, text.c_str())) return Seconds(Clock::now() - started_);
        }
        return -1.0;
    }
    // User and system CPU seconds so far.
    double Cpu() const {
        std::ifstream stat("/proc/" + std::to_string(pid_) + "/stat");
        std::string line;
        std::getline(stat, line);
        std::istringstream fields(line.substr(line.rfind(')') + 2));
        std::string f;
        double ticks = 0;
        for (int i = 3; i <= 15 && fields >> f; ++i) {
            if (i == 14 || i == 15) ticks += std::stod(f);
        }
        return ticks / static_cast<double>(::sysconf(_SC_CLK_TCK));
    }
    double RssMiB() const {
        std::ifstream status("/proc/" + std::to_string(pid_) + "/status");
        std::string line;
        while (std::getline(status, line)) {
            if (line.rfind("VmRSS:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
        }
        return -1.0;
    }
    void Stop() {
        ::kill(pid_, SIGTERM);
        Wait();
    }
    // Waits for the end; the peak resident memory in MiB.
    double Wait() {
        int status = 0;
        rusage usage{};
        ::wait4(pid_, &status, 0, &usage);
        reaped_ = true;
        cpuAtEnd_ = usage.ru_utime.tv_sec + usage.ru_utime.tv_usec / 1e6 + usage.ru_stime.tv_sec +
                    usage.ru_stime.tv_usec / 1e6;
        return static_cast<double>(usage.ru_maxrss) / 1024.0;
    }
    // User and system CPU seconds of the whole run, once it has ended.
    double CpuAtEnd() const { return cpuAtEnd_; }

  private:
    pid_t pid_ = -1;
    bool reaped_ = false;
    double cpuAtEnd_ = 0;
    FILE* trace_ = nullptr;
    Clock::time_point started_;
};

struct Options {
    std::string binary, other;
    int runs = 5;
    std::string only;
    fs::path work;
};

std::string Prefs(const Options& o, bool sound) {
    const fs::path path = o.work / (sound ? "sound.prefs" : "silent.prefs");
    std::ofstream(path) << "inlay-preferences 1\n" << (sound ? "" : "music=0\nsounds=0\n");
    return path.string();
}

const std::vector<std::string> kEnv{"SDL_AUDIODRIVER=dummy"};

double IdleMenuCpu(const Options& o, const std::string& binary, bool sound) {
    Game game(binary, {"--trace", "--ads", "none", "--prefs", Prefs(o, sound)}, kEnv);
    if (game.Until("event=game_state from=Starting to=Menu") < 0) return -1;
    std::this_thread::sleep_for(std::chrono::seconds(2));  // the fade from black ends
    const double before = game.Cpu();
    std::this_thread::sleep_for(std::chrono::seconds(10));
    const double cpu = (game.Cpu() - before) / 10.0 * 100.0;
    game.Stop();
    return cpu;
}

double WindowRss(const Options& o, const std::string& binary) {
    Game game(binary, {"--trace", "--ads", "none", "--prefs", Prefs(o, true)}, kEnv);
    if (game.Until("event=game_state from=Starting to=Menu") < 0) return -1;
    std::this_thread::sleep_for(std::chrono::seconds(3));
    const double rss = game.RssMiB();
    game.Stop();
    return rss;
}

double HeadlessRss(const Options& o, const std::string& binary) {
    Game game(binary, {"--headless", "--frames", "120", "--ads", "none", "--prefs", Prefs(o, true)}, {});
    return game.Wait();
}

// Seconds from exec until the program is done with frame `frames` (it then quits).
double ExecToFrame(const Options& o, const std::string& binary, int frames) {
    Game game(binary,
              {"--trace", "--frames", std::to_string(frames), "--ads", "none", "--prefs", Prefs(o, true)},
              kEnv);
    const double at = game.Until("event=quit");
    game.Wait();
    return at * 1000.0;
}

// Frames per second and CPU (% of a core) of SDL's software renderer over
// the frames after the first 60, from two runs of different lengths.
std::vector<double> SoftwareRate(const Options& o, const std::string& binary, bool level) {
    auto run = [&](int frames, double& wall, double& cpu) {
        std::vector<std::string> args{"--frames", std::to_string(frames), "--ads",  "none",
                                      "--prefs",  Prefs(o, false),        "--trace"};
        if (level) args.insert(args.end(), {"--start", "level:22", "--autoplay", "--seed", "3"});
        std::vector<std::string> env = kEnv;
        env.push_back("SDL_RENDER_DRIVER=software");
        Game game(binary, args, env);
        const auto start = Clock::now();
        game.Until("event=quit");
        wall = Seconds(Clock::now() - start);
        game.Wait();
        cpu = game.CpuAtEnd();
    };
    double wallA, cpuA, wallB, cpuB;
    run(60, wallA, cpuA);
    run(660, wallB, cpuB);
    const double wall = wallB - wallA;
    return {600.0 / wall, (cpuB - cpuA) / wall * 100.0};
}

// % of a core from 4 s to 12 s after exec, the built-in player in level 22.
double LevelInPlayCpu(const Options& o, const std::string& binary) {
    Game game(binary, {"--start", "level:22", "--autoplay", "--ads", "none", "--prefs", Prefs(o, true)},
              kEnv);
    std::this_thread::sleep_for(std::chrono::seconds(4));
    const double before = game.Cpu();
    std::this_thread::sleep_for(std::chrono::seconds(8));
    const double cpu = (game.Cpu() - before) / 8.0 * 100.0;
    game.Stop();
    return cpu;
}

double Median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

struct Row {
    std::string what, unit;
};

// Figures that one measurement gives together (the frame rate and the CPU of
// one pair of runs): each run measures once, and each figure gets its line.
void ReportTogether(const Options& o, const std::vector<Row>& rows,
                    const std::function<std::vector<double>(const std::string&)>& measure) {
    auto wanted = [&](const Row& row) { return row.what.find(o.only) != std::string::npos; };
    if (std::none_of(rows.begin(), rows.end(), wanted)) return;
    const size_t n = rows.size();
    std::vector<std::vector<double>> a(n), b(n), ratio(n);
    for (int i = 0; i < o.runs; ++i) {
        const std::vector<double> mine = measure(o.binary);
        const std::vector<double> other = o.other.empty() ? std::vector<double>() : measure(o.other);
        for (size_t k = 0; k < n; ++k) {
            a[k].push_back(mine[k]);
            if (other.empty()) continue;
            b[k].push_back(other[k]);
            if (other[k] != 0) ratio[k].push_back(mine[k] / other[k]);
        }
    }
    for (size_t k = 0; k < n; ++k) {
        if (!wanted(rows[k])) continue;
        const char* unit = rows[k].unit.c_str();
        std::printf("%-58s %9.2f %-4s", rows[k].what.c_str(), Median(a[k]), unit);
        if (!o.other.empty())
            std::printf("  other %9.2f %-4s  ratio %.3f", Median(b[k]), unit, Median(ratio[k]));
        std::printf("   (min %.2f max %.2f)\n", *std::min_element(a[k].begin(), a[k].end()),
                    *std::max_element(a[k].begin(), a[k].end()));
    }
    std::fflush(stdout);
}

void Report(const Options& o, const std::string& what, const std::string& unit,
            const std::function<double(const std::string&)>& measure) {
    ReportTogether(o, {{what, unit}},
                   [&](const std::string& binary) { return std::vector<double>{measure(binary)}; });
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--vs" && i + 1 < argc) {
            o.other = fs::absolute(argv[++i]).string();
        } else if (arg == "--only" && i + 1 < argc) {
            o.only = argv[++i];
        } else if (arg == "--runs" && i + 1 < argc) {
            o.runs = std::max(1, std::atoi(argv[++i]));
        } else {
            o.binary = fs::absolute(arg).string();
        }
    }
    if (o.binary.empty() || !std::getenv("DISPLAY")) {
        std::fprintf(
            stderr,
            "usage: rest_report [--vs OTHER_INLAY] [--runs N] [--only TEXT] INLAY   (on an X display)\n");
        return 2;
    }
    o.work = fs::temp_directory_path() / ("inlay_rest_" + std::to_string(::getpid()));
    fs::create_directories(o.work);
    std::printf("== rest_report: medians of %d runs%s\n", o.runs,
                o.other.empty() ? "" : ", paired with the other");
    Report(o, "Idle menu CPU over 10 s, window, menu music playing", "%",
           [&](auto& b) { return IdleMenuCpu(o, b, true); });
    Report(o, "Idle menu CPU over 10 s, window, music and sounds off", "%",
           [&](auto& b) { return IdleMenuCpu(o, b, false); });
    Report(o, "RSS at the menu, window", "MiB", [&](auto& b) { return WindowRss(o, b); });
    Report(o, "RSS at the menu, headless (peak)", "MiB", [&](auto& b) { return HeadlessRss(o, b); });
    Report(o, "Exec to the first frame, window", "ms", [&](auto& b) { return ExecToFrame(o, b, 1); });
    Report(o, "Exec to the menu (frame 11), window", "ms", [&](auto& b) { return ExecToFrame(o, b, 11); });
    ReportTogether(o,
                   {{"Software renderer at the still menu: frames/s", "fps"},
                    {"Software renderer at the still menu: CPU", "%"}},
                   [&](auto& b) { return SoftwareRate(o, b, false); });
    ReportTogether(o,
                   {{"Software renderer, level 22 in play: frames/s", "fps"},
                    {"Software renderer, level 22 in play: CPU", "%"}},
                   [&](auto& b) { return SoftwareRate(o, b, true); });
    Report(o, "Window, level 22 played by the built-in player: CPU 4-12 s", "%",
           [&](auto& b) { return LevelInPlayCpu(o, b); });
    fs::remove_all(o.work);
    return 0;
}
