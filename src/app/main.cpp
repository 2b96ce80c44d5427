// The `inlay` program: command line, choice of host, and the frame loop.
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "app/CommandLine.h"
#include "app/ProgramScene.h"
#include "content/GameScene.h"
#include "platform/DrawList.h"
#include "platform/HouseAds.h"
#include "platform/PortraitViewport.h"
#include "platform/Trace.h"
#include "platform/headless/HeadlessHost.h"
#include "platform/sdl/SdlHost.h"
#include "platform/sdl/SdlRenderer.h"

#ifndef INLAY_VERSION
// This is a fallback for builds that pass no version on the compiler's command line; --version
// prints whichever value is in force.
#define INLAY_VERSION "dev"
#endif

namespace {

using inlay::CommandLine;
using inlay::Engine;

// The language of the user's messages, as POSIX looks it up.
std::string SystemLocale() {
    // The order is the POSIX precedence: LC_ALL overrides LC_MESSAGES, which overrides LANG.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        // An empty variable counts as unset. With LC_ALL="" and LANG=ru_RU.UTF-8 the search goes
        // on and returns the second value.
        if (value && *value) return value;
    }
    return "";
}

// The preference file, the advertising network and the system's language, before the scene is built.
void SetUpEngine(Engine& engine, const CommandLine& cl) {
    engine.systemLanguage = SystemLocale();
    engine.SetPrefs(std::make_unique<inlay::FilePreferenceStore>(cl.prefsPath));
    switch (cl.ads) {
        case inlay::AdsChoice::House:
            engine.SetAds(std::make_unique<inlay::HouseAds>(inlay::HouseAdsMode::House));
            break;
        case inlay::AdsChoice::Fail:
            engine.SetAds(std::make_unique<inlay::HouseAds>(inlay::HouseAdsMode::Fail));
            break;
        // No SetAds call is made here, so the engine keeps whatever it was constructed with.
        case inlay::AdsChoice::None:
            break;
    }
}

// The last frame, drawn again off screen in software.
bool WriteScreenshot(Engine& engine, const std::string& path) {
    // The list is rebuilt from the engine's present scene and camera, not read back from a window,
    // so the same code serves both hosts.
    const inlay::DrawList list = inlay::BuildWindowDrawList(engine.scene, engine.camera, engine.screen);
    std::string error;
    if (inlay::RenderDrawListToPng(list, engine.camera, engine.screen.WindowWidth(), engine.screen.WindowHeight(),
                                   path, error))
        return true;
    std::fprintf(stderr, "inlay: the screenshot %s could not be written: %s\n", path.c_str(), error.c_str());
    return false;
}

// Both hosts end here, and the result is the exit status of the process. A screenshot that was
// asked for but not written gives 1; without a path the result is 0.
int Finish(Engine& engine, const CommandLine& cl) {
    inlay::Trace::Event("quit");
    if (!cl.screenshotPath.empty() && !WriteScreenshot(engine, cl.screenshotPath)) return 1;
    return 0;
}

int RunHeadless(const CommandLine& cl) {
    inlay::HeadlessHost host(cl.frameTime, cl.width, cl.height);
    Engine& engine = host.engine();
    SetUpEngine(engine, cl);
    inlay::ProgramScene::Build(cl, inlay::content::DefaultAssetDir());
    long frames = 0;
    // A negative frame count means no limit, so only a quit request ends the loop. With 0 no frame
    // runs, and a screenshot shows the scene as it was built.
    while (!engine.QuitRequested() && (cl.frames < 0 || frames < cl.frames)) {
        host.RunFrame();
        ++frames;
    }
    return Finish(engine, cl);
}

int RunWindow(const CommandLine& cl) {
    inlay::SdlHost host;
    inlay::SdlHostOptions options;
    options.width = cl.width;
    options.height = cl.height;
    // Zero tells the host that no fixed step was asked for; frameTime counts here only together
    // with fixedFrameTime.
    options.fixedFrameTime = cl.fixedFrameTime ? cl.frameTime : 0.0f;
    std::string error;
    // The host must be open before the engine is used below, since the trace event reports the
    // real window size, renderer and audio state.
    if (!host.Open(options, error)) {
        std::fprintf(stderr, "inlay: the game window cannot be opened: %s.\n", error.c_str());
        std::fprintf(stderr, "To run the game without a display, add --headless.\n");
        return 1;
    }
    Engine& engine = host.engine();
    inlay::Trace::Event("window", {{"width", std::to_string(engine.screen.WindowWidth())},
                                   {"height", std::to_string(engine.screen.WindowHeight())},
                                   {"renderer", host.RendererName()},
                                   {"vsync", host.HasVsync() ? "1" : "0"},
                                   {"audio", host.HasAudio() ? "1" : "0"}});
    SetUpEngine(engine, cl);
    // The object is kept in a named local because both lambdas below capture it by reference and
    // need it alive while the loop runs.
    inlay::ProgramScene program = inlay::ProgramScene::Build(cl, inlay::content::DefaultAssetDir());
    host.onFocusLost = [&program] { program.OnFocusLost(); };
    host.Run(cl.frames, [&] { program.Update(!host.IsActive()); });
    return Finish(engine, cl);
}

}  // namespace

int main(int argc, char** argv) {
    CommandLine cl;
    std::string error;
    // The unqualified name is found through its argument cl, whose type lives in namespace inlay.
    // Exit status 2 marks a command line that can't be served, 1 a run that failed.
    if (!ParseCommandLine(argc, argv, cl, error)) {
        std::fprintf(stderr, "inlay: %s\n", error.c_str());
        std::fprintf(stderr, "Try 'inlay --help'.\n");
        return 2;
    }
    // Help and version are answered before the check for unavailable options, so they succeed even
    // when such an option is also given.
    if (cl.showHelp) {
        std::fputs(inlay::CommandLineHelp().c_str(), stdout);
        return 0;
    }
    if (cl.showVersion) {
        std::printf("inlay %s\n", INLAY_VERSION);
        return 0;
    }
    if (!cl.unavailable.empty()) {
        std::fprintf(stderr, "inlay: %s is not available yet\n", cl.unavailable.c_str());
        return 2;
    }
    // This comes before either host is created, so it can't rely on an engine or a window.
    inlay::ProgramScene::BeginRun(cl);
    return cl.headless ? RunHeadless(cl) : RunWindow(cl);
}
