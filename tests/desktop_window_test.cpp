// The desktop program: its window-side command line, its message when there
// is no display, pausing a level when the window goes to the background, the
// built-in player's answers to adverts and its announcing mode, and the game
// in a real window on a virtual X display (Xvfb), played to a level's end with
// the mouse and with the keyboard, and closed on the settings screen after a
// volume change.
//
// The window test plays as a person at the mouse would: xdotool moves the
// pointer over the window and clicks, so every tap comes through the window
// system. Where to click comes from the program's built-in player in its
// announcing mode (--autoplay --announce-taps), which makes no taps itself
// and only says on the trace where it would tap next. It needs xvfb-run,
// xauth and xdotool (Debian packages xvfb, xauth, xdotool) and is skipped
// without them.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "PlayTestScene.h"
#include "ShellRun.h"
#include "XWindowClose.h"
#include "app/CommandLine.h"
#include "app/ProgramScene.h"
#include "platform/HouseAds.h"
#include "platform/ImageIO.h"
#include "platform/Preferences.h"
#include "play/PauseScrBeh.h"
#include "ui/SliderBeh.h"

namespace inlay {
namespace {

using testing::TableKit;

using Clock = std::chrono::steady_clock;

bool OnPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::stringstream dirs(path ? path : "");
    std::string dir;
    while (std::getline(dirs, dir, ':')) {
        if (!dir.empty() && ::access((dir + "/" + program).c_str(), X_OK) == 0) return true;
    }
    return false;
}

// The value of `key=` in a trace line ("" when absent).
std::string Field(const std::string& line, const std::string& key) {
    const size_t at = line.find(" " + key + "=");
    if (at == std::string::npos) return "";
    const size_t start = at + key.size() + 2;
    return line.substr(start, line.find(' ', start) - start);
}

bool Parse(std::vector<std::string> args, CommandLine& cl, std::string& error) {
    args.insert(args.begin(), "inlay");
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    return ParseCommandLine(static_cast<int>(argv.size()), argv.data(), cl, error);
}

TEST(DesktopProgram, WindowOptionsOfTheCommandLine) {
    struct Case {
        std::vector<std::string> args;
        bool ok;
        std::string screenshot;
        AdsChoice ads;
        bool announce;
        bool fixedFrameTime;
    };
    const Case cases[] = {
        {{}, true, "", AdsChoice::None, false, false},
        {{"--screenshot", "out.png"}, true, "out.png", AdsChoice::None, false, false},
        {{"--screenshot=shots/a.png", "--ads", "none"}, true, "shots/a.png", AdsChoice::None, false, false},
        {{"--ads=fail"}, true, "", AdsChoice::Fail, false, false},
        {{"--ads", "house", "--dt", "0.02"}, true, "", AdsChoice::House, false, true},
        {{"--autoplay", "--announce-taps"}, true, "", AdsChoice::None, true, false},
        {{"--announce-taps"}, false, "", AdsChoice::None, false, false},
        {{"--screenshot"}, false, "", AdsChoice::None, false, false},
        {{"--screenshot="}, false, "", AdsChoice::None, false, false},
        {{"--ads", "google"}, false, "", AdsChoice::None, false, false},
        {{"--ads"}, false, "", AdsChoice::None, false, false},
    };
    for (const Case& c : cases) {
        std::string label;
        for (const std::string& a : c.args) label += a + " ";
        SCOPED_TRACE(label);
        CommandLine cl;
        std::string error;
        ASSERT_EQ(Parse(c.args, cl, error), c.ok) << error;
        if (!c.ok) {
            EXPECT_FALSE(error.empty());
            continue;
        }
        EXPECT_EQ(cl.screenshotPath, c.screenshot);
        EXPECT_EQ(cl.ads, c.ads);
        EXPECT_EQ(cl.announceTaps, c.announce);
        EXPECT_EQ(cl.fixedFrameTime, c.fixedFrameTime);
    }
}

// The program's standard error lines, run by the shell with `command`.
std::vector<std::string> StderrLines(const std::string& command, int* code) {
    std::stringstream err(testing::Shell(command + " 2>&1 >/dev/null", code));
    std::vector<std::string> lines;
    for (std::string line; std::getline(err, line);) lines.push_back(line);
    return lines;
}

// Without any display (nor a session runtime folder, as over ssh or in a
// container) the window is refused with a message that names the way out,
// and nothing comes before it.
TEST(DesktopProgram, WithoutADisplayTheProgramSaysSoAndSuggestsHeadless) {
    int code = -1;
    const std::vector<std::string> lines = StderrLines(
        "env -u DISPLAY -u WAYLAND_DISPLAY -u WAYLAND_SOCKET -u XDG_RUNTIME_DIR -u SDL_VIDEODRIVER " +
            std::string(INLAY_BINARY) + " --frames 5 --prefs /dev/null",
        &code);
    EXPECT_EQ(code, 1);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].rfind("inlay: the game window cannot be opened: ", 0), 0u) << lines[0];
    EXPECT_NE(lines[1].find("add --headless"), std::string::npos) << lines[1];
}

class DesktopProgramTest : public testing::PlayTest {
  protected:
    ProgramScene Program() const {
        ProgramScene program;
        program.refs = refs;
        return program;
    }
};

// The window going to the background pauses a level in play, as the pause
// button does; a level still setting up pauses once it is in play, unless the
// player is back by then; the menu is left alone.
TEST_F(DesktopProgramTest, TheBackgroundPausesALevelInPlay) {
    BuildToMenu();
    ProgramScene program = Program();
    program.OnFocusLost();
    program.Update(true);
    host.RunFrame();
    EXPECT_EQ(game->GetState(), GameState::Menu);
    EXPECT_EQ(table->GetState(), TableState::NotActive);

    for (bool backInTime : {true, false}) {
        SCOPED_TRACE(backInTime ? "back before the level is in play" : "still away");
        PlayCatalogueLevel(3);
        host.RunFrame();
        ASSERT_EQ(table->GetState(), TableState::Starting);
        program.OnFocusLost();
        EXPECT_EQ(table->GetState(), TableState::Starting);
        ASSERT_TRUE(RunFor(10.0f, [&] {
            program.Update(!backInTime);
            return table->GetState() != TableState::Starting;
        }));
        host.RunFrame();
        program.Update(!backInTime);
        EXPECT_EQ(table->GetState(), backInTime ? TableState::Playing : TableState::Pause);
        table->StopPlaying();
    }

    PlayCatalogueLevel(3);
    ASSERT_TRUE(RunUntilTable(TableState::Playing, 10.0f));
    program.OnFocusLost();
    EXPECT_EQ(table->GetState(), TableState::Pause);
    host.RunFrame();
    // The player resumes from the pause screen.
    auto* pause = scene().Get<PauseScrBeh>(TableKit::PauseScreen(*table));
    ASSERT_NE(pause, nullptr);
    pause->PressButton(ButtonType::Play);
    host.RunFrame();
    EXPECT_EQ(table->GetState(), TableState::Playing);
    EXPECT_TRUE(program.PauseLevelInPlay());
    EXPECT_FALSE(program.PauseLevelInPlay());  // already paused
}

// A desktop game has no advert network: by default no banner, no card and no
// game counted for them, through a fifth game and past its end.
TEST_F(DesktopProgramTest, TheDesktopShowsNoAdvertsByDefault) {
    CommandLine cl;
    std::string error;
    ASSERT_TRUE(Parse({}, cl, error)) << error;
    engine().SetAds(ProgramScene::AdsFor(cl.ads));
    EXPECT_EQ(engine().Ads(), nullptr);
    engine().Prefs().SetInt("games", GameConfig::gamesToShowAds - 1);
    BuildToMenu();
    AddAutoplay(0.25f);
    ASSERT_TRUE(
        RunFor(200.0f, [&] { return GameConfig::iLevel == 2 && table->GetState() == TableState::Playing; }));
    for (ObjectRef ref : scene().LiveObjects())
        EXPECT_EQ(scene().Get(ref)->name.rfind("HouseAd", 0), std::string::npos) << scene().Get(ref)->name;
    EXPECT_EQ(engine().Prefs().GetInt("games", -1), GameConfig::gamesToShowAds - 1);
}

// With --ads house, the fifth game brings an interstitial card between
// levels; the built-in player taps it away once it takes taps, and the next
// level follows.
TEST_F(DesktopProgramTest, TheBuiltInPlayerClosesAnInterstitialAndPlaysOn) {
    CommandLine cl;
    std::string error;
    ASSERT_TRUE(Parse({"--ads", "house"}, cl, error)) << error;
    engine().SetAds(ProgramScene::AdsFor(cl.ads));
    engine().Prefs().SetInt("games", GameConfig::gamesToShowAds - 1);
    CaptureTrace();
    BuildToMenu();
    auto* ads = dynamic_cast<HouseAds*>(engine().Ads());
    ASSERT_NE(ads, nullptr);
    AddAutoplay(0.25f);
    float shownAt = -1.0f;
    bool bannerSeen = false;
    ASSERT_TRUE(RunFor(200.0f, [&] {
        if (shownAt < 0.0f && ads->IsShowingFullScreen()) shownAt = engine().time.time;
        bannerSeen = bannerSeen || ads->BannerObject();
        return GameConfig::iLevel == 2 && table->GetState() == TableState::Playing;
    }));
    ASSERT_GE(shownAt, 0.0f) << "no interstitial was shown";
    EXPECT_TRUE(bannerSeen);
    EXPECT_FALSE(ads->IsShowingFullScreen());
    EXPECT_TRUE(ads->CardObject().IsNull());
    EXPECT_EQ(engine().Prefs().GetInt("games", -1), 1);  // counted from 0 again, then the new game
    const std::vector<std::string> starts = TraceEvents("level_start");
    ASSERT_EQ(starts.size(), 2u);
    // Closed within a second of taking taps, not by the advert's own time-out.
    EXPECT_LT(TraceTime(starts[1]) - shownAt, HouseAds::kCloseGuard + 1.0f);
}

// Announcing, the player makes no taps: it says where it would tap, in window
// pixels, and waits until the tap comes in.
TEST_F(DesktopProgramTest, AnnouncedTapsAreLeftToTheOutside) {
    CaptureTrace();
    BuildToMenu();
    Autoplay* player = AddAutoplay(0.25f);
    player->announceTaps = true;
    RunFor(1.0f, [&] { return !TraceEvents("autoplay_tap").empty(); });
    ASSERT_EQ(TraceEvents("autoplay_tap").size(), 1u);
    RunFor(1.0f);
    EXPECT_EQ(game->GetState(), GameState::Menu);       // nobody tapped
    EXPECT_EQ(TraceEvents("autoplay_tap").size(), 1u);  // and it waits
    const std::string tap = TraceEvents("autoplay_tap")[0];
    EXPECT_EQ(Field(tap, "n"), "1");
    const Vec2 play =
        ScreenPos(scene().Get<MenuPanelBeh>(refs.menuPanel)->GetControlPosition(MenuControl::Play));
    const float x = std::stof(Field(tap, "x")), y = std::stof(Field(tap, "y"));
    EXPECT_NEAR(x, play.x, 1.0f);
    EXPECT_NEAR(y, static_cast<float>(engine().screen.height) - play.y, 1.0f);

    // The tap arrives as a window's would: the level starts and the next tap is announced.
    engine().input.QueueMouseDown({x, static_cast<float>(engine().screen.height) - y});
    engine().input.QueueMouseUp({x, static_cast<float>(engine().screen.height) - y});
    ASSERT_TRUE(RunFor(10.0f, [&] { return TraceEvents("autoplay_tap").size() == 2; }));
    EXPECT_EQ(game->GetState(), GameState::Level);
    EXPECT_EQ(Field(TraceEvents("autoplay_tap")[1], "n"), "2");
}

// The program under xvfb-run, its standard output read line by line as it comes.
class WindowRun {
  public:
    ~WindowRun() {
        Stop();
        std::filesystem::remove(errPath_);
        std::filesystem::remove(soundPath_);
    }

    // With `windowManager`, a small window manager (openbox) runs on the
    // display first: bare Xvfb has none to honour full screen or to frame windows.
    bool Start(const std::string& gameArgs, bool windowManager = false) {
        // The shell tells which display xvfb-run chose, then becomes the game.
        // The sound goes to a file (SDL's disk driver), as fast as a sound card would take it.
        // The manager is up once it has set the desktops' number on the root window.
        const std::string manager = windowManager
                                        ? "openbox --sm-disable >/dev/null & timeout 60 sh -c \"until "
                                          "xdotool get_num_desktops >/dev/null 2>&1; do sleep "
                                          "0.05; done\" && echo window-manager-ready; "
                                        : "";
        const std::string inner = manager +
                                  "echo \"xdisplay $DISPLAY $XAUTHORITY $$\"; exec env SDL_AUDIODRIVER=disk "
                                  "SDL_DISKAUDIOFILE=" +
                                  soundPath_.string() + " " + std::string(INLAY_BINARY) + " " + gameArgs;
        const std::string command = "xvfb-run -a -s '-screen 0 800x1200x24 -nolisten tcp' sh -c '" + inner +
                                    "' 2>" + errPath_.string();
        pipe_ = ::popen(command.c_str(), "r");
        if (!pipe_) return false;
        reader_ = std::thread([this] { Read(); });
        if (!WaitFor([this] { return !display_.empty(); }, windowManager ? 60.0 : 20.0)) return false;
        if (windowManager && Count("window-manager-ready") == 0) return false;
        window_ = Xdo("search --sync --onlyvisible --name '^Inlay$'");
        return !window_.empty();
    }

    void Stop() {
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);  // SDL turns it into a quit request
            if (!WaitFor([this] { return ended_; }, 10.0)) ::kill(pid_, SIGKILL);
            pid_ = -1;
        }
        if (reader_.joinable()) reader_.join();
        if (pipe_) ::pclose(pipe_);
        pipe_ = nullptr;
    }

    // Runs xdotool on the game's display (for 20 s at most); its first output line.
    std::string Xdo(const std::string& args) const {
        const std::string command =
            "DISPLAY=" + display_ + " XAUTHORITY=" + xauthority_ + " timeout 20 xdotool " + args;
        FILE* p = ::popen(command.c_str(), "r");
        if (!p) return "";
        char buf[256] = {};
        std::string out = std::fgets(buf, sizeof buf, p) ? buf : "";
        ::pclose(p);
        while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
        return out;
    }

    // Where the window is and how large, as the window system says
    // ({x, y, width, height}; empty when it cannot be asked).
    std::vector<int> Geometry() const {
        const std::string command = "DISPLAY=" + display_ + " XAUTHORITY=" + xauthority_ +
                                    " timeout 20 xdotool getwindowgeometry --shell " + window_;
        std::stringstream out(testing::Shell(command));
        std::vector<int> g(4, 0);
        int found = 0;
        for (std::string line; std::getline(out, line);) {
            const size_t eq = line.find('=');
            if (eq == std::string::npos) continue;
            const std::string key = line.substr(0, eq);
            const char* names[] = {"X", "Y", "WIDTH", "HEIGHT"};
            for (int i = 0; i < 4; ++i) {
                if (key != names[i]) continue;
                g[static_cast<size_t>(i)] = std::stoi(line.substr(eq + 1));
                ++found;
            }
        }
        return found == 4 ? g : std::vector<int>{};
    }
    // Waits until the window's geometry is `expected` within a pixel; the last one seen.
    std::vector<int> WaitForGeometry(const std::vector<int>& expected, double seconds) {
        std::vector<int> g;
        const auto until = Clock::now() + std::chrono::duration<double>(seconds);
        do {
            g = Geometry();
            if (Near(g, expected)) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        } while (Clock::now() < until);
        return g;
    }
    static bool Near(const std::vector<int>& a, const std::vector<int>& b) {
        if (a.size() != 4 || b.size() != 4) return false;
        for (size_t i = 0; i < 4; ++i) {
            if (std::abs(a[i] - b[i]) > 1) return false;
        }
        return true;
    }
    // A key pressed with the window focused (xdotool's key names: "F11", "alt+Return").
    void Key(const std::string& key) const { Xdo("windowactivate --sync " + window_ + " key " + key); }

    // A left click at a point of the window, in its pixels from the top-left corner.
    void Click(const std::string& x, const std::string& y) const {
        Xdo("mousemove --window " + window_ + " " + x + " " + y + " click 1");
    }
    // A drag with the left button held, from one point of the window to another.
    void Drag(const std::string& x0, const std::string& x1, const std::string& y) const {
        Xdo("mousemove --window " + window_ + " " + x0 + " " + y + " mousedown 1 mousemove --window " +
            window_ + " " + x1 + " " + y + " sleep 0.2 mouseup 1");
    }
    // A key pressed as Key does, on a display without a window manager to
    // activate the window: it is given the keyboard's focus directly.
    void PressKey(const std::string& name) const { Xdo("windowfocus --sync " + window_ + " key " + name); }
    const std::string& Window() const { return window_; }
    void Hide() const { Xdo("windowunmap --sync " + window_); }
    // Asks the window to close, as a window manager's close button does.
    bool Close() const { return testing::CloseXWindow(display_, xauthority_, window_); }
    void Show() const { Xdo("windowmap --sync " + window_); }

    // Waits until `done` holds; it runs with the lines locked.
    bool WaitFor(const std::function<bool()>& done, double seconds) {
        std::unique_lock<std::mutex> lock(mutex_);
        return changed_.wait_until(lock, Clock::now() + std::chrono::duration<double>(seconds), [&] {
            return done() || ended_;
        }) && done();
    }
    bool WaitForEvent(const std::string& text, double seconds) {
        return WaitFor([&] { return CountUnlocked(text) > 0; }, seconds);
    }

    std::vector<std::string> Lines() {
        std::lock_guard<std::mutex> lock(mutex_);
        return lines_;
    }
    int Count(const std::string& text) {
        std::lock_guard<std::mutex> lock(mutex_);
        return CountUnlocked(text);
    }
    // Waits for a tap (or with `event` "autoplay_key", a key) the player wants that is newer
    // than number `seen`; its trace line or "".
    std::string WaitForTap(int seen, double seconds, const std::string& event = "autoplay_tap") {
        std::string tap;
        WaitFor([&] { return !(tap = NewTapUnlocked(seen, event)).empty(); }, seconds);
        return tap;
    }
    // The number of the newest tap announced so far.
    int LastTap() {
        std::lock_guard<std::mutex> lock(mutex_);
        const std::string tap = NewTapUnlocked(0, "autoplay_tap");
        return tap.empty() ? 0 : std::stoi(Field(tap, "n"));
    }
    // The share of the sound's samples that are not silent, and the loudest one.
    std::pair<double, float> Sound() const {
        std::vector<unsigned char> bytes;
        if (!ReadFileBytes(soundPath_.string(), bytes) || bytes.size() < sizeof(float)) return {0.0, 0.0f};
        std::vector<float> samples(bytes.size() / sizeof(float));
        std::memcpy(samples.data(), bytes.data(), samples.size() * sizeof(float));
        size_t heard = 0;
        float loudest = 0.0f;
        for (float v : samples) {
            heard += std::fabs(v) > 1e-4f;
            loudest = std::max(loudest, std::fabs(v));
        }
        return {static_cast<double>(heard) / static_cast<double>(samples.size()), loudest};
    }
    std::string Errors() const {
        FILE* f = std::fopen(errPath_.c_str(), "r");
        if (!f) return "";
        std::string out;
        char buf[4096];
        size_t n;
        while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) out.append(buf, n);
        std::fclose(f);
        return out;
    }

  private:
    std::string NewTapUnlocked(int seen, const std::string& event) const {
        for (auto it = lines_.rbegin(); it != lines_.rend(); ++it) {
            if (it->find(" event=" + event + " ") == std::string::npos) continue;
            return std::stoi(Field(*it, "n")) > seen ? *it : "";
        }
        return "";
    }
    int CountUnlocked(const std::string& text) const {
        int n = 0;
        for (const std::string& l : lines_) n += l.find(text) != std::string::npos;
        return n;
    }

    void Read() {
        char buf[4096];
        while (std::fgets(buf, sizeof buf, pipe_)) {
            std::string line = buf;
            while (!line.empty() && line.back() == '\n') line.pop_back();
            std::lock_guard<std::mutex> lock(mutex_);
            if (line.rfind("xdisplay ", 0) == 0) {
                std::stringstream words(line.substr(9));
                words >> display_ >> xauthority_ >> pid_;
            } else {
                lines_.push_back(line);
            }
            changed_.notify_all();
        }
        std::lock_guard<std::mutex> lock(mutex_);
        ended_ = true;
        changed_.notify_all();
    }

    std::filesystem::path errPath_ =
        std::filesystem::temp_directory_path() / ("inlay_window_" + std::to_string(::getpid()) + ".err");
    std::filesystem::path soundPath_ =
        std::filesystem::temp_directory_path() / ("inlay_window_" + std::to_string(::getpid()) + ".f32");
    FILE* pipe_ = nullptr;
    std::thread reader_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<std::string> lines_;
    std::string display_, xauthority_, window_;
    pid_t pid_ = -1;
    bool ended_ = false;
};

// The window's renderer under Xvfb, whose OpenGL is a software rasterizer:
// SDL's software renderer is chosen for it, and also when OpenGL is asked
// for but cannot start (its drivers are not found); asked for and able to
// start, OpenGL is kept. Each way the menu is drawn.
TEST(DesktopWindow, TheSoftwareRendererIsChosenWhereOpenGLWouldBeSoftwareOrCannotStart) {
    if (!OnPath("xvfb-run")) GTEST_SKIP() << "needs xvfb-run (Debian package xvfb)";
    struct Case {
        std::string env;
        std::string renderer;
        std::string message;
    };
    const Case cases[] = {
        {"", "software",
         "The display draws OpenGL in software; the game draws with SDL's software renderer."},
        {"SDL_RENDER_DRIVER=opengl LIBGL_DRIVERS_PATH=/nonexistent", "software",
         "OpenGL cannot start here; the game draws with SDL's software renderer."},
        {"SDL_RENDER_DRIVER=opengl", "opengl", ""},
    };
    const auto prefs = std::filesystem::temp_directory_path() /
                       ("inlay_renderer_prefs_" + std::to_string(::getpid()) + ".txt");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.env);
        const std::string command =
            "xvfb-run -a -s '-screen 0 800x1200x24 -nolisten tcp' env SDL_AUDIODRIVER=dummy " + c.env + " " +
            INLAY_BINARY + " --frames 20 --trace --prefs " + prefs.string() + " 2>/dev/null";
        const std::string out = testing::Shell(command);
        EXPECT_NE(out.find(" event=window "), std::string::npos) << out;
        EXPECT_NE(out.find(" renderer=" + c.renderer + " "), std::string::npos) << out;
        if (!c.message.empty()) {
            EXPECT_NE(out.find("event=info msg=\"" + c.message + "\""), std::string::npos) << out;
        }
        EXPECT_NE(out.find(" event=game_state from=Starting to=Menu"), std::string::npos) << out;
        EXPECT_NE(out.find(" event=quit"), std::string::npos) << out;
    }
    std::filesystem::remove(prefs);
}

// On a virtual display whose machine may have no sound card, the sound
// library's search for one stays quiet: the game's "No sound" line, when it
// comes, is the only word about it.
TEST(DesktopWindow, OnlyTheGamesOwnLinesReachStandardErrorUnderXvfb) {
    if (!OnPath("xvfb-run")) GTEST_SKIP() << "needs xvfb-run (Debian package xvfb)";
    const auto prefs =
        std::filesystem::temp_directory_path() / ("inlay_quiet_prefs_" + std::to_string(::getpid()) + ".txt");
    int code = -1;
    const std::vector<std::string> lines =
        StderrLines("xvfb-run -a -s '-screen 0 800x1200x24 -nolisten tcp' env SDL_AUDIODRIVER=alsa " +
                        std::string(INLAY_BINARY) + " --frames 5 --prefs " + prefs.string(),
                    &code);
    std::filesystem::remove(prefs);
    EXPECT_EQ(code, 0);
    for (const std::string& line : lines) {
        EXPECT_TRUE(line.rfind("info: ", 0) == 0 || line.rfind("inlay: ", 0) == 0) << line;
    }
}

// Presses Play and plays level 1 to its end with clicks through the window;
// half-way the window is hidden (as when minimised), which pauses the level,
// and the player resumes it from the pause screen once it is back. Music and
// effects come out of the sound device all along.
TEST(DesktopWindow, PlayIsPressedAndLevelOneIsPlayedToItsEndWithTheMouse) {
    if (!OnPath("xvfb-run") || !OnPath("xauth") || !OnPath("xdotool"))
        GTEST_SKIP() << "needs xvfb-run, xauth and xdotool (Debian packages xvfb, xauth, xdotool)";
    const auto prefs = std::filesystem::temp_directory_path() /
                       ("inlay_window_prefs_" + std::to_string(::getpid()) + ".txt");
    std::filesystem::remove(prefs);
    WindowRun run;
    ASSERT_TRUE(run.Start("--trace --autoplay --announce-taps --ads none --seed 3 --prefs " + prefs.string()))
        << run.Errors();
    ASSERT_TRUE(run.WaitForEvent(" event=window width=540 height=960 ", 1.0)) << run.Errors();
    EXPECT_EQ(run.Count(" audio=1"), 1) << "the sound device did not open";

    int clicked = 0;
    bool hidden = false, paused = false;
    const auto deadline = Clock::now() + std::chrono::seconds(150);
    while (Clock::now() < deadline && run.Count(" event=level_end ") == 0) {
        const std::string tap = run.WaitForTap(clicked, 0.5);
        if (!tap.empty()) {
            run.Click(Field(tap, "x"), Field(tap, "y"));
            clicked = std::stoi(Field(tap, "n"));
        }
        if (!hidden && run.Count(" event=tile_completed ") >= 10) {
            hidden = true;
            run.Hide();
            paused = run.WaitForEvent(" event=table_state from=Playing to=Pause", 10.0);
            run.Show();
            clicked = run.LastTap() - 1;  // what the player asked for while hidden is clicked now
        }
    }
    EXPECT_EQ(run.Count(" event=game_state from=Menu to=Level"), 1);
    EXPECT_EQ(run.Count(" event=level_start level=1"), 1);
    EXPECT_TRUE(paused);
    EXPECT_EQ(run.Count(" event=table_state from=Pause to=Playing"), 1);
    EXPECT_EQ(run.Count(" event=tile_completed area=0 "), 28);  // the whole 4 x 7 board
    EXPECT_EQ(run.Count(" event=level_end level=1 result=Completed"), 1);
    EXPECT_EQ(run.Count(" event=error "), 0);
    if (::testing::Test::HasFailure()) {
        std::string trace;
        for (const std::string& l : run.Lines()) trace += l + "\n";
        ADD_FAILURE() << "The game's trace:\n" << trace << "Its errors:\n" << run.Errors();
    }
    run.Stop();
    EXPECT_TRUE(run.WaitForEvent(" event=quit", 1.0)) << run.Errors();
    // Music and effects played through the sound device.
    const auto [heard, loudest] = run.Sound();
    EXPECT_GT(heard, 0.1);
    EXPECT_GT(loudest, 0.05f);
    // Level 2 is open now, and stays open for the next start.
    std::vector<unsigned char> stored;
    ASSERT_TRUE(ReadFileBytes(prefs.string(), stored));
    EXPECT_NE(std::string(stored.begin(), stored.end()).find("camp1openlevel=2\n"), std::string::npos);
    std::filesystem::remove(prefs);
}

// Presses Play and plays level 1 to its end with the keyboard alone: the
// player announces the arrows and Enter it would press, and they come in
// through the window system as key presses; the mouse is never used.
TEST(DesktopWindow, PlayIsPressedAndLevelOneIsPlayedToItsEndWithArrowsAndEnter) {
    if (!OnPath("xvfb-run") || !OnPath("xauth") || !OnPath("xdotool"))
        GTEST_SKIP() << "needs xvfb-run, xauth and xdotool (Debian packages xvfb, xauth, xdotool)";
    const auto prefs =
        std::filesystem::temp_directory_path() / ("inlay_keys_prefs_" + std::to_string(::getpid()) + ".txt");
    std::filesystem::remove(prefs);
    WindowRun run;
    ASSERT_TRUE(run.Start("--trace --autoplay --announce-keys --ads none --seed 3 --prefs " + prefs.string()))
        << run.Errors();
    ASSERT_TRUE(run.WaitForEvent(" event=window width=540 height=960 ", 1.0)) << run.Errors();
    std::map<std::string, int> pressed;
    int seen = 0;
    const auto deadline = Clock::now() + std::chrono::seconds(150);
    while (Clock::now() < deadline && run.Count(" event=level_end ") == 0) {
        const std::string key = run.WaitForTap(seen, 0.5, "autoplay_key");
        if (key.empty()) continue;
        const std::string name = Field(key, "key");
        run.PressKey(name);
        ++pressed[name];
        seen = std::stoi(Field(key, "n"));
    }
    EXPECT_EQ(run.Count(" event=autoplay_tap "), 0);
    EXPECT_EQ(run.Count(" event=game_state from=Menu to=Level"), 1);
    EXPECT_EQ(run.Count(" event=tile_completed area=0 "), 28);  // the whole 4 x 7 board
    EXPECT_EQ(run.Count(" event=level_end level=1 result=Completed"), 1);
    EXPECT_GE(pressed["Return"], 29) << "Play, then a figure and a place for each match";
    EXPECT_GT(pressed["Up"] + pressed["Down"] + pressed["Left"] + pressed["Right"], 0);
    if (::testing::Test::HasFailure()) {
        std::string trace;
        for (const std::string& l : run.Lines()) trace += l + "\n";
        ADD_FAILURE() << "The game's trace:\n" << trace << "Its errors:\n" << run.Errors();
    }
    run.Stop();
    std::filesystem::remove(prefs);
}

// Music turned down on the settings screen, and the window closed there as a
// window manager closes it: the volume is kept for the next start.
TEST_F(DesktopProgramTest, AVolumeSetOnTheSettingsScreenSurvivesClosingTheWindow) {
    if (!testing::CanCloseXWindows()) GTEST_SKIP() << "needs Xlib's headers (Debian package libx11-dev)";
    if (!OnPath("xvfb-run") || !OnPath("xauth") || !OnPath("xdotool"))
        GTEST_SKIP() << "needs xvfb-run, xauth and xdotool (Debian packages xvfb, xauth, xdotool)";
    // Where the Settings control and the music slider's track are, from the same scene in the same window
    // size.
    BuildToMenu();
    auto window = [&](Vec3 world) {
        const Vec2 p = ScreenPos(world);
        return std::pair{std::to_string(static_cast<int>(p.x)),
                         std::to_string(static_cast<int>(static_cast<float>(engine().screen.height) - p.y))};
    };
    const auto settings =
        window(scene().Get<MenuPanelBeh>(refs.menuPanel)->GetControlPosition(MenuControl::Settings));
    game->SettingsButton();
    auto* music = scene().Get<SliderBeh>(testing::GameKit::Settings(*game).MusicSlider());
    ASSERT_NE(music, nullptr);
    const float y = scene().Get(music->ref())->Position().y;
    const float minX = music->TrackMinX(), maxX = music->TrackMaxX();
    const auto from = window({minX + 0.35f * (maxX - minX), y, 0.0f});
    const auto to = window({minX + 0.3f * (maxX - minX), y, 0.0f});

    const auto prefs = std::filesystem::temp_directory_path() /
                       ("inlay_window_volume_" + std::to_string(::getpid()) + ".txt");
    std::filesystem::remove(prefs);
    WindowRun run;
    ASSERT_TRUE(run.Start("--trace --ads none --prefs " + prefs.string())) << run.Errors();
    ASSERT_TRUE(run.WaitForEvent(" event=game_state from=Starting to=Menu", 20.0)) << run.Errors();
    run.Click(settings.first, settings.second);
    ASSERT_TRUE(run.WaitForEvent(" event=game_state from=Menu to=Settings", 10.0)) << run.Errors();
    run.Drag(from.first, to.first, from.second);
    ASSERT_TRUE(run.Close());
    ASSERT_TRUE(run.WaitForEvent(" event=quit", 10.0)) << run.Errors();
    run.Stop();
    EXPECT_EQ(run.Count(" event=game_state from=Settings"), 0) << "the window closed on the settings screen";
    std::vector<unsigned char> bytes;
    ASSERT_TRUE(ReadFileBytes(prefs.string(), bytes)) << run.Errors();
    std::map<std::string, int> stored;
    ASSERT_TRUE(FilePreferenceStore::Parse(std::string(bytes.begin(), bytes.end()), stored));
    EXPECT_NEAR(stored["music_volume"], 30, 3);
    EXPECT_FALSE(stored.count("sound_volume"));
    std::filesystem::remove(prefs);
}

std::string Text(const std::vector<int>& g) {
    std::string out;
    for (int v : g) out += std::to_string(v) + " ";
    return out;
}

// Under a window manager: a window moved and resized, closed and opened again,
// comes back as it was; F11 makes it cover the screen, the next start opens it
// so, and Alt+Enter brings back the window as it was left.
TEST(DesktopWindow, FullScreenAndTheWindowsPlaceAreKeptAcrossStarts) {
    if (!OnPath("xvfb-run") || !OnPath("xauth") || !OnPath("xdotool"))
        GTEST_SKIP() << "needs xvfb-run, xauth and xdotool (Debian packages xvfb, xauth, xdotool)";
    if (!testing::CanCloseXWindows()) GTEST_SKIP() << "needs Xlib's headers (Debian package libx11-dev)";
    if (!OnPath("openbox")) GTEST_SKIP() << "needs a window manager (Debian package openbox)";
    const auto prefs = std::filesystem::temp_directory_path() /
                       ("inlay_window_place_" + std::to_string(::getpid()) + ".txt");
    std::filesystem::remove(prefs);
    const std::string args = "--trace --ads none --prefs " + prefs.string();
    const std::vector<int> screen = {0, 0, 800, 1200};  // the display xvfb-run makes
    auto storedWidth = [&] {
        std::vector<unsigned char> bytes;
        std::map<std::string, int> stored;
        if (ReadFileBytes(prefs.string(), bytes))
            FilePreferenceStore::Parse(std::string(bytes.begin(), bytes.end()), stored);
        return stored.count("window_width") ? stored["window_width"] : 0;
    };

    std::vector<int> left;
    {
        WindowRun run;
        ASSERT_TRUE(run.Start(args, true)) << run.Errors();
        ASSERT_TRUE(run.WaitForEvent(" event=game_state from=Starting to=Menu", 20.0)) << run.Errors();
        run.Xdo("windowmove --sync " + run.Window() + " 60 90");
        run.Xdo("windowsize --sync " + run.Window() + " 450 800");
        left = run.Geometry();
        ASSERT_EQ(left.size(), 4u);
        EXPECT_EQ(left[2], 450);
        EXPECT_EQ(left[3], 800);
        const auto until = Clock::now() + std::chrono::seconds(5);
        while (storedWidth() != 450 && Clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        EXPECT_EQ(storedWidth(), 450) << "the resize was not stored once it ended";
        ASSERT_TRUE(run.Close());
        ASSERT_TRUE(run.WaitForEvent(" event=quit", 10.0)) << run.Errors();
    }
    {
        WindowRun run;
        ASSERT_TRUE(run.Start(args, true)) << run.Errors();
        EXPECT_TRUE(WindowRun::Near(run.WaitForGeometry(left, 5.0), left))
            << Text(run.Geometry()) << "instead of " << Text(left);
        ASSERT_TRUE(run.WaitForEvent(" event=game_state from=Starting to=Menu", 20.0)) << run.Errors();
        run.Key("F11");
        EXPECT_TRUE(run.WaitForEvent(" event=full_screen on=1", 5.0)) << run.Errors();
        const std::vector<int> full = run.WaitForGeometry(screen, 5.0);
        EXPECT_TRUE(WindowRun::Near(full, screen)) << Text(full);
        ASSERT_TRUE(run.Close());
        ASSERT_TRUE(run.WaitForEvent(" event=quit", 10.0)) << run.Errors();
    }
    {
        WindowRun run;
        ASSERT_TRUE(run.Start(args, true)) << run.Errors();
        const std::vector<int> full = run.WaitForGeometry(screen, 5.0);
        EXPECT_TRUE(WindowRun::Near(full, screen)) << "not full screen again: " << Text(full);
        ASSERT_TRUE(run.WaitForEvent(" event=game_state from=Starting to=Menu", 20.0)) << run.Errors();
        run.Key("alt+Return");
        EXPECT_TRUE(run.WaitForEvent(" event=full_screen on=0", 5.0)) << run.Errors();
        const std::vector<int> back = run.WaitForGeometry(left, 5.0);
        EXPECT_TRUE(WindowRun::Near(back, left)) << Text(back) << "instead of " << Text(left);
        EXPECT_EQ(run.Count(" event=error "), 0);
        run.Stop();
    }
    std::filesystem::remove(prefs);
}

}  // namespace
}  // namespace inlay
