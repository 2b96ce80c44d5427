// The program's --audio-out: the mix of a run written to a WAV file. A
// headless run writes the same file every time, at the frame clock; a busy
// endless game and a slow level stay within the loudness a player trusts.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>

#include "ShellRun.h"
#include "artgen/audio.h"
#include "platform/Audio.h"
#include "platform/ImageIO.h"

namespace inlay {
namespace {

namespace fs = std::filesystem;

class AudioOutTest : public ::testing::Test {
  protected:
    AudioOutTest() {
        std::string pattern = (fs::temp_directory_path() / "inlay-audio-XXXXXX").string();
        if (::mkdtemp(pattern.data())) dir_ = pattern;
    }
    ~AudioOutTest() override {
        std::error_code ec;
        if (!dir_.empty()) fs::remove_all(dir_, ec);
    }

    std::string Path(const std::string& name) const { return (dir_ / name).string(); }

    // Runs the program headless with `args`; its exit code, and what it said on stderr in `said`.
    int Run(const std::string& args, std::string* said = nullptr) {
        int code = -1;
        const std::string err = Path("stderr.txt");
        testing::Shell(std::string(INLAY_BINARY) + " --headless --prefs " + Path("prefs") + " " + args +
                           " >/dev/null 2>" + err,
                       &code);
        if (said) {
            std::vector<unsigned char> bytes;
            ReadFileBytes(err, bytes);
            said->assign(bytes.begin(), bytes.end());
        }
        return code;
    }

    // The file as the generator's loudness meter takes it.
    artgen::Clip Read(const std::string& name) {
        std::string error;
        AudioClipPtr clip = LoadWav(Path(name), error);
        artgen::Clip out;
        EXPECT_TRUE(clip) << error;
        if (!clip) return out;
        out.sampleRate = clip->sampleRate;
        out.channels = clip->channels;
        for (int16_t v : clip->pcm) out.samples.push_back(static_cast<float>(v) / 32768.0f);
        return out;
    }

    fs::path dir_;
};

double ShareAtCeiling(const artgen::Clip& clip) {
    const auto loud = std::count_if(clip.samples.begin(), clip.samples.end(),
                                    [](float v) { return std::fabs(v) >= 0.96f; });
    return static_cast<double>(loud) / static_cast<double>(std::max<size_t>(clip.samples.size(), 1));
}

TEST_F(AudioOutTest, AHeadlessRunWritesTheSameSoundEveryTime) {
    const std::string run = "--start endless --autoplay=0.25 --frames 600 --audio-out ";
    ASSERT_EQ(Run(run + Path("a.wav")), 0);
    ASSERT_EQ(Run(run + Path("b.wav")), 0);
    std::vector<unsigned char> a, b;
    ASSERT_TRUE(ReadFileBytes(Path("a.wav"), a));
    ASSERT_TRUE(ReadFileBytes(Path("b.wav"), b));
    EXPECT_TRUE(a == b) << "two runs, two sounds";
    const artgen::Clip clip = Read("a.wav");
    EXPECT_EQ(clip.sampleRate, 44100);
    EXPECT_EQ(clip.channels, 2);
    EXPECT_EQ(clip.Frames(), 10u * 44100u) << "600 frames at 60 a second";
    EXPECT_GT(artgen::Loudness(clip), -40.0) << "the game is heard";
}

// Two matches a second in the endless game, and a level played slowly with
// its warning ticking: the music stays audible and nothing reaches the ceiling.
TEST_F(AudioOutTest, ABusyGameAndASlowLevelStayBelowTheCeiling) {
    ASSERT_EQ(Run("--start endless --autoplay=0.25 --frames 3600 --audio-out " + Path("endless.wav")), 0);
    const artgen::Clip endless = Read("endless.wav");
    EXPECT_EQ(endless.Frames(), 60u * 44100u);
    EXPECT_LE(artgen::Loudness(endless), -14.0);
    EXPECT_LE(ShareAtCeiling(endless), 0.0001);

    ASSERT_EQ(Run("--start level:22 --autoplay=5 --frames 1300 --audio-out " + Path("level.wav")), 0);
    const artgen::Clip level = Read("level.wav");
    EXPECT_GT(artgen::Loudness(level), -40.0);
    EXPECT_EQ(ShareAtCeiling(level), 0.0);
}

TEST_F(AudioOutTest, AFileThatCannotBeMadeFailsTheRunWithItsReason) {
    std::string said;
    EXPECT_EQ(Run("--frames 5 --audio-out " + Path("missing/out.wav"), &said), 1);
    EXPECT_NE(said.find("inlay: the sound file " + Path("missing/out.wav") +
                        " cannot be written: No such file or directory"),
              std::string::npos)
        << said;
}

}  // namespace
}  // namespace inlay
