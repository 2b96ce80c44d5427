// The desktop host at rest: a picture that does not change is presented once
// and then not again until something moves or the window system needs it;
// the sound device is paused while nothing sounds and runs again in the
// frame in which a sound starts. SDL's dummy video and audio drivers stand
// in for a display and a sound card (they show and play nothing).
#include <gtest/gtest.h>

#include <SDL.h>

#include <chrono>
#include <cstdlib>

#include "platform/Audio.h"
#include "platform/Log.h"
#include "platform/sdl/SdlHost.h"

namespace inlay {
namespace {

class DesktopHostTest : public ::testing::Test {
  protected:
    DesktopHostTest() {
        Log::SetEchoToStderr(false);
        ::setenv("SDL_VIDEODRIVER", "dummy", 1);
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    }
    // The drivers are the fixture's alone: programs that later tests of the
    // same run start must find the display and sound of the machine.
    ~DesktopHostTest() override {
        ::unsetenv("SDL_VIDEODRIVER");
        ::unsetenv("SDL_AUDIODRIVER");
        Log::SetEchoToStderr(true);
    }

    bool Open(bool audio) {
        SdlHostOptions options;
        options.audio = audio;
        std::string error;
        const bool open = host.Open(options, error);
        EXPECT_TRUE(open) << error;
        return open;
    }
    // A white square in the middle of the screen.
    ObjectRef AddSquare() {
        Scene& scene = host.engine().scene;
        auto texture = std::make_shared<Texture>(8, 8);
        texture->SetPixels32(std::vector<Color32>(64, Color32(255, 255, 255, 255)));
        ObjectRef ref = scene.CreateObject("Square");
        GameObject* go = scene.Get(ref);
        go->renderer.emplace();
        go->renderer->sprite = Sprite::Create(texture, Rect{0, 0, 8, 8}, {0.5f, 0.5f}, 8.0f);
        return ref;
    }
    // Runs frames (for up to 2 s) until the sound device has stopped.
    void RunUntilTheDeviceRests() {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
        while (host.IsAudioDevicePlaying() && std::chrono::steady_clock::now() < deadline)
            host.Run(2, nullptr);
    }
    // Runs frames and says how many of them were presented.
    long PresentedIn(int frames) {
        const long before = host.PresentCount();
        host.Run(frames, nullptr);
        return host.PresentCount() - before;
    }

    SdlHost host;
    LogCapture log;
};

TEST_F(DesktopHostTest, AStillScenePresentsOnceAndThenOnlyWhenSomethingChanges) {
    ASSERT_TRUE(Open(false));
    const ObjectRef square = AddSquare();
    EXPECT_EQ(PresentedIn(5), 1);
    EXPECT_EQ(host.engine().time.frameCount, 5);  // the game's frames all ran

    host.engine().scene.Get(square)->SetPosition({0.5f, 0.0f, 0.0f});
    EXPECT_EQ(PresentedIn(3), 1);

    host.engine().scene.Get(square)->renderer->color = Color(1.0f, 0.0f, 0.0f, 1.0f);
    EXPECT_EQ(PresentedIn(3), 1);

    auto texture = host.engine().scene.Get(square)->renderer->sprite->texture;
    texture->SetPixel(0, 0, Color32(0, 0, 0, 255));
    texture->Upload();
    EXPECT_EQ(PresentedIn(3), 1);

    SDL_Event exposed{};
    exposed.type = SDL_WINDOWEVENT;
    exposed.window.event = SDL_WINDOWEVENT_EXPOSED;
    exposed.window.windowID = SDL_GetWindowID(SDL_GetWindowFromID(1));
    SDL_PushEvent(&exposed);
    EXPECT_EQ(PresentedIn(3), 1);

    const int width = host.engine().screen.width;
    SDL_SetWindowSize(SDL_GetWindowFromID(1), 300, 500);
    EXPECT_EQ(PresentedIn(3), 1);
    EXPECT_NE(host.engine().screen.width, width);

    EXPECT_EQ(PresentedIn(5), 0);
}

TEST_F(DesktopHostTest, TheSoundDeviceRestsInSilenceAndRunsInTheFrameASoundStarts) {
    ASSERT_TRUE(Open(true));
    ASSERT_TRUE(host.HasAudio());
    AudioSource* effects = host.engine().audio.CreateSource("effects");
    auto clip = std::make_shared<AudioClip>();
    clip->pcm.assign(441, 8000);  // 10 ms
    host.Run(3, nullptr);
    EXPECT_FALSE(host.IsAudioDevicePlaying());

    effects->PlayOneShot(clip);
    host.Run(1, nullptr);
    EXPECT_TRUE(host.IsAudioDevicePlaying());

    // Once the sound has been played out the device rests again.
    RunUntilTheDeviceRests();
    EXPECT_FALSE(host.IsAudioDevicePlaying());

    // Paused by the host (the window in the background), nothing sounds either.
    effects->PlayOneShot(clip);
    host.engine().audio.SetHostPaused(true);
    RunUntilTheDeviceRests();
    EXPECT_FALSE(host.IsAudioDevicePlaying());
    host.engine().audio.SetHostPaused(false);
    host.Run(1, nullptr);
    EXPECT_TRUE(host.IsAudioDevicePlaying());
}

}  // namespace
}  // namespace inlay
