// Pictures of the art pack in memory only while needed: decoded when first
// asked for, let go once a renderer holds them, read again from the file
// when asked once more; a file found damaged only then is named and shown as
// the placeholder.
#include <gtest/gtest.h>

#include <SDL.h>

#include <filesystem>
#include <fstream>

#include "TestScene.h"
#include "content/Assets.h"
#include "content/GameScene.h"
#include "platform/DrawList.h"
#include "platform/sdl/SdlRenderer.h"

namespace inlay {
namespace {

namespace fs = std::filesystem;

class PackPicturesTest : public testing::SceneTest {};

TEST_F(PackPicturesTest, APictureIsDecodedWhenFirstAskedForAndAgainAfterItWasLetGo) {
    content::Assets a = content::LoadAssets(content::DefaultAssetDir());
    const TexturePtr back = a.backgrounds[0]->texture;
    EXPECT_FALSE(back->PixelsInMemory());
    const std::vector<Color32> first = back->GetPixels32();
    EXPECT_TRUE(back->PixelsInMemory());
    EXPECT_TRUE(back->ReleasePixels());
    EXPECT_FALSE(back->PixelsInMemory());
    EXPECT_EQ(back->GetPixels32(), first);
    EXPECT_TRUE(log.Errors().empty());

    // Pixels made by the game have nowhere to come back from: they stay.
    Texture made(4, 4);
    EXPECT_FALSE(made.ReleasePixels());
    EXPECT_TRUE(made.PixelsInMemory());
    // Nor do pack pixels the game has changed.
    back->SetPixel(0, 0, Color32(1, 2, 3, 255));
    EXPECT_FALSE(back->ReleasePixels());
    EXPECT_EQ(back->GetPixel(0, 0), Color32(1, 2, 3, 255));
}

TEST_F(PackPicturesTest, TheRendererLetsGoOfPackPixelsOnceItHoldsThem) {
    content::Assets a = content::LoadAssets(content::DefaultAssetDir());
    auto made = std::make_shared<Texture>(8, 8);
    made->SetPixels32(std::vector<Color32>(64, Color32(255, 255, 255, 255)));
    Scene& s = scene();
    for (const SpritePtr& sprite :
         {a.titleOverlay, Sprite::Create(made, Rect{0, 0, 8, 8}, {0.5f, 0.5f}, 8.0f)}) {
        GameObject* go = s.Get(s.CreateObject("Picture"));
        go->renderer.emplace();
        go->renderer->sprite = sprite;
    }
    const std::string png =
        (fs::temp_directory_path() / ("inlay_pictures_" + std::to_string(::getpid()) + ".png")).string();
    std::string error;
    ASSERT_TRUE(RenderDrawListToPng(BuildDrawList(s), engine().camera, 54, 96, png, error)) << error;
    fs::remove(png);
    EXPECT_FALSE(a.titleOverlay->texture->PixelsInMemory());
    EXPECT_TRUE(made->PixelsInMemory());
}

// A 256-pixel picture drawn 50 pixels wide is held at a quarter; drawn
// larger it is made again at its full size, and stays so.
TEST_F(PackPicturesTest, TheRendererHoldsAPictureNoLargerThanItIsDrawn) {
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 540, 960, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* software = SDL_CreateSoftwareRenderer(target);
    ASSERT_TRUE(software);
    {
        SdlRenderer renderer(software);
        content::Assets a = content::LoadAssets(content::DefaultAssetDir());
        const SpritePtr button = a.buttons[0];  // 256 x 256 at 128 pixels per unit
        ASSERT_EQ(button->texture->Width(), 256);
        Scene& s = scene();
        GameObject* go = s.Get(s.CreateObject("Button"));
        go->renderer.emplace();
        go->renderer->sprite = button;
        const float unitPixels = 960.0f / (2.0f * engine().camera.orthographicSize);
        auto drawAt = [&](float pixels) {
            const float scale = pixels / (2.0f * unitPixels);  // the picture is 2 units wide
            go->SetLocalScale({scale, scale, 1.0f});
            renderer.Draw(BuildDrawList(s), engine().camera, 540, 960);
            return renderer.HeldWidth(*button->texture);
        };
        EXPECT_EQ(drawAt(50.0f), 64);
        EXPECT_EQ(drawAt(200.0f), 256);
        EXPECT_EQ(drawAt(50.0f), 256);
        EXPECT_FALSE(button->texture->PixelsInMemory());
    }
    SDL_DestroyRenderer(software);
    SDL_FreeSurface(target);
}

// A plain picture (one colour throughout, as a curtain or a mask often is) is
// held as one pixel and still drawn in its colour, straight or turned; once
// its pixels differ it is held whole.
TEST_F(PackPicturesTest, APlainPictureIsHeldAsOnePixel) {
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 540, 960, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* software = SDL_CreateSoftwareRenderer(target);
    ASSERT_TRUE(software);
    {
        SdlRenderer renderer(software);
        const Color32 colour(40, 90, 200, 255);
        auto plain = std::make_shared<Texture>(200, 100);
        plain->SetPixels32(std::vector<Color32>(200 * 100, colour));
        Scene& s = scene();
        GameObject* go = s.Get(s.CreateObject("Mask"));
        go->renderer.emplace();
        go->renderer->sprite = Sprite::Create(plain, Rect{0, 0, 200, 100}, {0.5f, 0.5f}, 50.0f);
        auto centre = [&] {
            renderer.Draw(BuildDrawList(s), engine().camera, 540, 960);
            SDL_RenderFlush(software);
            const auto* px = static_cast<const Color32*>(target->pixels);
            return px[480 * (target->pitch / 4) + 270];
        };
        EXPECT_EQ(centre(), colour);
        EXPECT_EQ(renderer.HeldWidth(*plain), 1);
        go->SetRotation(30.0f);
        EXPECT_EQ(centre(), colour);
        EXPECT_EQ(renderer.HeldWidth(*plain), 1);

        plain->SetPixel(0, 0, Color32(0, 0, 0, 255));
        plain->Upload();
        EXPECT_EQ(centre(), colour);
        EXPECT_EQ(renderer.HeldWidth(*plain), 200);
    }
    SDL_DestroyRenderer(software);
    SDL_FreeSurface(target);
}

TEST_F(PackPicturesTest, AFileDamagedAfterLoadingIsNamedWhenReadAndShownAsThePlaceholder) {
    const fs::path dir = fs::temp_directory_path() / ("inlay_pictures_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    for (const auto& entry : fs::directory_iterator(content::DefaultAssetDir())) {
        fs::copy_file(entry.path(), dir / entry.path().filename());
    }
    content::Assets a = content::LoadAssets(dir.string());
    ASSERT_TRUE(log.Errors().empty());
    {
        // The header still says the right size; what follows is lost.
        std::ifstream in(dir / "gem_base_07.png", std::ios::binary);
        std::string head(33, '\0');
        in.read(head.data(), 33);
        in.close();
        std::ofstream(dir / "gem_base_07.png", std::ios::binary | std::ios::trunc) << head;
    }
    EXPECT_EQ(a.gemBases[7]->texture->GetPixel(0, 0),
              Color32(255, 0, 255, 255));  // the placeholder's checker
    a.gemBases[7]->texture->GetPixel(1, 1);
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_NE(log.Errors().front().find((dir / "gem_base_07.png").string()), std::string::npos)
        << log.Errors().front();
    EXPECT_NE(a.gemBases[6]->texture->GetPixel(64, 64), Color32(255, 0, 255, 255));
    fs::remove_all(dir);
}

}  // namespace
}  // namespace inlay
