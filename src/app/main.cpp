// The `inlay` program: command line, choice of host, and the frame loop.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/Autoplay.h"
#include "app/CommandLine.h"
#include "app/StartPointBeh.h"
#include "content/GameScene.h"
#include "game/GameConfig.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Trace.h"
#include "platform/headless/HeadlessHost.h"

#ifndef INLAY_VERSION
#define INLAY_VERSION "dev"
#endif

namespace {

using inlay::CommandLine;

// The command line's start point and built-in player, each in its own object
// made after the scene, so that they act after the controller in every frame.
void AddDrivers(const CommandLine& cl, const inlay::content::GameSceneRefs& refs) {
    inlay::Scene& scene = inlay::Engine::Get().scene;
    if (cl.start != inlay::StartKind::Menu) {
        auto* start = scene.Get(scene.CreateObject("StartPoint"))->AddComponent<inlay::StartPointBeh>();
        start->game = refs.game;
        start->start = cl.start;
        start->level = cl.startLevel;
    }
    if (cl.autoplay) {
        auto* player = scene.Get(scene.CreateObject("Autoplay"))->AddComponent<inlay::Autoplay>();
        player->game = refs.game;
        player->table = refs.table;
        player->menuPanel = refs.menuPanel;
        player->interval = cl.autoplayInterval;
        player->endless = cl.start == inlay::StartKind::Endless;
    }
}

int RunHeadless(const CommandLine& cl) {
    inlay::HeadlessHost host(cl.frameTime, cl.width, cl.height);
    inlay::Engine& engine = host.engine();
    engine.SetPrefs(std::make_unique<inlay::FilePreferenceStore>(cl.prefsPath));

    inlay::content::ContentOptions content;
    content.assetDir = inlay::content::DefaultAssetDir();
    const inlay::content::GameSceneRefs refs = inlay::content::BuildGameScene(content);
    AddDrivers(cl, refs);

    long frames = 0;
    while (!engine.QuitRequested() && (cl.frames < 0 || frames < cl.frames)) {
        host.RunFrame();
        ++frames;
    }
    inlay::Trace::Event("quit");
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    CommandLine cl;
    std::string error;
    if (!ParseCommandLine(argc, argv, cl, error)) {
        std::fprintf(stderr, "inlay: %s\n", error.c_str());
        std::fprintf(stderr, "Try 'inlay --help'.\n");
        return 2;
    }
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

    inlay::GameConfig::ResetToDefaults();
    inlay::Random::Seed(cl.seed);
    inlay::Trace::Enable(cl.trace);
    inlay::Log::AddSink([](inlay::LogLevel level, const std::string& msg) {
        inlay::Trace::Event(level == inlay::LogLevel::Error ? "error" : "info", {{"msg", msg}});
    });
    inlay::Trace::Event("seed", {{"value", std::to_string(cl.seed)}});

    if (!cl.headless) {
        std::fprintf(stderr, "inlay: the desktop window is not available yet; running headless.\n");
    }
    int rc = RunHeadless(cl);
    if (!cl.headless)
        std::printf("Inlay ran headless to the menu (the desktop window is not available yet).\n");
    return rc;
}
