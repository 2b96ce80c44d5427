// The `inlay` program in the browser: the page's URL parameters, the web
// host, and the art pack as the page delivers it.
//
// URL parameters do what the command-line options of the same names do:
// ?seed=N, ?start=menu|level:N|endless|daily[:YYYY-MM-DD], ?autoplay[=S], ?announce-taps, ?trace
// (trace lines go to the browser console), ?debug. The switches (announce-taps,
// trace, debug) are on bare or =1 and off with =0. A malformed parameter is
// reported there and ignored. A run with `start` or `autoplay` keeps its
// preferences in memory only.
#include <emscripten.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/LayoutReport.h"
#include "app/ProgramScene.h"
#include "content/GameScene.h"
#include "content/PackManifest.h"
#include "game/GameBeh.h"
#include "game/GameConfig.h"
#include "game/LanguageRow.h"
#include "game/MenuPanelBeh.h"
#include "platform/Audio.h"
#include "platform/HouseAds.h"
#include "platform/ImageIO.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Trace.h"
#include "platform/web/WebAds.h"
#include "platform/web/WebHost.h"
#include "platform/web/WebPhoneManners.h"
#include "platform/web/WebPreferenceStore.h"
#include "play/TableBeh.h"
#include "ui/ButtonBeh.h"
#include "ui/SliderBeh.h"
#include "ui/SoundMngrBeh.h"
#include "ui/TextManager.h"

namespace {

using inlay::CommandLine;

// Where the build preloads the art pack.
constexpr const char* kPackDir = "/assets";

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

// The page's loading screen (index.html): the one start-up display, which the
// game starts under and which fades away once the game is ready; a message
// when the game cannot run or has quit.
// How far the page's loading bar has come, 0..1.
// clang-format off
EM_JS(double, inlay_page_progress, (), {
    var page = window.InlayPage;
    return page && typeof page.progress == "function" ? page.progress() : 0;
});
// The loading screen's colour as 0..1 red, green and blue; false without one.
EM_JS(int, inlay_page_start_colour, (float* rgb), {
    var page = window.InlayPage;
    var c = page && page.startColour;
    if (!c || c.length < 3) return 0;
    for (var i = 0; i < 3; ++i) HEAPF32[(rgb >> 2) + i] = c[i] / 255;
    return 1;
});
// Whether the player asked for less motion (prefers-reduced-motion), as the page has it now.
EM_JS(int, inlay_page_reduces_motion, (), {
    var page = window.InlayPage;
    return page && page.reducedMotion ? 1 : 0;
});
// Whether the page's turn-upright overlay hides the game (a phone held sideways).
EM_JS(int, inlay_page_covered, (), {
    var page = window.InlayPage;
    return page && typeof page.covered == "function" && page.covered() ? 1 : 0;
});
EM_JS(void, inlay_page_event, (const char* kind, const char* text), {
    var page = window.InlayPage;
    if (page && typeof page.gameEvent == "function") page.gameEvent(UTF8ToString(kind), UTF8ToString(text));
});
// clang-format on

// The browser's language tags, most wanted first, joined by commas ("pl-PL,pl,en"), or "".
// clang-format off
EM_JS(char*, inlay_browser_languages, (), {
    var tag = "";
    try {
        tag = (navigator.languages && navigator.languages.length ? navigator.languages : [navigator.language || ""]).join(",");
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
// key. At the menu the guard is dropped, so that the gesture leaves the page,
// and the back key (Escape, Backspace), which the game hands back to the page
// there, goes back as the browser's own back does.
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
EM_JS(void, inlay_history_leave, (), {
    history.back();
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
    static const std::vector<std::string> known = {"seed",          "start", "autoplay",
                                                   "announce-taps", "trace", "debug"};
    // Switches: on bare or with any value but 0 or false (?trace=1), off with those.
    static const std::vector<std::string> switches = {"announce-taps", "trace", "debug"};
    // Taken in the order of `known`, so that announce-taps finds the autoplay
    // it goes with wherever the URL puts it.
    std::vector<std::pair<size_t, std::string>> asked;
    for (std::string line; std::getline(in, line);) {
        const auto at = std::find(known.begin(), known.end(), line.substr(0, line.find('=')));
        if (at != known.end()) asked.emplace_back(static_cast<size_t>(at - known.begin()), line);
    }
    std::stable_sort(asked.begin(), asked.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [place, line] : asked) {
        const size_t eq = line.find('=');
        const std::string& name = known[place];
        std::string arg = "--" + name;
        if (eq != std::string::npos) {
            const std::string value = line.substr(eq + 1);
            if (std::find(switches.begin(), switches.end(), name) != switches.end()) {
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

// The tab closing, or the page put away for good (pagehide): whatever the
// store still holds goes to the page's storage now (inlay_page_leaving).
// clang-format off
EM_JS(void, inlay_leaving_watch, (), {
    window.addEventListener("pagehide", function() { _inlay_page_leaving(); });
});
// clang-format on

// The pack as the page delivers it (index.html): every picture rendered
// ahead by the build and decoded by the browser, every sound made by the
// page's sound worker while the game runs. The manifest alone is built in.
// The scene is built once the pictures of the start-up screen are in; every
// other picture is known by its size from the manifest until it arrives, and
// the start-up does not finish before all have (GameConfig::startupWaits).
// Sounds are registered empty before the scene is built and filled in place
// as they arrive, so a sound simply starts being heard once it is made.
// clang-format off
EM_JS(int, inlay_pack_picture_waiting, (int* size), {
    var pack = window.inlayPack;
    if (!pack || !pack.pictures.length) return 0;
    var p = pack.pictures[0];
    HEAP32[size >> 2] = p.width;
    HEAP32[(size >> 2) + 1] = p.height;
    return lengthBytesUTF8(p.file) + 1;
});
// Rows are copied bottom first: textures keep row 0 at the bottom.
EM_JS(void, inlay_pack_picture_take, (char* file, int fileSize, unsigned char* pixels), {
    var p = window.inlayPack.pictures.shift();
    stringToUTF8(p.file, file, fileSize);
    var rgba = new Uint8Array(p.pixels), row = p.width * 4;
    for (var y = 0; y < p.height; ++y) {
        HEAPU8.set(rgba.subarray(y * row, (y + 1) * row), pixels + (p.height - 1 - y) * row);
    }
});
// 2 once every picture is in and taken, 1 once the start-up's pictures are, else 0.
EM_JS(int, inlay_pack_pictures_in, (), {
    var pack = window.inlayPack;
    if (!pack || pack.pictures.length) return 0;
    return pack.picturesComplete ? 2 : pack.startUpPicturesComplete ? 1 : 0;
});
EM_JS(int, inlay_pack_sound_waiting, (), {
    var pack = window.inlayPack;
    return pack && pack.sounds.length ? lengthBytesUTF8(pack.sounds[0].file) + 1 : 0;
});
EM_JS(int, inlay_pack_sound_size, (), {
    return window.inlayPack.sounds[0].wav.byteLength;
});
EM_JS(void, inlay_pack_sound_take, (char* file, int fileSize, unsigned char* bytes), {
    var s = window.inlayPack.sounds.shift();
    stringToUTF8(s.file, file, fileSize);
    HEAPU8.set(new Uint8Array(s.wav), bytes);
});
// clang-format on

class PagePack {
  public:
    // Reads the built-in manifest, stands in for every picture until the page
    // has it and registers an empty clip for every sound.
    void Open() {
        std::vector<unsigned char> bytes;
        std::string error;
        const std::string path = std::string(kPackDir) + "/manifest.txt";
        if (!inlay::ReadFileBytes(path, bytes) ||
            !inlay::content::ParseManifest(std::string(bytes.begin(), bytes.end()), manifest_, error)) {
            return;  // the scene reports the missing or damaged manifest itself
        }
        for (const auto& [name, entry] : manifest_.sprites)
            inlay::ProvideTexture(Path(entry.file), Awaited(entry));
        for (const auto& [name, entry] : manifest_.clips) {
            auto clip = std::make_shared<inlay::AudioClip>();
            clip->name = Path(entry.file);
            clip->sampleRate = entry.sampleRate;
            clip->channels = entry.channels;
            clips_[clip->name] = clip;
            inlay::ProvideClip(clip->name, clip);
        }
    }

    // Takes the pictures the page has decoded so far.
    void TakePictures() {
        int size[2] = {0, 0};
        while (const int fileSize = inlay_pack_picture_waiting(size)) {
            std::string file(static_cast<size_t>(fileSize), '\0');
            std::vector<inlay::Color32> pixels(static_cast<size_t>(size[0]) * size[1]);
            inlay_pack_picture_take(file.data(), fileSize, reinterpret_cast<unsigned char*>(pixels.data()));
            file.resize(static_cast<size_t>(fileSize) - 1);
            auto texture = std::make_shared<inlay::Texture>(size[0], size[1], std::move(pixels));
            texture->name = file;
            inlay::ProvideTexture(Path(file), texture);
        }
        picturesIn_ = std::max(picturesIn_, inlay_pack_pictures_in());
    }
    bool StartUpPicturesIn() const { return picturesIn_ >= 1; }
    bool AllPicturesIn() const { return picturesIn_ >= 2; }

    // Fills the clips whose sounds have arrived.
    void TakeSounds() {
        while (const int fileSize = inlay_pack_sound_waiting()) {
            std::string file(static_cast<size_t>(fileSize), '\0');
            std::vector<unsigned char> wav(static_cast<size_t>(inlay_pack_sound_size()));
            inlay_pack_sound_take(file.data(), fileSize, wav.data());
            file.resize(static_cast<size_t>(fileSize) - 1);
            Fill(Path(file), wav);
        }
    }

  private:
    static std::string Path(const std::string& file) { return std::string(kPackDir) + "/" + file; }

    // A picture still on its way: its size, and no pixels. The start-up
    // never asks for one (only its own pictures are drawn before every
    // picture is in); if it did, the picture would stay blank, said once.
    static inlay::TexturePtr Awaited(const inlay::content::SpriteEntry& entry) {
        const std::string path = Path(entry.file);
        return std::make_shared<inlay::Texture>(
            entry.width, entry.height, [path](std::vector<inlay::Color32>&, std::string& error) {
                error = "Art pack picture " + path +
                        " was needed before the page had decoded it; it stays blank.";
                return false;
            });
    }

    void Fill(const std::string& path, const std::vector<unsigned char>& wav) {
        auto it = clips_.find(path);
        std::string error;
        inlay::AudioClipPtr made = inlay::DecodeWav(wav, path, error);
        if (it == clips_.end() || !made) {
            inlay::Log::Error("Art pack sound " + path + " could not be made (" +
                              (made ? "not in the manifest" : error) + "); it stays silent.");
            return;
        }
        *it->second = *made;  // in place: the scene holds this clip already
    }

    inlay::content::PackManifest manifest_;
    std::map<std::string, std::shared_ptr<inlay::AudioClip>> clips_;
    int picturesIn_ = 0;  // inlay_pack_pictures_in's answer, which only grows
};

struct App {
    CommandLine options;
    bool throwAwayPrefs = false;  // the URL asked for a start point or the built-in player
    inlay::WebHost host;
    inlay::ProgramScene program;
    inlay::content::GameSceneRefs refs;
    PagePack pack;
    int startupStage = 0;
    bool firstFrameShown = false;
    std::string pageLanguage;  // the tag the page was last told
    bool readySaid = false;    // the page was told that the game's start-up is over
    bool quit = false;
    bool covered = false;  // the page's turn-upright overlay is up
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
    char* languages = inlay_browser_languages();
    std::stringstream tags(languages);
    std::free(languages);
    for (std::string tag; std::getline(tags, tag, ',');) {
        if (!tag.empty()) engine.systemLanguages.push_back(tag);
    }
    InstallAds(engine);
    engine.SetManners(std::make_unique<inlay::WebPhoneManners>());
    engine.canQuit = false;  // a page cannot close itself: no Exit, and back at the menu leaves it
    inlay::content::ContentOptions content{kPackDir};
    float rgb[3];
    if (inlay_page_start_colour(rgb)) content.startCover = inlay::Color(rgb[0], rgb[1], rgb[2], 1.0f);
    app.program = inlay::ProgramScene::Build(app.options, content);
    app.refs = app.program.refs;
    // A hidden page pauses a level in play, as the pause button does. A phone
    // may end a hidden page without another word, so it stores what is pending.
    app.host.onFocusLost = [] {
        g_app->program.PauseLevelInPlay();
        g_app->host.engine().Prefs().Flush();
    };
    inlay_leaving_watch();
}

// While the page asks for the phone to be turned upright, the game is out of
// sight as on a hidden page: the level in play pauses (and a level that comes
// into play meanwhile, from its start or the one after a win), and the
// fingers on the game are let go.
void FollowOverlay(App& app) {
    const bool covered = inlay_page_covered() != 0;
    if (covered && !app.covered) app.host.engine().input.QueueCancelAll();
    app.covered = covered;
    if (covered) app.program.PauseLevelInPlay();
}

// Away from the menu the back gesture belongs to the game.
void FollowHistoryGuard(App& app) {
    const auto* game = app.host.engine().scene.Get<inlay::GameBeh>(app.refs.game);
    const bool away =
        game && game->GetState() != inlay::GameState::Menu && game->GetState() != inlay::GameState::Starting;
    inlay_history_guard(away ? 1 : 0);
}

// The page's own words follow the game's language from the frame it changes in.
void TellPageLanguage(App& app) {
    if (!inlay::GameConfig::textMng) return;
    const std::string tag = inlay::TextManager::Tag(inlay::GameConfig::textMng->GetLanguage());
    if (tag == app.pageLanguage) return;
    app.pageLanguage = tag;
    inlay_page_event("language", tag.c_str());
}

// Waits for the pictures of the start-up screen, builds the scene, then runs
// the game while the other pictures come; the game's start-up meter takes
// over from the page's bar at the value the bar has reached, and waits at
// its end until every picture is in.
void Frame() {
    App& app = *g_app;
    if (app.quit) return;
    app.pack.TakePictures();
    if (app.startupStage == 0) {
        if (!app.pack.StartUpPicturesIn()) return;
        inlay::GameConfig::meterStart = inlay_page_progress();
        BuildScene(app);
        app.startupStage = 1;
    }
    inlay::GameConfig::startupWaits = !app.pack.AllPicturesIn();
    for (int n = inlay_history_take_backs(); n > 0; --n) app.host.engine().input.QueueBack();
    app.pack.TakeSounds();
    inlay::GameConfig::reduceMotion = inlay_page_reduces_motion() != 0;
    FollowOverlay(app);
    app.host.RunFrame();
    FollowHistoryGuard(app);
    if (app.host.engine().TakeLeaveRequest()) inlay_history_leave();
    if (!app.firstFrameShown) {
        app.firstFrameShown = true;
        inlay_page_event("started", "");
    }
    TellPageLanguage(app);
    const auto* game = app.host.engine().scene.Get<inlay::GameBeh>(app.refs.game);
    if (!app.readySaid && game && game->GetState() != inlay::GameState::Starting) {
        app.readySaid = true;
        inlay_page_event("ready", "");  // the start-up cover begins to clear in this frame
    }
    if (app.host.engine().QuitRequested()) {
        app.quit = true;
        app.host.engine().audio.SetHostPaused(true);  // the page goes on; the game fades out
        app.host.FlushAudio();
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
    const inlay::Vec2 css = g_app->host.PixelsToCss(e.camera.WorldToScreenPoint(world));
    return "{\"x\":" + JsonNumber(css.x) + ",\"y\":" + JsonNumber(css.y) + "}";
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
           ",\"level\":" + std::to_string(inlay::GameConfig::iLevel) +
           ",\"width\":" + std::to_string(e.screen.width) + ",\"height\":" + std::to_string(e.screen.height) +
           ",\"audioFrames\":" + std::to_string(app.host.AudioFramesMixed()) +
           ",\"audioHeard\":" + std::to_string(app.host.AudioFramesHeard()) +
           ",\"audioRate\":" + std::to_string(app.host.AudioSampleRate()) +
           ",\"audioPaused\":" + (e.audio.IsPaused() ? "true" : "false") +
           ",\"reduceMotion\":" + (inlay::GameConfig::reduceMotion ? "true" : "false") +
           ",\"drawCalls\":" + std::to_string(app.host.LastDrawCalls()) + ",\"ads\":\"" + ads +
           "\",\"music\":" + (inlay::GameConfig::enableMusic ? "true" : "false") +
           ",\"sounds\":" + (inlay::GameConfig::enableSound ? "true" : "false") + "}";
}

std::string QueryControl(App& app, const std::string& name) {
    inlay::Engine& e = app.host.engine();
    auto* panel = e.scene.Get<inlay::MenuPanelBeh>(app.refs.menuPanel);
    if (!panel || !panel->IsShown()) return "null";
    static const std::pair<const char*, inlay::MenuControl> controls[] = {
        {"Play", inlay::MenuControl::Play},
        {"Endless", inlay::MenuControl::Endless},
        {"Settings", inlay::MenuControl::Settings},
        {"Help", inlay::MenuControl::Help},
        {"Exit", inlay::MenuControl::Exit},
        {"Daily", inlay::MenuControl::Daily},
        {"Statistics", inlay::MenuControl::Statistics},
    };
    for (const auto& [n, control] : controls) {
        if (name == n)
            return inlay::MenuPanelBeh::Offers(control) ? CanvasPoint(e, panel->GetControlPosition(control))
                                                        : "null";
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

// The centre of the shown name of the language stored as `number`: the settings' language
// row names the language in use, the list every language.
std::string QueryLanguage(App& app, int number) {
    inlay::Engine& e = app.host.engine();
    for (inlay::ObjectRef ref : e.scene.LiveObjects()) {
        auto* name = e.scene.Get<inlay::LanguageNameBeh>(ref);
        if (name && static_cast<int>(name->language) == number && e.scene.Get(ref)->ActiveInHierarchy())
            return CanvasPoint(e, e.scene.Get(ref)->Position());
    }
    return "null";
}

// Every live slider, in the order they were made: its value and the ends of
// its track in CSS pixels on the canvas.
std::string QuerySliders(App& app) {
    inlay::Engine& e = app.host.engine();
    std::string out = "[";
    for (inlay::ObjectRef ref : e.scene.LiveObjects()) {
        auto* slider = e.scene.Get<inlay::SliderBeh>(ref);
        if (!slider || !e.scene.Get(ref)->ActiveInHierarchy()) continue;
        const float y = e.scene.Get(ref)->Position().y;
        if (out.size() > 1) out += ",";
        out += "{\"value\":" + JsonNumber(slider->GetValue()) +
               ",\"left\":" + CanvasPoint(e, inlay::Vec3(slider->TrackMinX(), y, 0.0f)) +
               ",\"right\":" + CanvasPoint(e, inlay::Vec3(slider->TrackMaxX(), y, 0.0f)) + "}";
    }
    return out + "]";
}

// The house banner on screen: its picture's name and its button's centre in
// CSS pixels on the canvas (null without one).
std::string QueryAdvert(App& app) {
    inlay::Engine& e = app.host.engine();
    auto* house = dynamic_cast<inlay::HouseAds*>(e.Ads());
    const inlay::GameObject* banner = house ? e.scene.Get(house->BannerObject()) : nullptr;
    if (!banner || !banner->renderer || !banner->renderer->sprite) return "null";
    const inlay::GameObject* button = e.scene.Get(house->BannerControl());
    return "{\"banner\":\"" + banner->renderer->sprite->name + "\",\"look\":\"" + house->BannerLook() +
           "\",\"button\":" + (button ? CanvasPoint(e, button->Position()) : "null") + "}";
}

// The layout report of this frame, in CSS pixels from the page's top-left corner.
std::string QueryLayout(App& app) {
    return inlay::ReportLayout(app.refs, {app.host.CssPerPixel(), app.host.CanvasOrigin()}).Json();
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

extern "C" EMSCRIPTEN_KEEPALIVE void inlay_page_leaving() {
    if (g_app && g_app->startupStage >= 1) g_app->host.engine().Prefs().Flush();
}

// Answers "state", "touches", "layout" (the layout report),
// "control:<Play|Endless|Daily|Settings|Help|Exit|Statistics>" (a menu control's centre in CSS pixels on the
// canvas), "button:<type number>", "language:<stored number>" (a language's name on the settings),
// "sliders", "advert" (the house banner: its picture, look and button) and "pref:<key>" with JSON; "null"
// when there is no such thing.
extern "C" EMSCRIPTEN_KEEPALIVE const char* inlay_query(const char* what) {
    if (!g_app) return "null";
    App& app = *g_app;
    const std::string q = what ? what : "";
    if (app.startupStage < 1) {
        app.queryResult = q == "state" ? "{\"started\":false}" : "null";
    } else if (q == "state") {
        app.queryResult = QueryState(app);
    } else if (q == "touches") {
        app.queryResult = QueryTouches(app);
    } else if (q.rfind("control:", 0) == 0) {
        app.queryResult = QueryControl(app, q.substr(8));
    } else if (q.rfind("button:", 0) == 0) {
        app.queryResult = QueryButton(app, std::atoi(q.c_str() + 7));
    } else if (q.rfind("language:", 0) == 0) {
        app.queryResult = QueryLanguage(app, std::atoi(q.c_str() + 9));
    } else if (q == "layout") {
        app.queryResult = QueryLayout(app);
    } else if (q == "advert") {
        app.queryResult = QueryAdvert(app);
    } else if (q == "sliders") {
        app.queryResult = QuerySliders(app);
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
    app.pack.Open();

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
