// The `inlay` program: command line, choice of host, and the frame loop.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/CommandLine.h"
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

int RunHeadless(const CommandLine& cl) {
    inlay::HeadlessHost host(cl.frameTime, cl.width, cl.height);
    inlay::Engine& engine = host.engine();
    engine.SetPrefs(std::make_unique<inlay::FilePreferenceStore>(cl.prefsPath));

    inlay::content::ContentOptions content;
    content.assetDir = inlay::content::DefaultAssetDir();
    inlay::content::BuildGameScene(content);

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
    if (!cl.headless) std::printf("Inlay ran headless to the menu (the desktop window is not available yet).\n");
    return rc;
}
