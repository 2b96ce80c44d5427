// Drawing the heaviest level (level 22: two springs and a column of places,
// with the built-in player tapping four times a second) at 540 x 960, frame
// after frame as the desktop window does it: a frame whose scene did not
// change is not built, a list equal to the last one is not drawn, and SDL's
// software renderer (the desktop's fallback where OpenGL would be a software
// rasterizer, and the screenshot path) draws onto one surface all along.
// Each figure is the mean over 600 consecutive frames (every frame counts,
// the still ones too, so that a lucky stretch does not flatter it):
// - SoftwareDraw: the drawing, up to the finished picture, on a target of a
//   window's pixel format under X (32-bit XRGB); SoftwareDrawRgba: on the
//   screenshots' (RGBA);
// - DrawListBuild: the scene turned into its draw list and compared;
// - WholeFrame: the game's update, the draw list and the drawing.
// A level that ends is started again off the clock.
//
//   build/bench/render_bench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "app/Autoplay.h"
#include "content/GameScene.h"
#include "game/GameBeh.h"
#include "game/GameConfig.h"
#include "platform/DrawChange.h"
#include "platform/DrawList.h"
#include "platform/Log.h"
#include "platform/PortraitViewport.h"
#include "platform/Random.h"
#include "platform/headless/HeadlessHost.h"
#include "platform/sdl/SdlRenderer.h"
#include "play/TableBeh.h"

namespace inlay {
namespace {

using Clock = std::chrono::steady_clock;

constexpr int kWidth = 540;
constexpr int kHeight = 960;
constexpr int kLevel = 22;
constexpr int kFrames = 600;

double Seconds(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double>(to - from).count();
}

// The generated pack of this build tree, or INLAY_ASSETS.
std::string AssetDir() {
    if (const char* env = std::getenv("INLAY_ASSETS"); env && *env) return env;
    return INLAY_BENCH_ASSETS;
}

// Level 22 in a headless host with the built-in player.
class Level22 {
  public:
    Level22() : host(1.0f / 60.0f, kWidth, kHeight) {
        Log::SetEchoToStderr(false);
        GameConfig::ResetToDefaults();
        Random::Seed(1);
        refs = content::BuildGameScene({AssetDir()});
        game = scene().Get<GameBeh>(refs.game);
        table = scene().Get<TableBeh>(refs.table);
        host.RunFrames(11);
        Autoplay::AddTo(refs);
    }
    ~Level22() {
        scene().DestroyAll();
        GameConfig::ResetToDefaults();
        Log::SetEchoToStderr(true);
    }
    Level22(const Level22&) = delete;
    Level22& operator=(const Level22&) = delete;

    Scene& scene() { return host.engine().scene; }
    const Camera& camera() { return host.engine().camera; }

    // The level in play, started (again) when it is not; false when it cannot be.
    bool InPlay() {
        if (table->GetState() == TableState::Playing) return true;
        table->StopPlaying();
        GameConfig::iLevel = kLevel;
        game->PlayLevel();
        // Two seconds into play, so that the board has settled and stars fly.
        return host.RunUntil([&] { return table->GetState() == TableState::Playing; }, 600) &&
               host.RunFrames(120) == 120 && table->GetState() == TableState::Playing;
    }

    HeadlessHost host;
    content::GameSceneRefs refs;
    GameBeh* game = nullptr;
    TableBeh* table = nullptr;
};

// An off-screen surface with SDL's software renderer, of a window's pixel
// format or the screenshots'.
class SoftwareTarget {
  public:
    explicit SoftwareTarget(Uint32 format) {
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, format);
        if (surface_) renderer_ = SDL_CreateSoftwareRenderer(surface_);
        if (renderer_) drawer_ = std::make_unique<SdlRenderer>(renderer_, surface_->format->format);
    }
    ~SoftwareTarget() {
        drawer_.reset();
        if (renderer_) SDL_DestroyRenderer(renderer_);
        if (surface_) SDL_FreeSurface(surface_);
    }
    SoftwareTarget(const SoftwareTarget&) = delete;
    SoftwareTarget& operator=(const SoftwareTarget&) = delete;

    bool Ok() const { return drawer_ != nullptr; }
    // Draws the list and finishes the picture (SDL draws queued work on present).
    void Draw(const DrawList& list, const Camera& camera) {
        drawer_->Draw(list, camera, kWidth, kHeight);
        SDL_RenderPresent(renderer_);
        benchmark::DoNotOptimize(surface_->pixels);
    }
    int DrawCalls() const { return drawer_->LastDrawCalls(); }
    // The share of the target the last list was drawn into.
    double RedrawnShare() const {
        long area = 0;
        for (const TargetRect& r : drawer_->Redrawn()) area += r.Area();
        return static_cast<double>(area) / (kWidth * kHeight);
    }
    double LayerItems() const { return static_cast<double>(drawer_->LayerItems()); }
    double LayerDraws() const { return static_cast<double>(drawer_->LayerDraws()); }

  private:
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<SdlRenderer> drawer_;
};

enum class Part { SoftwareDraw, DrawListBuild, WholeFrame };

void Level22Frames(benchmark::State& state, Part part, Uint32 format = SDL_PIXELFORMAT_RGB888) {
    Level22 level;
    SoftwareTarget target(format);
    if (!target.Ok() || !level.InPlay()) {
        state.SkipWithError("level 22 or the software renderer could not be set up");
        return;
    }
    Engine& engine = level.host.engine();
    LastDrawing last;
    double items = 0.0, calls = 0.0, drawn = 0.0, layered = 0.0, share = 0.0;
    long frames = 0;
    for (auto _ : state) {
        double total = 0.0;
        for (int frame = 0; frame < kFrames; ++frame) {
            if (!level.InPlay()) {
                state.SkipWithError("level 22 ended and could not be started again");
                return;
            }
            const auto t0 = Clock::now();
            level.host.RunFrame();
            const auto t1 = Clock::now();
            bool changed = false;
            if (last.MayHaveChanged(engine.scene, engine.camera, kWidth, kHeight)) {
                BuildWindowDrawList(engine.scene, engine.camera, engine.screen, last.Next());
                changed = last.Changed(engine.camera, kWidth, kHeight);
            }
            const auto t2 = Clock::now();
            if (changed) target.Draw(last.List(), engine.camera);
            const auto t3 = Clock::now();
            switch (part) {
                case Part::SoftwareDraw:
                    total += Seconds(t2, t3);
                    break;
                case Part::DrawListBuild:
                    total += Seconds(t1, t2);
                    break;
                case Part::WholeFrame:
                    total += Seconds(t0, t3);
                    break;
            }
            items += static_cast<double>(last.List().items.size());
            calls += changed ? target.DrawCalls() : 0;
            drawn += changed;
            layered += target.LayerItems();
            share += changed ? target.RedrawnShare() : 0.0;
            ++frames;
        }
        state.SetIterationTime(total / kFrames);
    }
    const double n = static_cast<double>(std::max(frames, 1L));
    state.counters["items"] = items / n;
    state.counters["draw_calls"] = calls / n;
    state.counters["frames_drawn"] = drawn / n;
    state.counters["layer_items"] = layered / n;
    state.counters["redrawn_share"] = share / n;
    state.counters["layer_draws"] = target.LayerDraws() / n;
}

void BM_Level22_SoftwareDraw(benchmark::State& state) {
    Level22Frames(state, Part::SoftwareDraw);
}
void BM_Level22_SoftwareDrawRgba(benchmark::State& state) {
    Level22Frames(state, Part::SoftwareDraw, SDL_PIXELFORMAT_RGBA32);
}
void BM_Level22_DrawListBuild(benchmark::State& state) {
    Level22Frames(state, Part::DrawListBuild);
}
void BM_Level22_WholeFrame(benchmark::State& state) {
    Level22Frames(state, Part::WholeFrame);
}

BENCHMARK(BM_Level22_SoftwareDraw)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_Level22_SoftwareDrawRgba)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_Level22_DrawListBuild)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_Level22_WholeFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
}  // namespace inlay

BENCHMARK_MAIN();
