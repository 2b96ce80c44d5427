// Loading the generated art pack: every picture present, and a missing or
// damaged file named in one error line with a visible placeholder instead.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <thread>

#include "TestScene.h"
#include "content/Assets.h"
#include "content/GameScene.h"
#include "content/PackManifest.h"
#include "pack/PackNames.h"
#include "platform/Audio.h"
#include "platform/ImageIO.h"
#include "platform/Log.h"
#include "ui/PlateBeh.h"

namespace inlay {
namespace {

namespace fs = std::filesystem;

// Gives each test an empty scratch directory named after the process id, so test processes running
// side by side do not share files. Tests within one process reuse the same path, which is why the
// constructor wipes it before creating it.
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
        // The walk is not recursive, so the pack has to be a flat directory. Overwriting is
        // allowed because a test may call this more than once on the same directory, and each call
        // puts back the files that the last one changed.
        for (const auto& entry : fs::directory_iterator(content::DefaultAssetDir())) {
            fs::copy_file(entry.path(), dir / entry.path().filename(), fs::copy_options::overwrite_existing);
        }
        fs::remove(dir / file);
        // The unnamed stream closes at the end of this statement, so the bytes are on disk before
        // a caller loads the pack.
        if (bytes) std::ofstream(dir / file, std::ios::binary) << *bytes;
    }
    // Looks at the texel at (0, 0) alone. A null sprite or texture also gives false, so false by
    // itself does not prove that a picture is there.
    static bool IsPlaceholder(const SpritePtr& s) {
        // The placeholder is a magenta and black checker.
        return s && s->texture && s->texture->GetPixel(0, 0) == Color32(255, 0, 255, 255);
    }

    fs::path dir;
};

TEST_F(AssetPackTest, TheGeneratedPackLoadsWithoutErrorOrPlaceholder) {
    content::Assets a = content::LoadAssets(content::DefaultAssetDir());
    // The streamed message is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
    ASSERT_EQ(a.gemBases.size(), 30u);
    ASSERT_EQ(a.borders.size(), 64u);
    ASSERT_EQ(a.buttons.size(), 28u);
    ASSERT_EQ(a.plate.size(), 3u);
    ASSERT_EQ(a.glyphs.size(), packnames::kGlyphCodes.size());
    ASSERT_EQ(a.glyphOutlines.size(), packnames::kGlyphCodes.size());
    for (const auto* list :
         {&a.gemBases, &a.gemDecors, &a.gemHoles, &a.borders, &a.buttons, &a.glyphs, &a.glyphOutlines}) {
        for (const SpritePtr& s : *list) EXPECT_FALSE(IsPlaceholder(s));
    }
    EXPECT_GT(a.musicMenu->Length(), 30.0f);
}

// The pack's plate, stretched by the game, shows its solid body exactly between the edges it is
// given and as wide as the game counts on, at a short and a tall height.
TEST_F(AssetPackTest, ThePlatesBodyFillsExactlyTheEdgesItIsGiven) {
    const content::Assets a = content::LoadAssets(content::DefaultAssetDir());
    ASSERT_EQ(a.plate.size(), 3u);
    // The two plates are 2.2 and 8.6 units tall, and the trace adds that height to a failure's
    // message.
    for (auto [top, bottom] : {std::pair{1.0f, -1.2f}, std::pair{4.6f, -4.0f}}) {
        SCOPED_TRACE(top - bottom);
        auto* plate = scene().Get(scene().CreateObject("Plate"))->AddComponent<PlateBeh>();
        plate->top = a.plate[0];
        plate->middle = a.plate[1];
        plate->bottom = a.plate[2];
        plate->Create(top, bottom, "InterLevel", 0);
        // The world box of the slices' solid texels.
        Vec2 lo{1e9f, 1e9f}, hi{-1e9f, -1e9f};
        for (ObjectRef ref : plate->gameObject()->Children()) {
            const GameObject* go = scene().Get(ref);
            const Sprite& sprite = *go->renderer->sprite;
            const Texture& tex = *sprite.texture;
            for (int y = 0; y < tex.Height(); ++y)
                for (int x = 0; x < tex.Width(); ++x) {
                    // Soft edge texels are left out, so the box measures the nearly opaque body
                    // and not what fades out around it.
                    if (tex.GetPixel(x, y).a < 250) continue;
                    const Vec2 size = sprite.WorldSize();
                    // Takes the texel's centre, measured from the middle of the sprite. In a
                    // picture 128 wide at 100 per unit, column 0 lies at 0.005 - 0.64 = -0.635.
                    const Vec3 local{(x + 0.5f) / sprite.pixelsPerUnit - size.x / 2,
                                     (y + 0.5f) / sprite.pixelsPerUnit - size.y / 2, 0.0f};
                    // Going through the object's transform counts the position and scale that the
                    // slice was given, which the texture alone cannot show.
                    const Vec3 p = go->TransformPoint(local);
                    // The box starts inside out at 1e9 and -1e9, so the first solid texel sets
                    // both corners. With no solid texel it stays that way and the four checks
                    // below fail.
                    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
                    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
                }
        }
        // Texel centres lie half a texel (0.005 at scale 1) inside the true edge, so this leaves
        // about one texel for real error.
        const float texel = 0.015f;  // a texel and a half at 100 per unit
        EXPECT_NEAR(hi.y, top, texel);
        EXPECT_NEAR(lo.y, bottom, texel);
        EXPECT_NEAR(hi.x, PlateBeh::width / 2, texel);
        EXPECT_NEAR(lo.x, -PlateBeh::width / 2, texel);
        scene().Destroy(plate->ref());
    }
}

TEST_F(AssetPackTest, AMissingOrDamagedFileIsNamedAndShownAsAPlaceholder) {
    const std::string garbage = "this is not a picture";
    // The first round removes the file and the second fills it with garbage. The cast gives both
    // list elements one type, which the loop's braced list needs.
    for (const std::string* bytes : {static_cast<const std::string*>(nullptr), &garbage}) {
        // The log still holds the previous round's error, and the count below must be of this
        // round alone.
        log.Clear();
        CopyPackWith("gem_base_07.png", bytes);
        content::Assets a = content::LoadAssets(dir.string());
        ASSERT_EQ(log.Errors().size(), 1u);
        EXPECT_NE(log.Errors().front().find((dir / "gem_base_07.png").string()), std::string::npos)
            << log.Errors().front();
        // The lists count from zero, so gem_base_07 is element 7, and its neighbour 6 shows that
        // the damage does not spread.
        EXPECT_TRUE(IsPlaceholder(a.gemBases[7]));
        EXPECT_EQ(a.gemBases[7]->WorldSize().x, a.gemBases[6]->WorldSize().x);  // same size as the real one
        EXPECT_FALSE(IsPlaceholder(a.gemBases[6]));
    }
}

TEST_F(AssetPackTest, TheGameStillReachesTheMenuWithADamagedSound) {
    // The two tags stand where a WAV file has them, but nothing follows, so the file looks right
    // at its start and still holds no sound.
    const std::string garbage = "RIFF....WAVE";
    CopyPackWith("snd_button_click.wav", &garbage);
    content::BuildGameScene({dir.string()});
    host.RunFrames(11);
    // Covers both building the scene and running the frames: the damaged sound is reported once
    // and nothing else goes wrong on the way.
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_NE(log.Errors().front().find("snd_button_click.wav"), std::string::npos);
}

// The window's start reads the pack on a helper thread: the same pictures and
// sounds, the same log lines in the same order (a picture's, then a
// sound's), and the first frame's pictures already decoded.
TEST_F(AssetPackTest, APackReadAheadIsThePackLoadedAtItsTake) {
    const std::string garbage = "RIFF....WAVE";
    CopyPackWith("snd_button_click.wav", &garbage);
    fs::remove(dir / "gem_base_07.png");
    content::Assets plain = content::LoadAssets(dir.string());
    // Copied because the log is cleared before the second load, whose lines are compared with
    // these.
    const std::vector<std::string> plainLog = log.All();
    // Counts lines of all levels, not just errors, so an extra informational line would fail here
    // too.
    ASSERT_EQ(plainLog.size(), 2u);
    EXPECT_NE(plainLog[0].find("gem_base_07.png"), std::string::npos);
    EXPECT_NE(plainLog[1].find("snd_button_click.wav"), std::string::npos);
    log.Clear();

    content::AssetsReadAhead ahead(dir.string());
    const std::shared_ptr<content::Assets> read = ahead.Take();
    // Compared after Take(), in full text and order, so reading on another thread must not be
    // visible in the log.
    EXPECT_EQ(log.All(), plainLog);
    ASSERT_TRUE(read);
    EXPECT_TRUE(IsPlaceholder(read->gemBases[7]));
    EXPECT_EQ(read->buttons.size(), plain.buttons.size());
    EXPECT_EQ(read->musicMenu->Length(), plain.musicMenu->Length());
    for (const SpritePtr& firstFrame : {read->fade, read->meterBar, read->meterMask})
        EXPECT_TRUE(firstFrame->texture->PixelsInMemory()) << firstFrame->name;
    // The counterpart of the loop above: this picture is still undecoded after Take(), so reading
    // ahead does not mean decoding the whole pack.
    EXPECT_FALSE(read->titleOverlay->texture->PixelsInMemory());
}

// What a helper thread logs under a hold waits for the thread that sends it
// on; the rest of the log is not held.
TEST(LogHold, AHelperThreadsMessagesWaitUntilTheyAreSent) {
    Log::SetEchoToStderr(false);
    LogCapture log;
    // Declared outside the thread because the messages must outlive both the helper and its
    // LogHold, which ends with the lambda.
    HeldLog held;
    std::thread helper([&held] {
        LogHold hold(held);
        Log::Error("first");
        Log::Info("second");
    });
    // Joining first means both messages were logged before the check below. Their absence then
    // comes from the hold and not from a slow thread.
    helper.join();
    Log::Info("not held");
    EXPECT_EQ(log.All(), std::vector<std::string>{"not held"});
    held.Send();
    // The order is that of arrival: the held pair comes after "not held" although it was logged
    // earlier, and keeps its own order and levels.
    EXPECT_EQ(log.All(), (std::vector<std::string>{"not held", "first", "second"}));
    EXPECT_EQ(log.Errors(), std::vector<std::string>{"first"});
    // The echo is a static setting, not part of this test's objects, so it is switched back on for
    // the tests that follow.
    Log::SetEchoToStderr(true);
}

TEST(PackManifest, ABadLineCostsOnlyItsOwnEntry) {
    // One manifest object serves all the parses below, so ParseManifest has to clear old entries
    // and errors. This first parse stores "a", and the loop later expects "a" to be gone.
    content::PackManifest m;
    std::string error;
    EXPECT_TRUE(content::ParseManifest("inlay-pack 1\nsprite a a.png 4 4 100 0.5 0.5\n", m, error)) << error;
    EXPECT_TRUE(m.errors.empty());
    // Placed after the bad line, so finding these entries proves that parsing went on past it.
    const std::string good = "sprite good good.png 4 4 100 0.5 0.5\nclip tune tune.wav 44100 1 10 0\n";
    // The cases cover file names that leave the directory or are hidden, sides of zero or above
    // 2048, a zero scale, a value that is not a number, a field too few or too many, a number too
    // big for 32 bits, a bad clip value and an unknown kind.
    for (const char* line :
         {"sprite a ../a.png 4 4 100 0.5 0.5", "sprite a /etc/x 4 4 100 0.5 0.5",
          "sprite a .hidden 4 4 100 0.5 0.5", "sprite a a.png 0 4 100 0.5 0.5",
          "sprite a a.png 8192 8192 100 0.5 0.5", "sprite a a.png 2049 16 100 0.5 0.5",
          "sprite a a.png 4 4 0 0.5 0.5", "sprite a a.png 4 4 100 nan 0.5", "sprite a a.png 4 4 100 0.5",
          "sprite a a.png 4 4 100 0.5 0.5 extra", "sprite a a.png 99999999999 4 100 0.5 0.5",
          "clip c c.wav 44100 3 10 0", "thing a a.png"}) {
        SCOPED_TRACE(line);
        const std::string text = std::string("inlay-pack 1\n") + line + "\n" + good;
        // A bad entry still gives true and goes into m.errors. False is kept for text whose first
        // line is not the expected header, as checked further down.
        ASSERT_TRUE(content::ParseManifest(text, m, error)) << error;
        ASSERT_EQ(m.errors.size(), 1u);
        EXPECT_EQ(m.errors[0].rfind("line 2: ", 0), 0u) << m.errors[0];
        EXPECT_EQ(m.sprites.count("a"), 0u);
        EXPECT_EQ(m.sprites.count("good"), 1u);
        EXPECT_EQ(m.clips.count("tune"), 1u);
    }
    // The largest side the game may be asked to draw.
    EXPECT_TRUE(content::ParseManifest("inlay-pack 1\nsprite a a.png 2048 2048 100 0.5 0.5\n", m, error));
    EXPECT_TRUE(m.errors.empty());
    // The entries are good but the version is not, so the whole text is refused.
    EXPECT_FALSE(content::ParseManifest("inlay-pack 2\n" + good, m, error));
    EXPECT_FALSE(content::ParseManifest("", m, error));
    // Written on Windows.
    ASSERT_TRUE(content::ParseManifest("inlay-pack 1\r\nsprite a a.png 4 4 100 0.5 0.5\r\n", m, error));
    EXPECT_TRUE(m.errors.empty());
    EXPECT_EQ(m.sprites.count("a"), 1u);
}

// A copy of the real pack with its manifest changed line by line.
class DamagedPackTest : public AssetPackTest {
  protected:
    // Leaves the copy without a manifest, so a test has to call WriteManifest before it loads the
    // pack.
    DamagedPackTest() { CopyPackWith("manifest.txt", nullptr); }
    // Reads the manifest of the real pack, since the copy's own has been removed. Repeated edits
    // therefore start from the real text and do not pile up.
    static std::string RealManifest() {
        std::ifstream f(fs::path(content::DefaultAssetDir()) / "manifest.txt", std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(f), {});
    }
    // Each line through `edit` (which may return it unchanged).
    void WriteManifest(const std::function<std::string(const std::string&)>& edit) {
        std::istringstream in(RealManifest());
        std::string line, out;
        while (std::getline(in, line)) out += edit(line) + "\n";
        // Replaces an earlier manifest whole, and binary mode keeps the line ends exactly as
        // `edit` left them.
        std::ofstream(dir / "manifest.txt", std::ios::binary) << out;
    }
    // Skips sprites without a texture and gives 0 for an empty list.
    static int LongestSide(const std::vector<SpritePtr>& list) {
        int longest = 0;
        for (const SpritePtr& s : list) {
            if (s && s->texture) longest = std::max({longest, s->texture->Width(), s->texture->Height()});
        }
        return longest;
    }
};

TEST_F(DamagedPackTest, AManifestClaimingHugePicturesCostsLittle) {
    int sprites = 0;
    WriteManifest([&](const std::string& line) {
        std::istringstream f(line);
        std::string kind, name, file;
        f >> kind >> name >> file;
        // The header and the clip lines pass through untouched, so the errors counted below come
        // from sprite lines alone.
        if (kind != "sprite") return line;
        ++sprites;
        // 8192 is above the limit of 2048 a side. At four bytes a texel, one such picture would
        // take 256 MiB if the claim were believed.
        return kind + " " + name + " " + file + " 8192 8192 100 0.5 0.5";
    });
    content::Assets a = content::LoadAssets(dir.string());
    // One line for each bad manifest line, and nothing else for the same picture.
    EXPECT_EQ(static_cast<int>(log.Errors().size()), sprites);
    EXPECT_NE(log.Errors().front().find("sides are 1 to 2048"), std::string::npos) << log.Errors().front();
    EXPECT_TRUE(IsPlaceholder(a.gemBases[0]));
    // The placeholders must stay small as well, and not take their texture size from the claim.
    EXPECT_LE(LongestSide(a.gemBases), 64);
}

TEST_F(DamagedPackTest, APictureOfAnotherSizeIsRefusedBeforeItIsDecoded) {
    WriteManifest([](const std::string& line) {
        // The space after the name makes the match exact, so a longer name with the same start is
        // left alone. Both claims are within the 2048 limit, one above the real 128x128 and one
        // below it, so the mismatch itself has to be noticed.
        if (line.rfind("sprite gem_base_07 ", 0) == 0)
            return std::string("sprite gem_base_07 gem_base_07.png 2000 1000 100 0.5 0.5");
        if (line.rfind("sprite gem_base_08 ", 0) == 0)
            return std::string("sprite gem_base_08 gem_base_08.png 64 64 100 0.5 0.5");
        return line;
    });
    content::Assets a = content::LoadAssets(dir.string());
    ASSERT_EQ(log.Errors().size(), 2u);
    EXPECT_NE(log.Errors()[0].find("it is 128x128, the manifest says 2000x1000"), std::string::npos)
        << log.Errors()[0];
    EXPECT_NE(log.Errors()[1].find("it is 128x128, the manifest says 64x64"), std::string::npos)
        << log.Errors()[1];
    // The placeholder has the size the manifest claims in the world, from a small texture.
    EXPECT_TRUE(IsPlaceholder(a.gemBases[7]));
    // 2000 / 100 = 20 units and 1000 / 100 = 10, though the texture behind them is at most 64
    // wide.
    EXPECT_NEAR(a.gemBases[7]->WorldSize().x, 20.0f, 0.01f);
    EXPECT_NEAR(a.gemBases[7]->WorldSize().y, 10.0f, 0.05f);
    EXPECT_LE(a.gemBases[7]->texture->Width(), 64);
    EXPECT_TRUE(IsPlaceholder(a.gemBases[8]));
    EXPECT_FALSE(IsPlaceholder(a.gemBases[9]));
}

TEST_F(DamagedPackTest, OneBadLineTurnsOnlyItsOwnFileIntoAPlaceholder) {
    WriteManifest([](const std::string& line) {
        if (line.rfind("sprite gem_base_07 ", 0) == 0)
            return std::string("sprite gem_base_07 gem_base_07.png lots");
        if (line.rfind("clip snd_button_click ", 0) == 0)
            return std::string("clip snd_button_click x.wav 1 1 1 1");
        return line;
    });
    content::Assets a = content::LoadAssets(dir.string());
    // One error for each of the two spoiled lines: the entry that is lost must not be reported a
    // second time when its picture or sound is looked up.
    ASSERT_EQ(log.Errors().size(), 2u) << log.Errors().front();
    EXPECT_NE(log.Errors()[0].find("manifest.txt, line "), std::string::npos) << log.Errors()[0];
    EXPECT_TRUE(IsPlaceholder(a.gemBases[7]));
    EXPECT_FALSE(IsPlaceholder(a.gemBases[6]));
    EXPECT_FALSE(IsPlaceholder(a.gemBases[8]));
    EXPECT_FALSE(IsPlaceholder(a.tileBase));
    EXPECT_GT(a.musicMenu->Length(), 30.0f);
}

TEST_F(DamagedPackTest, AManifestWithWindowsLineEndsLoads) {
    // WriteManifest adds "\n" after the edit, so the lines end in "\r\n".
    WriteManifest([](const std::string& line) { return line + "\r"; });
    content::Assets a = content::LoadAssets(dir.string());
    EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
    EXPECT_FALSE(IsPlaceholder(a.gemBases[7]));
}

TEST_F(DamagedPackTest, AManifestTooLargeOrNotAFileIsSaidSo) {
    WriteManifest([](const std::string& line) { return line; });
    {
        std::ofstream f(dir / "manifest.txt", std::ios::binary | std::ios::app);
        // 1048577 bytes, one more than the limit even without the manifest in front. Blank lines
        // add no entries, so the size is the reason for refusal. The enclosing block closes the
        // file before it is loaded.
        f << std::string((1u << 20) + 1, '\n');
    }
    content::LoadAssets(dir.string());
    // A manifest that cannot be used gives one error in total, not another for each picture and
    // sound it would have listed.
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_NE(log.Errors()[0].find("cannot be read (larger than 1048576 bytes)"), std::string::npos)
        << log.Errors()[0];

    log.Clear();
    fs::remove(dir / "manifest.txt");
    content::LoadAssets(dir.string());
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_NE(log.Errors()[0].find("is missing"), std::string::npos) << log.Errors()[0];

    // A FIFO is never waited on (opening it to read would wait for a writer).
    log.Clear();
    // mkfifo fails if the path exists, so this relies on the removal above.
    ASSERT_EQ(::mkfifo((dir / "manifest.txt").c_str(), 0644), 0);
    content::LoadAssets(dir.string());
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_NE(log.Errors()[0].find("not a regular file"), std::string::npos) << log.Errors()[0];
}

// A PNG whose header promises a small picture but whose data inflates far beyond it.
TEST(PngLimits, DataThatInflatesPastItsHeaderIsRefused) {
    const int side = 1024;
    std::vector<unsigned char> png =
        EncodePng(side, side, std::vector<Color32>(static_cast<size_t>(side) * side));
    // A PNG starts with 8 signature bytes, then the IHDR chunk's length and type at 4 bytes each.
    // The width follows in bytes 16 to 19 and the height in 20 to 23, high byte first, so setting
    // bytes 19 and 23 to 16 makes 16x16.
    ASSERT_GT(png.size(), 24u);
    int w = 0, h = 0;
    // Confirms the header before it is patched, so the refusal below can be put down to the patch.
    ASSERT_TRUE(ReadPngSize(png, w, h));
    EXPECT_EQ(w, side);
    EXPECT_EQ(h, side);
    // IHDR now says 16x16 (stb_image does not check the chunk's CRC).
    png[16] = png[17] = png[18] = 0;
    png[19] = 16;
    png[20] = png[21] = png[22] = 0;
    png[23] = 16;
    std::string error;
    // The data still inflates to 1024 rows, about 4 MiB of pixels against the 1 KiB that 16x16
    // needs.
    EXPECT_EQ(DecodePng(png, error), nullptr);
    EXPECT_FALSE(error.empty());
    // The same picture, honest, decodes.
    std::vector<unsigned char> small = EncodePng(16, 16, std::vector<Color32>(256, Color32(1, 2, 3, 255)));
    TexturePtr tex = DecodePng(small, error);
    ASSERT_NE(tex, nullptr) << error;
    EXPECT_EQ(tex->GetPixel(3, 3), Color32(1, 2, 3, 255));
    // Two bytes are too short to hold the size fields, so the reader has to report failure and not
    // read past the end.
    EXPECT_FALSE(ReadPngSize(std::vector<unsigned char>{'n', 'o'}, w, h));
}

}  // namespace
}  // namespace inlay
