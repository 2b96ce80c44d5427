// Saving while the game runs: a scripted session on the settings screen in
// which the player drags the music slider for 200 frames, each frame storing
// the volume (200 saves to a preference file on disk), with the folder free
// and with another copy of the game holding its lock the whole time. The time
// reported is the session's worst frame of the game loop without drawing
// (Engine::RunFrame); the median frame and the saves a session made are
// counters, and so is the longest wait, over the sessions, from the last
// save (or the lock's release) until Flush has it on disk. After the session, off
// the clock, the lock is let go and the file must hold the last volume.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "LockHolder.h"
#include "StateKit.h"
#include "content/GameScene.h"
#include "game/GameBeh.h"
#include "game/GameConfig.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Preferences.h"
#include "platform/Random.h"
#include "platform/headless/HeadlessHost.h"
#include "ui/SliderBeh.h"

namespace inlay {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kSaves = 200;
constexpr float kFrameTime = 1.0f / 60.0f;

// The generated pack of this build tree, or INLAY_ASSETS.
std::string AssetDir() {
    if (const char* env = std::getenv("INLAY_ASSETS"); env && *env) return env;
    return INLAY_BENCH_ASSETS;
}

// A folder on the build tree's disk, so that an fsync costs what it costs there.
fs::path WorkDir() {
    return fs::path(INLAY_BENCH_WORK_DIR) / ("prefs_" + std::to_string(::getpid()));
}

struct Session {
    double worst = 0.0;
    double median = 0.0;
    int saves = 0;            // frames whose volume differed from the frame before
    double lastOnDisk = 0.0;  // from the last save's frame to the file holding it
    bool stored = false;
};

Session PlaySession(bool lockHeld) {
    const fs::path dir = WorkDir();
    fs::remove_all(dir);
    fs::create_directories(dir);
    const std::string path = (dir / "prefs.txt").string();
    Session session;
    {
        // Forked before the store's thread exists.
        std::unique_ptr<testing::LockHolder> other;
        if (lockHeld) other = std::make_unique<testing::LockHolder>(dir);
        GameConfig::ResetToDefaults();
        Random::Seed(1);
        HeadlessHost host(kFrameTime);
        Engine& engine = host.engine();
        auto owned = std::make_unique<FilePreferenceStore>(path);
        FilePreferenceStore* store = owned.get();
        engine.SetPrefs(std::move(owned));
        const content::GameSceneRefs refs = content::BuildGameScene({AssetDir()});
        auto* game = engine.scene.Get<GameBeh>(refs.game);
        host.RunFrames(11);
        game->SettingsButton();
        host.RunFrame();
        SliderBeh* music = nullptr;
        for (const ObjectRef ref : testing::GameKit::ScreenObjects(*game)) {
            auto* slider = engine.scene.Get<SliderBeh>(ref);
            if (slider && std::abs(engine.scene.Get(ref)->Position().y - 1.9f) < 0.01f) music = slider;
        }
        if (!music) return session;
        const float y = engine.scene.Get(music->ref())->Position().y;
        auto at = [&](float share) {
            const float x = music->TrackMinX() + share * (music->TrackMaxX() - music->TrackMinX());
            return engine.camera.WorldToScreenPoint(Vec3(x, y, 0.0f));
        };
        std::vector<double> frames;
        engine.input.QueueMouseDown(at(0.5f));
        float share = 0.5f;
        int last = -1;
        for (int i = 0; i < kSaves; ++i) {
            share = 0.1f + 0.8f * static_cast<float>((i * 37) % 100) / 100.0f;
            engine.input.QueueMouseMove(at(share));
            const auto t0 = Clock::now();
            engine.RunFrame(kFrameTime, kFrameTime);
            frames.push_back(std::chrono::duration<double>(Clock::now() - t0).count());
            const int stored = engine.Prefs().GetInt("music_volume", -1);
            session.saves += stored != last;
            last = stored;
        }
        engine.input.QueueMouseUp(at(share));
        engine.RunFrame(kFrameTime, kFrameTime);
        std::sort(frames.begin(), frames.end());
        session.worst = frames.back();
        session.median = frames[frames.size() / 2];
        const int expected = engine.Prefs().GetInt("music_volume", -1);
        if (other) other->Release();
        const auto released = Clock::now();
        session.stored = expected >= 0 && store->Flush();
        session.lastOnDisk = std::chrono::duration<double>(Clock::now() - released).count();
        session.stored = session.stored && FilePreferenceStore(path).GetInt("music_volume", -1) == expected;
        engine.scene.DestroyAll();
    }
    GameConfig::ResetToDefaults();
    fs::remove_all(dir);
    return session;
}

void SaveSession(benchmark::State& state, bool lockHeld) {
    Log::SetEchoToStderr(false);
    double medians = 0.0, saves = 0.0, onDisk = 0.0;
    long sessions = 0;
    for (auto _ : state) {
        const Session s = PlaySession(lockHeld);
        if (!s.stored) {
            state.SkipWithError("the last volume did not reach the file");
            break;
        }
        state.SetIterationTime(s.worst);
        medians += s.median;
        saves += s.saves;
        onDisk = std::max(onDisk, s.lastOnDisk);
        ++sessions;
    }
    Log::SetEchoToStderr(true);
    if (sessions == 0) return;
    state.counters["median_frame_us"] = 1e6 * medians / static_cast<double>(sessions);
    state.counters["saves"] = saves / static_cast<double>(sessions);
    // With the lock held, from its release.
    state.counters["last_save_on_disk_ms"] = 1e3 * onDisk;
    state.SetLabel("worst frame of a session");
}

void BM_SessionWorstFrame(benchmark::State& state) {
    SaveSession(state, false);
}
void BM_SessionWorstFrameWhileAnotherCopyHoldsTheLock(benchmark::State& state) {
    SaveSession(state, true);
}

BENCHMARK(BM_SessionWorstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_SessionWorstFrameWhileAnotherCopyHoldsTheLock)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);

}  // namespace
}  // namespace inlay

BENCHMARK_MAIN();
