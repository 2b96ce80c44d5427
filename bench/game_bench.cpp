// The game's own costs: one frame of the heaviest play (level 22, and the
// endless mode after 500 completed tiles with star bursts running), split
// into the game update and the draw-list build; start-up to the menu with the
// art pack loaded; and the two picture syntheses of start-up, material
// recolouring and hole synthesis.
//
// Frames are timed one by one (manual time), so that restarting a level that
// ended, or building a frame for the draw-list figure, stays off the clock.
// The draw list is built and compared with the last frame's as a host does
// (LastDrawing, into the same lists frame after frame), and the memory
// allocations it makes are counted ("allocs" a frame).
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <new>
#include <string>

#include "app/Autoplay.h"
#include "board/BoardAreaBeh.h"
#include "content/Assets.h"
#include "content/GameScene.h"
#include "game/GameBeh.h"
#include "game/GameConfig.h"
#include "platform/DrawChange.h"
#include "platform/DrawList.h"
#include "platform/Log.h"
#include "platform/PortraitViewport.h"
#include "platform/Random.h"
#include "platform/headless/HeadlessHost.h"
#include "play/TableBeh.h"
#include "sprites/Palette.h"
#include "sprites/PaletteCatalogue.h"
#include "sprites/TileMaterial.h"
#include "sprites/TilePartMatPalette.h"
#include "sprites/TilePartSprite.h"

// Every allocation of the program, counted. (GCC takes the free in the
// replaced delete for a mismatch with new.)
std::atomic<long> g_allocations{0};
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif

void* operator new(std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace inlay {
namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double>(to - from).count();
}

// The generated pack of this build tree, or INLAY_ASSETS.
std::string AssetDir() {
    if (const char* env = std::getenv("INLAY_ASSETS"); env && *env) return env;
    return INLAY_BENCH_ASSETS;
}

bool PackPresent() {
    return std::filesystem::exists(std::filesystem::path(AssetDir()) / "manifest.txt");
}

// The game's scene in a headless host, brought to the menu, with the
// built-in player tapping four times a second.
class PlayRig {
  public:
    PlayRig() {
        Log::SetEchoToStderr(false);
        GameConfig::ResetToDefaults();
        Random::Seed(1);
        refs = content::BuildGameScene({AssetDir()});
        game = scene().Get<GameBeh>(refs.game);
        table = scene().Get<TableBeh>(refs.table);
        host.RunFrames(11);
        Autoplay::AddTo(refs);
    }
    ~PlayRig() {
        scene().DestroyAll();
        GameConfig::ResetToDefaults();
        Log::SetEchoToStderr(true);
    }
    PlayRig(const PlayRig&) = delete;
    PlayRig& operator=(const PlayRig&) = delete;

    Scene& scene() { return host.engine().scene; }
    bool Playing() const { return table->GetState() == TableState::Playing; }
    bool InMenu() const { return game->GetState() == GameState::Menu; }

    // Starts level `level` (0: endless) and plays until it has run `warmup`
    // game seconds and completed `tiles` tiles; false when it ended first.
    bool StartAndWarmUp(int level, float warmup, int tiles) {
        table->StopPlaying();
        if (level == 0) {
            game->PlayInfiniteLevel();
        } else {
            GameConfig::iLevel = level;
            game->PlayLevel();
        }
        if (!host.RunUntil([&] { return Playing(); }, 600)) return false;
        const float start = host.engine().time.time;
        const int maxFrames = 60 * 60 * 30;  // half an hour of play
        host.RunUntil(
            [&] {
                return !Playing() || (host.engine().time.time - start >= warmup && CompletedTiles() >= tiles);
            },
            maxFrames);
        return Playing() && CompletedTiles() >= tiles;
    }

    int CompletedTiles() {
        int n = 0;
        for (ObjectRef a : table->GetBoardAreas()) {
            if (auto* area = scene().Get<BoardAreaBeh>(a)) n += area->GetCompletedTiles();
        }
        return n;
    }

    HeadlessHost host;
    content::GameSceneRefs refs;
    GameBeh* game = nullptr;
    TableBeh* table = nullptr;
};

enum class Part { Update, DrawList };

// One frame of play in `level`, restarted (off the clock) whenever it ends.
void PlayFrames(benchmark::State& state, int level, float warmup, int tiles, Part part) {
    PlayRig rig;
    if (!rig.InMenu() || !rig.StartAndWarmUp(level, warmup, tiles)) {
        state.SkipWithError("the level could not be brought to its measured point");
        return;
    }
    double objects = 0.0, items = 0.0, commands = 0.0, bursts = 0.0, allocations = 0.0;
    long frames = 0;
    Engine& engine = rig.host.engine();
    LastDrawing last;
    for (auto _ : state) {
        if (!rig.Playing() && !rig.StartAndWarmUp(level, warmup, tiles)) {
            state.SkipWithError("the level ended and could not be restarted");
            return;
        }
        const auto t0 = Clock::now();
        rig.host.RunFrame();
        const long allocatedBefore = g_allocations.load(std::memory_order_relaxed);
        const auto t1 = Clock::now();
        const int w = engine.screen.WindowWidth(), h = engine.screen.WindowHeight();
        if (last.MayHaveChanged(engine.scene, engine.camera, w, h)) {
            BuildWindowDrawList(engine.scene, engine.camera, engine.screen, last.Next());
            last.Changed(engine.camera, w, h);
        }
        const auto t2 = Clock::now();
        allocations += static_cast<double>(g_allocations.load(std::memory_order_relaxed) - allocatedBefore);
        benchmark::DoNotOptimize(last.List().items.data());
        state.SetIterationTime(part == Part::Update ? Seconds(t0, t1) : Seconds(t1, t2));
        objects += static_cast<double>(rig.scene().LiveObjectCount());
        items += static_cast<double>(last.List().items.size());
        commands += static_cast<double>(last.List().commands.size());
        bursts += static_cast<double>(rig.table->GetStarBursts().size());
        ++frames;
    }
    if (frames == 0) return;
    state.counters["objects"] = objects / static_cast<double>(frames);
    state.counters["draw_items"] = items / static_cast<double>(frames);
    state.counters["commands"] = commands / static_cast<double>(frames);
    if (part == Part::DrawList) state.counters["allocs"] = allocations / static_cast<double>(frames);
    state.counters["star_bursts"] = bursts / static_cast<double>(frames);
    state.SetLabel(PackPresent() ? "art pack" : "stand-in art");
}

constexpr int kHeaviestLevel = 22;
constexpr int kEndlessTiles = 500;

void BM_Level22FrameUpdate(benchmark::State& state) {
    PlayFrames(state, kHeaviestLevel, 3.0f, 0, Part::Update);
}
void BM_Level22FrameDrawList(benchmark::State& state) {
    PlayFrames(state, kHeaviestLevel, 3.0f, 0, Part::DrawList);
}
void BM_Endless500FrameUpdate(benchmark::State& state) {
    PlayFrames(state, 0, 0.0f, kEndlessTiles, Part::Update);
}
void BM_Endless500FrameDrawList(benchmark::State& state) {
    PlayFrames(state, 0, 0.0f, kEndlessTiles, Part::DrawList);
}

// From an empty engine to the main menu: the scene and its pack, then the
// eleven start-up frames.
void BM_StartupToMenu(benchmark::State& state) {
    Log::SetEchoToStderr(false);
    for (auto _ : state) {
        GameConfig::ResetToDefaults();
        Random::Seed(1);
        HeadlessHost host;
        const auto t0 = Clock::now();
        const content::GameSceneRefs refs = content::BuildGameScene({AssetDir()});
        host.RunFrames(11);
        const auto t1 = Clock::now();
        auto* game = host.engine().scene.Get<GameBeh>(refs.game);
        if (!game || game->GetState() != GameState::Menu) {
            state.SkipWithError("the game did not reach the menu in eleven frames");
            return;
        }
        state.SetIterationTime(Seconds(t0, t1));
        host.engine().scene.DestroyAll();
    }
    GameConfig::ResetToDefaults();
    Log::SetEchoToStderr(true);
    state.SetLabel(PackPresent() ? "art pack" : "stand-in art");
}

// The pictures start-up works on, and the game's four palettes.
struct StartupArt {
    StartupArt() {
        Log::SetEchoToStderr(false);
        assets = content::LoadAssets(AssetDir());
        BaseColorsSetup(palettes);
        Log::SetEchoToStderr(true);
    }
    content::Assets assets;
    std::vector<std::shared_ptr<Palette>> palettes;
};

const StartupArt& Art() {
    static const StartupArt art;
    return art;
}

// One tile background recoloured for one palette (a fresh palette object
// every time, since a material prepares each palette only once).
void BM_MaterialAddPalette(benchmark::State& state) {
    const StartupArt& art = Art();
    size_t i = 0;
    for (auto _ : state) {
        TileMaterial material(art.assets.tileBase, art.assets.tileEmpty, art.assets.tileBorder);
        auto palette = std::make_shared<Palette>(*art.palettes[i++ % art.palettes.size()]);
        const auto t0 = Clock::now();
        material.AddPalette(palette);
        const auto t1 = Clock::now();
        if (!material.GetEmptySprite(palette)) {
            state.SkipWithError("the material did not prepare the palette");
            return;
        }
        state.SetIterationTime(Seconds(t0, t1));
    }
    state.SetLabel(PackPresent() ? "art pack" : "stand-in art");
}

// The hole, inner-volume and cut-hole pictures of one gem.
void BM_HoleSynthesis(benchmark::State& state) {
    const StartupArt& art = Art();
    size_t i = 0;
    for (auto _ : state) {
        SpritePtr hole, inVolume, cut;
        const SpritePtr& gem = art.assets.gemBases[i++ % art.assets.gemBases.size()];
        TilePartMatPalette::MakeHoleAndInVolumeSprites(gem, TilePartSprite::defaultInVolume, hole, inVolume,
                                                       cut);
        if (!hole || !inVolume || !cut) {
            state.SkipWithError("no hole picture was made");
            return;
        }
        benchmark::DoNotOptimize(hole.get());
    }
    state.SetLabel(PackPresent() ? "art pack" : "stand-in art");
}

BENCHMARK(BM_Level22FrameUpdate)->UseManualTime()->Unit(benchmark::kMicrosecond)->MinTime(1.0);
BENCHMARK(BM_Level22FrameDrawList)->UseManualTime()->Unit(benchmark::kMicrosecond)->MinTime(1.0);
BENCHMARK(BM_Endless500FrameUpdate)->UseManualTime()->Unit(benchmark::kMicrosecond)->MinTime(1.0);
BENCHMARK(BM_Endless500FrameDrawList)->UseManualTime()->Unit(benchmark::kMicrosecond)->MinTime(1.0);
BENCHMARK(BM_StartupToMenu)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MaterialAddPalette)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HoleSynthesis)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace inlay

BENCHMARK_MAIN();
