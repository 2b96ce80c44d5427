// Screens rendered off screen, as a player would see them.
#include <gtest/gtest.h>

#include <set>

#include "TestScene.h"
#include "content/GameScene.h"
#include "game/GameBeh.h"
#include "platform/DrawList.h"
#include "platform/ImageIO.h"
#include "platform/sdl/SdlRenderer.h"

namespace inlay {
namespace {

class ScreenshotTest : public testing::SceneTest {
protected:
    // Renders the current frame, writes it next to the test binary and reads it back.
    TexturePtr Shoot(const std::string& name) {
        std::string path = name + ".png";
        std::string error;
        DrawList list = BuildDrawList(scene());
        EXPECT_TRUE(RenderDrawListToPng(list, engine().camera, engine().screen.width, engine().screen.height, path,
                                        error))
            << error;
        TexturePtr tex = LoadPng(path, error);
        EXPECT_NE(tex, nullptr) << error;
        return tex;
    }
    static size_t DistinctColours(const Texture& tex) {
        std::set<uint32_t> colours;
        for (const Color32& c : tex.Pixels()) colours.insert((c.r << 16) | (c.g << 8) | c.b);
        return colours.size();
    }
};

TEST_F(ScreenshotTest, MenuIsNotBlank) {
    auto refs = content::BuildGameScene({content::DefaultAssetDir()});
    host.RunFrames(80);  // start-up and the fade
    ASSERT_EQ(scene().Get<GameBeh>(refs.game)->GetState(), GameState::Menu);
    TexturePtr shot = Shoot("menu");
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->Width(), 540);
    EXPECT_GT(DistinctColours(*shot), 50u);
}

}  // namespace
}  // namespace inlay
