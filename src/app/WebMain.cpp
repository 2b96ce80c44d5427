// The `inlay` program in the browser: the page's URL parameters, the web
// host, and a start-up spread over the first animation frames so that the
// page's loading bar keeps moving while the sounds are synthesised.
//
// URL parameters do what the command-line options of the same names do:
// ?seed=N, ?start=menu|level:N|endless, ?autoplay[=S], ?trace (trace lines go
// to the browser console), ?debug=1. A malformed one is reported there and
// ignored. A run with `start` or `autoplay` keeps its preferences in memory only.
#include <emscripten.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/LayoutCheck.h"
#include "app/ProgramScene.h"
#include "artgen/encode.h"
#include "artgen/font.h"
#include "artgen/pack.h"
#include "content/GameScene.h"
#include "game/GameBeh.h"
#include "game/GameConfig.h"
#include "game/MenuPanelBeh.h"
#include "platform/HouseAds.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Trace.h"
#include "platform/web/WebAds.h"
#include "platform/web/WebHost.h"
#include "platform/web/WebPreferenceStore.h"
#include "play/TableBeh.h"
#include "ui/ButtonBeh.h"

namespace {

using inlay::CommandLine;

// Where the build preloads the art pack.
constexpr const char* kPackDir = "/assets";
// Start-up work per animation frame, in milliseconds, so that the page stays responsive.
constexpr double kStartupSliceMs = 40.0;

// The URL's query as "name=value" lines ("name" alone for a bare flag).
// clang-format off
EM_JS(char*, inlay_url_parameters, (), {
    // No backslash escapes in here: they would not survive the build.
    var nl = String.fromCharCode(10), cr = String.fromCharCode(13);
    function clean(s) {
        return s.split(nl).join("").split(cr).join("");
    }
    var out = "";
    try {
        new URLSearchParams(window.location.search).forEach(function(value, name) {
            out += clean(name) + (value == "" ? "" : "=" + clean(value)) + nl;
        });
    } catch (e) {
    }
    var size = lengthBytesUTF8(out) + 1;
    var ptr = _malloc(size);
    stringToUTF8(out, ptr, size);
    return ptr;
});
// clang-format on

// The page's loading screen (index.html): a stage caption, then gone once the
// game draws its own meter; a message when the game cannot run or has quit.
// clang-format off
EM_JS(void, inlay_page_event, (const char* kind, const char* text), {
    var page = window.InlayPage;
    if (page && typeof page.gameEvent == "function") page.gameEvent(UTF8ToString(kind), UTF8ToString(text));
});
// clang-format on

// The browser's preferred language tag ("ru-RU"), or "".
// clang-format off
EM_JS(char*, inlay_browser_language, (), {
    var tag = "";
    try {
        tag = String(navigator.language || "");
    } catch (e) {
    }
    var size = lengthBytesUTF8(tag) + 1;
    var ptr = _malloc(size);
    stringToUTF8(tag, ptr, size);
    return ptr;
});
// clang-format on

// The phone's back gesture as the game's back key. While a level or a screen
// other than the menu is shown, the page keeps one history entry of its own
// ("the guard") on top; the gesture pops it, which the game takes as its back
// key. At the menu the guard is dropped, so that the gesture leaves the page.
// clang-format off
EM_JS(void, inlay_history_install, (), {
    window.InlayHistory = {guarded: false, backs: 0, ignore: 0};
    window.addEventListener("popstate", function() {
        var h = window.InlayHistory;
        if (h.ignore > 0) {
            h.ignore--;
        } else if (h.guarded) {
            h.guarded = false;
            h.backs++;
        }
    });
});
EM_JS(int, inlay_history_take_backs, (), {
    var h = window.InlayHistory;
    var n = h.backs;
    h.backs = 0;
    return n;
});
EM_JS(void, inlay_history_guard, (int on), {
    var h = window.InlayHistory;
    if (on && !h.guarded) {
        history.pushState({inlay: 1}, "");
        h.guarded = true;
    } else if (!on && h.guarded) {
        h.guarded = false;
        h.ignore++;
        history.back();
    }
});
// clang-format on

// Each URL parameter goes through the command-line parser on its own, so that
// one bad value costs only itself. True when an accepted `start` or
// `autoplay` makes the link play by itself: such a run gets a throw-away
// preference store (BuildScene), so that a link never changes a visitor's
// progress.
bool ApplyUrlParameters(CommandLine& cl) {
    bool playsByItself = false;
    char* text = inlay_url_parameters();
    std::istringstream in(text);
    std::free(text);
    static const std::vector<std::string> known = {"seed", "start", "autoplay", "trace", "debug"};
    std::string line;
    while (std::getline(in, line)) {
        const size_t eq = line.find('=');
        const std::string name = line.substr(0, eq);
        bool isKnown = false;
        for (const auto& k : known) isKnown = isKnown || k == name;
        if (!isKnown) continue;
        std::string arg = "--" + name;
        if (eq != std::string::npos) {
            const std::string value = line.substr(eq + 1);
            // ?trace=0 switches the trace off, ?debug=0 the debug drawing; any other value (or none) on.
            if (name == "trace" || name == "debug") {
                if (value == "0" || value == "false") continue;
            } else {
                arg += "=" + value;
            }
        }
        std::string program = "inlay";
        std::vector<char*> argv = {program.data(), arg.data()};
        CommandLine trial = cl;
        std::string error;
        if (ParseCommandLine(static_cast<int>(argv.size()), argv.data(), trial, error)) {
            cl = trial;
            playsByItself = playsByItself || name == "start" || name == "autoplay";
        } else {
            std::fprintf(stderr, "inlay: URL parameter ignored: %s\n", error.c_str());
        }
    }
    return playsByItself;
}

// The pack is shipped without its sounds (the music alone is several MB) and
// without the pictures that are quick to draw (see cmake/Web.cmake); they are
// made here by the art generator, exactly as it makes them for the desktop,
// and written where the pack's manifest says they are.
bool Exists(const std::string& path) {
    FILE* f = std::fopen(path.c_str(), "rb");
    if (f) std::fclose(f);
    return f != nullptr;
}

bool ReadBytes(const std::string& path, std::vector<std::uint8_t>& out) {
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    std::uint8_t buf[65536];
    size_t n = 0;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) out.insert(out.end(), buf, buf + n);
    std::fclose(f);
    return true;
}

void WriteAsset(const std::string& name, const std::vector<std::uint8_t>& bytes) {
    FILE* f = std::fopen(name.c_str(), "wb");
    const bool ok = f && std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    if (f) std::fclose(f);
    if (!ok) inlay::Log::Error("Art pack file " + name + " could not be prepared.");
}

class PackMaker {
  public:
    // Lists the missing pictures and sounds.
    void Plan() {
        const std::string dir = kPackDir;
        for (artgen::ClipJob& job : artgen::ClipJobs()) {
            const std::string path = dir + "/" + job.name + ".wav";
            if (Exists(path)) continue;
            tasks_.push_back([path, synth = job.synth] { WriteAsset(path, artgen::EncodeWav(synth())); });
        }
        if (!ReadBytes(dir + "/font.ttf", fontBytes_)) return;  // the pack is complete, or broken
        font_ = std::make_unique<artgen::Font>(fontBytes_);
        if (!font_->Ok()) return;
        for (artgen::SpriteJob& job : artgen::SpriteJobs(*font_)) {
            const std::string path = dir + "/" + job.name + ".png";
            if (Exists(path)) continue;
            tasks_.push_back([path, draw = job.draw] { WriteAsset(path, artgen::EncodePng(draw())); });
        }
    }

    // Runs tasks for about `budgetMs`; true when all are done.
    bool Work(double budgetMs) {
        const double start = emscripten_get_now();
        while (next_ < tasks_.size()) {
            tasks_[next_++]();
            if (emscripten_get_now() - start >= budgetMs) break;
        }
        return next_ >= tasks_.size();
    }
    double Progress() const { return tasks_.empty() ? 1.0 : static_cast<double>(next_) / tasks_.size(); }
    size_t TaskCount() const { return tasks_.size(); }

  private:
    std::vector<std::uint8_t> fontBytes_;  // the font reads from these while it lives
    std::unique_ptr<artgen::Font> font_;
    std::vector<std::function<void()>> tasks_;
    size_t next_ = 0;
};

struct App {
    CommandLine options;
    bool throwAwayPrefs = false;  // the URL asked for a start point or the built-in player
    inlay::WebHost host;
    inlay::ProgramScene program;
    inlay::content::GameSceneRefs refs;
    PackMaker packMaker;
    int startupStage = 0;
    bool firstFrameShown = false;
    bool quit = false;
    std::string queryResult;
};

App* g_app = nullptr;

void InstallAds(inlay::Engine& engine) {
    if (inlay::WebAds::PageHasNetwork()) {
        engine.SetAds(std::make_unique<inlay::WebAds>());
        inlay::Log::Info("Adverts come from the page's network.");
    } else {
        engine.SetAds(std::make_unique<inlay::HouseAds>(inlay::HouseAdsMode::House));
    }
}

void BuildScene(App& app) {
    inlay::Engine& engine = app.host.engine();
    if (app.throwAwayPrefs) {
        // The visitor's stored progress is neither read nor written by this run.
        engine.SetPrefs(std::make_unique<inlay::MemoryPreferenceStore>());
        inlay::Log::Info("The URL plays by itself: preferences are kept for this run only.");
    } else {
        engine.SetPrefs(std::make_unique<inlay::WebPreferenceStore>());
    }
    char* language = inlay_browser_language();
    engine.systemLanguage = language;
    std::free(language);
    InstallAds(engine);
    app.program = inlay::ProgramScene::Build(app.options, kPackDir);
    app.refs = app.program.refs;
    // A hidden page pauses a level in play, as the pause button does.
    app.host.onFocusLost = [] { g_app->program.PauseLevelInPlay(); };
}

// Away from the menu the back gesture belongs to the game.
void FollowHistoryGuard(App& app) {
    const auto* game = app.host.engine().scene.Get<inlay::GameBeh>(app.refs.game);
    const bool away = game && game->GetState() != inlay::GameState::Menu &&
                      game->GetState() != inlay::GameState::Starting;
    inlay_history_guard(away ? 1 : 0);
}

void Frame() {
    App& app = *g_app;
    if (app.quit) return;
    if (app.startupStage == 0) {
        app.packMaker.Plan();
        inlay_page_event("stage", "Drawing the tiles and tuning the instruments");
        ++app.startupStage;
        return;  // lets the page show the caption first
    }
    if (app.startupStage == 1) {
        const bool done = app.packMaker.Work(kStartupSliceMs);
        inlay_page_event("progress", std::to_string(app.packMaker.Progress()).c_str());
        if (!done) return;
        inlay_page_event("stage", "Starting");
        ++app.startupStage;
        return;
    }
    if (app.startupStage == 2) {
        BuildScene(app);
        ++app.startupStage;
    }
    for (int n = inlay_history_take_backs(); n > 0; --n) app.host.engine().input.QueueBack();
    app.host.RunFrame();
    FollowHistoryGuard(app);
    if (!app.firstFrameShown) {
        app.firstFrameShown = true;
        inlay_page_event("started", "");
    }
    if (app.host.engine().QuitRequested()) {
        app.quit = true;
        app.host.engine().audio.SetHostPaused(true);  // the page goes on; the game falls silent
        inlay::Trace::Event("quit");
        emscripten_cancel_main_loop();
        inlay_page_event("quit", "");
    }
}

// ----- What the page (and the browser test) may ask of the running game. -----

std::string JsonNumber(double v) {
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.2f", v);
    return buf;
}

// A world point as CSS pixels from the canvas's top-left corner.
std::string CanvasPoint(const inlay::Engine& e, inlay::Vec3 world) {
    inlay::Vec2 px = e.camera.WorldToScreenPoint(world);
    double ratio = emscripten_get_device_pixel_ratio();
    if (!(ratio > 0.0)) ratio = 1.0;
    return "{\"x\":" + JsonNumber(px.x / ratio) + ",\"y\":" + JsonNumber((e.screen.height - px.y) / ratio) +
           "}";
}

std::string QueryState(App& app) {
    inlay::Engine& e = app.host.engine();
    std::string game = "null", table = "null";
    if (auto* g = e.scene.Get<inlay::GameBeh>(app.refs.game))
        game = "\"" + std::string(inlay::GameStateName(g->GetState())) + "\"";
    if (auto* t = e.scene.Get<inlay::TableBeh>(app.refs.table))
        table = "\"" + std::string(inlay::TableStateName(t->GetState())) + "\"";
    const char* ads =
        e.Ads() == nullptr ? "none" : (dynamic_cast<inlay::WebAds*>(e.Ads()) ? "page" : "house");
    return "{\"started\":" + std::string(app.firstFrameShown ? "true" : "false") +
           ",\"frame\":" + std::to_string(e.time.frameCount) + ",\"game\":" + game + ",\"table\":" + table +
           ",\"width\":" + std::to_string(e.screen.width) + ",\"height\":" + std::to_string(e.screen.height) +
           ",\"audioFrames\":" + std::to_string(app.host.AudioFramesMixed()) +
           ",\"audioRate\":" + std::to_string(app.host.AudioSampleRate()) +
           ",\"audioPaused\":" + (e.audio.IsPaused() ? "true" : "false") +
           ",\"drawCalls\":" + std::to_string(app.host.LastDrawCalls()) + ",\"ads\":\"" + ads +
           "\",\"music\":" + (inlay::GameConfig::enableMusic ? "true" : "false") +
           ",\"sounds\":" + (inlay::GameConfig::enableSound ? "true" : "false") + "}";
}

std::string QueryControl(App& app, const std::string& name) {
    inlay::Engine& e = app.host.engine();
    auto* panel = e.scene.Get<inlay::MenuPanelBeh>(app.refs.menuPanel);
    if (!panel || !panel->IsShown()) return "null";
    static const std::pair<const char*, inlay::MenuControl> controls[] = {
        {"Play", inlay::MenuControl::Play},         {"Endless", inlay::MenuControl::Endless},
        {"Settings", inlay::MenuControl::Settings}, {"Help", inlay::MenuControl::Help},
        {"Exit", inlay::MenuControl::Exit},
    };
    for (const auto& [n, control] : controls) {
        if (name == n) return CanvasPoint(e, panel->GetControlPosition(control));
    }
    return "null";
}

// The first live sprite button of a type (ButtonType's number).
std::string QueryButton(App& app, int type) {
    inlay::Engine& e = app.host.engine();
    for (inlay::ObjectRef ref : e.scene.LiveObjects()) {
        auto* b = e.scene.Get<inlay::ButtonBeh>(ref);
        if (b && static_cast<int>(b->GetButtonType()) == type && e.scene.Get(ref)->ActiveInHierarchy()) {
            return CanvasPoint(e, e.scene.Get(ref)->Position());
        }
    }
    return "null";
}

// What LayoutCheck finds on this frame, with the view and the screen's place in the page.
std::string QueryLayout(App& app) {
    inlay::Engine& e = app.host.engine();
    std::vector<inlay::ObjectRef> areas;
    auto* g = e.scene.Get<inlay::GameBeh>(app.refs.game);
    auto* t = e.scene.Get<inlay::TableBeh>(app.refs.table);
    if (g && t && g->GetState() == inlay::GameState::Level && t->GetState() == inlay::TableState::Playing)
        areas = t->boardAreas;
    auto* house = dynamic_cast<inlay::HouseAds*>(e.Ads());
    const inlay::LayoutReport report =
        inlay::CheckLayout(e.scene, e.camera, areas, house ? house->BannerObject() : inlay::ObjectRef{});
    const std::string json = report.Json();
    return json.substr(0, json.size() - 1) + ",\"areas\":" + std::to_string(areas.size()) +
           ",\"viewHalfWidth\":" + JsonNumber(e.camera.orthographicSize * e.camera.Aspect()) +
           ",\"bannerUp\":" + (house && e.scene.IsAlive(house->BannerObject()) ? "true" : "false") + "}";
}

// This frame's touches as the game sees them: index, phase and screen pixels
// (origin at the bottom-left).
std::string QueryTouches(App& app) {
    static const char* const phases[] = {"Began", "Moved", "Stationary", "Ended", "Canceled"};
    std::string out = "[";
    for (const inlay::Touch& t : app.host.engine().input.Touches()) {
        if (out.size() > 1) out += ",";
        out += "{\"finger\":" + std::to_string(t.fingerId) + ",\"phase\":\"" +
               phases[static_cast<int>(t.phase)] + "\",\"x\":" + JsonNumber(t.position.x) +
               ",\"y\":" + JsonNumber(t.position.y) + "}";
    }
    return out + "]";
}

}  // namespace

// Answers "state", "touches", "layout" (LayoutCheck's findings), "control:<Play|Endless|Settings|Help|Exit>" (a
// menu control's centre in CSS pixels on the canvas), "button:<type number>"
// and "pref:<key>" with JSON; "null" when there is no such thing.
extern "C" EMSCRIPTEN_KEEPALIVE const char* inlay_query(const char* what) {
    if (!g_app) return "null";
    App& app = *g_app;
    const std::string q = what ? what : "";
    if (app.startupStage < 3) {
        app.queryResult = q == "state" ? "{\"started\":false}" : "null";
    } else if (q == "state") {
        app.queryResult = QueryState(app);
    } else if (q == "touches") {
        app.queryResult = QueryTouches(app);
    } else if (q.rfind("control:", 0) == 0) {
        app.queryResult = QueryControl(app, q.substr(8));
    } else if (q.rfind("button:", 0) == 0) {
        app.queryResult = QueryButton(app, std::atoi(q.c_str() + 7));
    } else if (q == "layout") {
        app.queryResult = QueryLayout(app);
    } else if (q.rfind("pref:", 0) == 0) {
        inlay::PreferenceStore& prefs = app.host.engine().Prefs();
        const std::string key = q.substr(5);
        app.queryResult = prefs.HasKey(key) ? std::to_string(prefs.GetInt(key, 0)) : "null";
    } else {
        app.queryResult = "null";
    }
    return app.queryResult.c_str();
}

int main() {
    static App app;
    g_app = &app;
    app.throwAwayPrefs = ApplyUrlParameters(app.options);

    inlay::ProgramScene::BeginRun(app.options);

    std::string error;
    if (!app.host.Open("#canvas", error)) {
        inlay::Log::Error("The game cannot start: " + error);
        inlay_page_event("error", error.c_str());
        return 1;
    }
    inlay_history_install();
    app.host.Start(Frame);
    return 0;
}
