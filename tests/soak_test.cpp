// A long run of the endless mode with the built-in player tapping once a
// second: every game ends when the spring overflows, and the player answers
// the score screen with Play. Live objects and memory must stay bounded for
// the whole run; the figures at the start and at the end are printed.
//
// CTest runs ten minutes of game time; the long soak is
//   INLAY_SOAK_MINUTES=120 build/inlay_tests --gtest_filter='Soak*'
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "PlayTestScene.h"

#if defined(__SANITIZE_ADDRESS__)
#define INLAY_SOAK_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define INLAY_SOAK_ASAN 1
#endif
#endif

namespace inlay {
namespace {

using testing::PlayTest;

constexpr float kPace = 1.0f;  // game seconds between two taps
constexpr int kDefaultMinutes = 10;
// Memory the run may add after its first minute of play.
constexpr long kRssGrowthLimitKiB = 16 * 1024;

int SoakMinutes() {
    const char* env = std::getenv("INLAY_SOAK_MINUTES");
    const int minutes = env ? std::atoi(env) : 0;
    return minutes > 0 ? minutes : kDefaultMinutes;
}

// Resident memory of this process, from /proc/self/statm.
long RssKiB() {
    std::ifstream statm("/proc/self/statm");
    long size = 0, resident = 0;
    if (!(statm >> size >> resident)) return -1;
    return resident * (::sysconf(_SC_PAGESIZE) / 1024);
}

struct SoakFigures {
    int gamesStarted = 0;
    int gamesEnded = 0;
    long tiles = 0;
    size_t liveObjects = 0;
    size_t peakObjects = 0;
    long rssKiB = 0;
};

void Print(const char* when, float minutes, const SoakFigures& f) {
    std::printf(
        "[soak] %-5s %7.1f min  games %d started, %d ended  tiles %ld  objects %zu (peak %zu)  rss %ld KiB\n",
        when, minutes, f.gamesStarted, f.gamesEnded, f.tiles, f.liveObjects, f.peakObjects, f.rssKiB);
    std::fflush(stdout);
}

class Soak : public PlayTest {
  protected:
    // Counts the trace's events instead of keeping them: the run itself must
    // not grow.
    void CountEvents() {
        Trace::Enable(true);
        Trace::SetWriter([this](const std::string& line) {
            if (line.find(" event=tile_completed") != std::string::npos) ++figures.tiles;
            if (line.find(" event=level_start level=0") != std::string::npos) {
                ++figures.gamesStarted;
                betweenGames.push_back(scene().LiveObjectCount());
            }
            if (line.find(" event=level_end level=0 result=Failed") != std::string::npos)
                ++figures.gamesEnded;
            if (line.find(" event=error") != std::string::npos && errors++ == 0) firstError = line;
        });
    }

    SoakFigures figures;
    // Objects between two games, when the old one is cleared and the new one not yet built.
    std::vector<size_t> betweenGames;
    int errors = 0;
    std::string firstError;
};

TEST_F(Soak, EndlessPlayKeepsObjectsAndMemoryBounded) {
    const int minutes = SoakMinutes();
    CountEvents();
    BuildToMenu();
    AddAutoplay(kPace, /*endless=*/true);
    const int framesPerMinute = static_cast<int>(60.0f / host.FrameTime() + 0.5f);

    auto frame = [&] {
        host.RunFrame();
        figures.peakObjects = std::max(figures.peakObjects, scene().LiveObjectCount());
    };

    // The first minute of play sets the reference figures.
    for (int i = 0; i < framesPerMinute; ++i) frame();
    ASSERT_EQ(game->GetState(), GameState::Level);
    ASSERT_EQ(figures.gamesStarted, 1);
    const size_t firstMinutePeak = figures.peakObjects;
    figures.liveObjects = scene().LiveObjectCount();
    figures.rssKiB = RssKiB();
    const SoakFigures start = figures;
    Print("start", 1.0f, start);

    for (int m = 1; m < minutes; ++m) {
        for (int i = 0; i < framesPerMinute; ++i) frame();
        // Stop at the first minute that breaks the bound, with the figures of the time.
        figures.liveObjects = scene().LiveObjectCount();
        figures.rssKiB = RssKiB();
        ASSERT_LE(figures.peakObjects, 2 * firstMinutePeak)
            << "live objects keep growing: " << figures.liveObjects << " after " << m + 1 << " minutes";
    }
    Print("end", static_cast<float>(minutes), figures);
    RecordProperty("games", std::to_string(figures.gamesEnded));
    RecordProperty("tiles", std::to_string(figures.tiles));
    RecordProperty("peak_objects", std::to_string(figures.peakObjects));
    RecordProperty("rss_kib", std::to_string(figures.rssKiB));

    EXPECT_GT(figures.tiles, 60L * minutes / 2) << "the player stopped completing tiles";
    // A game lasts a few minutes at this pace; each one that ends is followed by the next.
    if (minutes >= kDefaultMinutes) {
        EXPECT_GE(figures.gamesEnded, 1);
    }
    EXPECT_GE(figures.gamesStarted, figures.gamesEnded);
    EXPECT_LE(figures.gamesStarted, figures.gamesEnded + 1);
    // Every game after the first starts from the same scene (the first one
    // still lacks the selection glow that the tiles share for the rest of the run).
    for (size_t i = 2; i < betweenGames.size(); ++i)
        EXPECT_EQ(betweenGames[i], betweenGames[1]) << "game " << i + 1 << " starts with more objects";
    EXPECT_EQ(errors, 0) << firstError;
#ifndef INLAY_SOAK_ASAN
    // The address sanitizer keeps freed memory in quarantine, so memory is
    // only printed there.
    EXPECT_LE(figures.rssKiB - start.rssKiB, kRssGrowthLimitKiB);
#endif
}

}  // namespace
}  // namespace inlay
