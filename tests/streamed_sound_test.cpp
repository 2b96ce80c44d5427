// Music read from its file while it plays sounds exactly as the same file
// held in memory: across the pieces it is read in, around its loop, and
// silent past the end of a file that was cut short; a file it cannot stream
// (not a 16-bit PCM WAV, or a FIFO) is refused at once.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/Audio.h"
#include "platform/ImageIO.h"
#include "platform/PcmStream.h"

namespace inlay {
namespace {

namespace fs = std::filesystem;

void Put32(std::string& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out += static_cast<char>((v >> (8 * i)) & 0xff);
}
void Put16(std::string& out, uint16_t v) {
    out += static_cast<char>(v & 0xff);
    out += static_cast<char>(v >> 8);
}

// A 16-bit stereo WAV with a list chunk before its data; every sample differs.
std::string Wav(int frames) {
    std::string data;
    for (int i = 0; i < frames; ++i) {
        Put16(data, static_cast<uint16_t>(static_cast<int16_t>((i * 37) % 30000 - 15000)));
        Put16(data, static_cast<uint16_t>(static_cast<int16_t>(15000 - (i * 53) % 30000)));
    }
    std::string wav = "RIFF";
    Put32(wav, static_cast<uint32_t>(4 + 24 + 14 + 8 + data.size()));
    wav += "WAVEfmt ";
    Put32(wav, 16);
    Put16(wav, 1);
    Put16(wav, 2);
    Put32(wav, 44100);
    Put32(wav, 44100 * 4);
    Put16(wav, 4);
    Put16(wav, 16);
    wav += "LIST";
    Put32(wav, 5);
    wav += std::string("abcde") + '\0';  // odd size, padded
    wav += "data";
    Put32(wav, static_cast<uint32_t>(data.size()));
    return wav + data;
}

std::vector<float> Mixed(const AudioClipPtr& clip, int frames) {
    AudioMixer mixer;
    AudioSource* music = mixer.CreateSource("music");
    music->clip = clip;
    music->loop = true;
    music->Play();
    std::vector<float> out(2 * static_cast<size_t>(frames));
    for (int done = 0; done < frames; done += 1000)
        mixer.Mix(&out[2 * static_cast<size_t>(done)], 1000, 44100);
    return out;
}

AudioClipPtr Streamed(const std::string& path) {
    std::string error;
    auto clip = std::make_shared<AudioClip>();
    clip->stream = PcmStream::Open(path, error);
    EXPECT_TRUE(clip->stream) << error;
    clip->channels = clip->stream ? clip->stream->Channels() : 2;
    return clip;
}

class StreamedSoundTest : public ::testing::Test {
  protected:
    StreamedSoundTest() {
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    ~StreamedSoundTest() override { fs::remove_all(dir); }
    void Write(const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }
    const fs::path dir =
        fs::temp_directory_path() / ("inlay_stream_" + std::to_string(::getpid()) + "_" +
                                     ::testing::UnitTest::GetInstance()->current_test_info()->name());
    const std::string path = (dir / "music.wav").string();
};

TEST_F(StreamedSoundTest, AStreamedLoopSoundsAsTheSameFileHeldInMemory) {
    Write(Wav(20000));  // over two pieces read at a time
    std::string error;
    AudioClipPtr held = LoadWav(path, error);
    ASSERT_TRUE(held) << error;
    AudioClipPtr streamed = Streamed(path);
    ASSERT_TRUE(streamed->stream);
    EXPECT_EQ(streamed->Frames(), 20000);
    EXPECT_EQ(Mixed(streamed, 50000), Mixed(held, 50000));  // twice around the loop
}

TEST_F(StreamedSoundTest, FilesThatAreNotSixteenBitPcmAreRefusedAndACutFileEndsInSilence) {
    Write("RIFF....WAVE");
    std::string error;
    EXPECT_FALSE(PcmStream::Open(path, error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(PcmStream::Open(path + ".missing", error));

    const std::string whole = Wav(1000);
    Write(whole.substr(0, whole.size() - 400 * 4));  // its last 400 frames lost
    AudioClipPtr cut = Streamed(path);
    ASSERT_TRUE(cut->stream);
    EXPECT_EQ(cut->Frames(), 600);
    float l = 1, r = 1;
    cut->ReadFrame(599, l, r);
    EXPECT_NE(l, 0.0f);
    EXPECT_EQ(cut->stream->Frame(600), nullptr);
}

TEST_F(StreamedSoundTest, AFifoIsRefusedAsNotARegularFileInsteadOfWaitedOn) {
    ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0);
    std::string error;
    EXPECT_FALSE(PcmStream::Open(path, error));  // opening it to read would wait for a writer
    EXPECT_NE(error.find("not a regular file"), std::string::npos) << error;
}

}  // namespace
}  // namespace inlay
