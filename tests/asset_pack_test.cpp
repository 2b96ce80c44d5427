// Loading the generated art pack: every picture present, and a missing or
// damaged file named in one error line with a visible placeholder instead.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "TestScene.h"
#include "content/Assets.h"
#include "content/GameScene.h"
#include "content/PackManifest.h"

namespace inlay {
namespace {

namespace fs = std::filesystem;

class AssetPackTest : public testing::SceneTest {
protected:
    AssetPackTest() {
        dir = fs::temp_directory_path() / ("inlay_pack_" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    ~AssetPackTest() override { fs::remove_all(dir); }

    // A copy of the real pack in which `file` is replaced by `bytes` (or removed).
    void CopyPackWith(const std::string& file, const std::string* bytes) {
        for (const auto& entry : fs::directory_iterator(content::DefaultAssetDir())) {
            fs::copy_file(entry.path(), dir / entry.path().filename(), fs::copy_options::overwrite_existing);
        }
        fs::remove(dir / file);
        if (bytes) std::ofstream(dir / file, std::ios::binary) << *bytes;
    }
    static bool IsPlaceholder(const SpritePtr& s) {
        // The placeholder is a magenta and black checker.
        return s && s->texture && s->texture->GetPixel(0, 0) == Color32(255, 0, 255, 255);
    }

    fs::path dir;
};

TEST_F(AssetPackTest, TheGeneratedPackLoadsWithoutErrorOrPlaceholder) {
    content::Assets a = content::LoadAssets(content::DefaultAssetDir());
    EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
    ASSERT_EQ(a.gemBases.size(), 30u);
    ASSERT_EQ(a.borders.size(), 64u);
    ASSERT_EQ(a.buttons.size(), 22u);
    ASSERT_EQ(a.glyphsRu.size(), 65u);
    for (const auto* list : {&a.gemBases, &a.gemDecors, &a.gemHoles, &a.borders, &a.buttons, &a.glyphs, &a.glyphsRu}) {
        for (const SpritePtr& s : *list) EXPECT_FALSE(IsPlaceholder(s));
    }
    EXPECT_GT(a.musicMenu->Length(), 30.0f);
}

TEST_F(AssetPackTest, AMissingOrDamagedFileIsNamedAndShownAsAPlaceholder) {
    const std::string garbage = "this is not a picture";
    for (const std::string* bytes : {static_cast<const std::string*>(nullptr), &garbage}) {
        log.Clear();
        CopyPackWith("gem_base_07.png", bytes);
        content::Assets a = content::LoadAssets(dir.string());
        ASSERT_EQ(log.Errors().size(), 1u);
        EXPECT_NE(log.Errors().front().find((dir / "gem_base_07.png").string()), std::string::npos)
            << log.Errors().front();
        EXPECT_TRUE(IsPlaceholder(a.gemBases[7]));
        EXPECT_EQ(a.gemBases[7]->WorldSize().x, a.gemBases[6]->WorldSize().x);  // same size as the real one
        EXPECT_FALSE(IsPlaceholder(a.gemBases[6]));
    }
}

TEST_F(AssetPackTest, TheGameStillReachesTheMenuWithADamagedSound) {
    const std::string garbage = "RIFF....WAVE";
    CopyPackWith("snd_button_click.wav", &garbage);
    content::BuildGameScene({dir.string()});
    host.RunFrames(11);
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_NE(log.Errors().front().find("snd_button_click.wav"), std::string::npos);
}

TEST(PackManifest, RejectsFileNamesThatLeaveThePackFolder) {
    content::PackManifest m;
    std::string error;
    EXPECT_TRUE(content::ParseManifest("inlay-pack 1\nsprite a a.png 4 4 100 0.5 0.5\n", m, error)) << error;
    for (const char* line : {"sprite a ../a.png 4 4 100 0.5 0.5", "sprite a /etc/x 4 4 100 0.5 0.5",
                             "sprite a .hidden 4 4 100 0.5 0.5", "sprite a a.png 0 4 100 0.5 0.5",
                             "clip c c.wav 44100 3 10 0", "thing a a.png"}) {
        EXPECT_FALSE(content::ParseManifest(std::string("inlay-pack 1\n") + line + "\n", m, error)) << line;
    }
    EXPECT_FALSE(content::ParseManifest("inlay-pack 2\n", m, error));
}

}  // namespace
}  // namespace inlay
