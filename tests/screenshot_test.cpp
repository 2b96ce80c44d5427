// Screens rendered off screen, as a player would see them, with the real art
// pack. Each picture is written to screenshots/<name>.png in the working
// directory for a person to look at, read back and checked against what must
// be there:
// - it is not blank;
// - every object that shows somewhere (an opaque, even patch of its picture
//   that nothing drawn later covers) shows there in its picture's colour
//   times its tint, at the pixel the camera maps its world position to;
// - the screen's own parts show: the menu's controls, the settings' buttons
//   and sliders, the level boxes, the board areas' tiles with their gems
//   (grey pictures in a palette colour) and places, and their border
//   pieces, the pause screen's curtain and buttons (hiding the board), and
//   the parts of the won, lost, last-level and endless result screens.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <span>
#include <sstream>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "PlayTestScene.h"
#include "ShellRun.h"
#include "app/CommandLine.h"
#include "app/ProgramScene.h"
#include "board/BorderBeh.h"
#include "content/GameScene.h"
#include "game/GameBeh.h"
#include "game/HelpPagesBeh.h"
#include "game/LevelBoxBeh.h"
#include "platform/DrawList.h"
#include "platform/HouseAds.h"
#include "platform/ImageIO.h"
#include "platform/PortraitViewport.h"
#include "platform/sdl/SdlRenderer.h"
#include "play/SpringWarning.h"
#include "play/TableBeh.h"
#include "tiles/PartBeh.h"
#include "tiles/TileBeh.h"
#include "ui/ButtonBeh.h"
#include "ui/SliderBeh.h"
#include "ui/TextManager.h"

namespace inlay {
namespace {

using testing::BoardAreaKit;

using testing::GameKit;
using testing::TableKit;

// A drawn frame: the picture as written and read back, and what was drawn.
struct Shot {
    TexturePtr png;  // row 0 at the bottom, as every texture
    DrawList list;
};

// A pixel where an object must show, and the colour it must have there.
struct Probe {
    int x = 0, y = 0;  // pixels from the top-left corner
    Color32 expected;
    Color32 texel;
};

// How far a drawn pixel may be from the expected colour: the patch a probe
// takes varies this little, plus filtering and rounding.
constexpr int kTolerance = 28;
constexpr int kEvenPatch = 16;  // the most a probe's patch varies from its middle, per channel

int Diff(Color32 a, Color32 b) {
    return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
}

std::string ColourText(Color32 c) {
    std::ostringstream out;
    out << "(" << int(c.r) << "," << int(c.g) << "," << int(c.b) << "," << int(c.a) << ")";
    return out.str();
}

Color32 TexelAt(const Texture& tex, int x, int y) {
    return tex.GetPixel(std::clamp(x, 0, tex.Width() - 1), std::clamp(y, 0, tex.Height() - 1));
}

// A world point in a drawn quad (a parallelogram): its texture coordinates, or none.
std::optional<Vec2> QuadUv(std::span<const DrawVertex> corners, Vec2 p) {
    const DrawVertex& o = corners[0];
    const Vec2 e1 = corners[1].position - o.position, e2 = corners[3].position - o.position;
    const float det = e1.x * e2.y - e1.y * e2.x;
    if (std::fabs(det) < 1e-9f) return std::nullopt;
    const Vec2 d = p - o.position;
    const float s = (d.x * e2.y - d.y * e2.x) / det, t = (e1.x * d.y - e1.y * d.x) / det;
    if (s < 0.0f || s > 1.0f || t < 0.0f || t > 1.0f) return std::nullopt;
    return o.uv + (corners[1].uv - o.uv) * s + (corners[3].uv - o.uv) * t;
}

// Whether a drawn item puts any colour at a world point.
bool Covers(const DrawList& list, const DrawItem& item, Vec2 p) {
    const std::span<const DrawVertex> vertices = list.VerticesOf(item);
    if (item.clipped &&
        (p.x < item.clipMin.x || p.x > item.clipMax.x || p.y < item.clipMin.y || p.y > item.clipMax.y))
        return false;
    if (item.kind == DrawItem::Kind::Triangles) {  // a trail: its whole box, to be safe
        Vec2 lo = vertices.front().position, hi = lo;
        for (const DrawVertex& v : vertices) {
            lo = {std::min(lo.x, v.position.x), std::min(lo.y, v.position.y)};
            hi = {std::max(hi.x, v.position.x), std::max(hi.y, v.position.y)};
        }
        return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y;
    }
    if (vertices.size() != 4) return false;
    const std::optional<Vec2> uv = QuadUv(vertices, p);
    if (!uv) return false;
    if (!item.texture) return vertices[0].color.a > 0.02f;
    const Texture& tex = *item.texture;
    const int x = static_cast<int>(uv->x * tex.Width()), y = static_cast<int>((1.0f - uv->y) * tex.Height());
    int alpha = 0;  // the neighbours too: filtering spreads an edge by a texel
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) alpha = std::max<int>(alpha, TexelAt(tex, x + dx, y + dy).a);
    }
    return alpha / 255.0f * vertices[0].color.a > 0.02f;
}

// An opaque texel in the middle of an even 5 x 5 patch.
bool EvenOpaquePatch(const Texture& tex, int x, int y) {
    const Color32 mid = TexelAt(tex, x, y);
    for (int dy = -2; dy <= 2; ++dy) {
        for (int dx = -2; dx <= 2; ++dx) {
            const Color32 c = TexelAt(tex, x + dx, y + dy);
            if (c.a < 255 || Diff(c, mid) > kEvenPatch) return false;
        }
    }
    return true;
}

// A drawn colour reads red: its hue within 20 degrees of pure red, its (HSV) saturation at least 0.5.
bool ReadsRed(Color32 c) {
    const int hi = std::max({c.r, c.g, c.b}), lo = std::min({c.r, c.g, c.b});
    if (hi == 0 || hi != c.r) return false;
    const float saturation = static_cast<float>(hi - lo) / static_cast<float>(hi);
    const float hue = hi == lo ? 0.0f : 60.0f * static_cast<float>(c.g - c.b) / static_cast<float>(hi - lo);
    return std::fabs(hue) <= 20.0f && saturation >= 0.5f;
}

class ScreenshotTest : public testing::PlayTest {
  protected:
    // The game with the real art pack, every file of it read.
    void BuildWithWholePack() {
        BuildWithPack();
        ASSERT_TRUE(log.Errors().empty()) << log.Errors().front();
    }

    // Renders the current frame, writes it to screenshots/<name>.png and reads it back.
    Shot Shoot(const std::string& name) {
        std::filesystem::create_directories("screenshots");
        const std::string path = "screenshots/" + name + ".png";
        std::string error;
        Shot shot;
        shot.list = BuildWindowDrawList(scene(), engine().camera, engine().screen);
        EXPECT_TRUE(RenderDrawListToPng(shot.list, engine().camera, engine().screen.WindowWidth(),
                                        engine().screen.WindowHeight(), path, error))
            << error;
        shot.png = LoadPng(path, error);
        EXPECT_NE(shot.png, nullptr) << error;
        if (shot.png) {
            EXPECT_EQ(shot.png->Width(), engine().screen.WindowWidth());
            EXPECT_EQ(shot.png->Height(), engine().screen.WindowHeight());
        }
        return shot;
    }

    static size_t DistinctColours(const Texture& tex) {
        std::set<uint32_t> colours;
        for (const Color32& c : tex.Pixels()) colours.insert((c.r << 16) | (c.g << 8) | c.b);
        return colours.size();
    }

    // Many colours, and a good part of the screen off its most common one (a
    // full-screen curtain may take the rest).
    static void ExpectNotBlank(const Shot& shot) {
        ASSERT_NE(shot.png, nullptr);
        EXPECT_GT(DistinctColours(*shot.png), 200u);
        std::map<uint32_t, size_t> counts;
        for (const Color32& c : shot.png->Pixels()) ++counts[(c.r << 16) | (c.g << 8) | c.b];
        size_t most = 0;
        for (const auto& [colour, n] : counts) most = std::max(most, n);
        EXPECT_GT(shot.png->Pixels().size() - most, shot.png->Pixels().size() / 20);
    }

    // The pixel nearest the middle of an object's picture where the picture is
    // opaque and even, nothing drawn after it covers it, and it is on screen.
    std::optional<Probe> FindProbe(const Shot& shot, ObjectRef ref) {
        const GameObject* go = scene().Get(ref);
        if (!go || !go->ActiveInHierarchy() || !go->renderer || !go->renderer->enabled) return std::nullopt;
        const SpriteRenderer& r = *go->renderer;
        if (!r.sprite || !r.sprite->texture || r.color.a < 0.99f) return std::nullopt;
        // A glyph's outline is a ring a pixel or two wide on screen: it shows blended with its glyph.
        if (r.sprite->name.rfind("glyph_outline_", 0) == 0) return std::nullopt;
        const auto own = std::find_if(shot.list.items.begin(), shot.list.items.end(), [&](const DrawItem& i) {
            return i.serial == go->Serial() && i.kind == DrawItem::Kind::Quad;
        });
        if (own == shot.list.items.end()) return std::nullopt;
        const Sprite& s = *r.sprite;
        const Texture& tex = *s.texture;
        const Vec2 size = s.WorldSize();
        const Camera& cam = engine().camera;
        const int w = engine().screen.width, h = engine().screen.height;

        constexpr int kGrid = 17;
        std::vector<std::pair<int, int>> cells;
        for (int gy = 0; gy < kGrid; ++gy) {
            for (int gx = 0; gx < kGrid; ++gx) cells.push_back({gx, gy});
        }
        std::stable_sort(cells.begin(), cells.end(), [](auto a, auto b) {
            auto d = [](auto c) {
                return std::abs(2 * c.first - (kGrid - 1)) + std::abs(2 * c.second - (kGrid - 1));
            };
            return d(a) < d(b);
        });
        for (auto [gx, gy] : cells) {
            const float fx = (gx + 0.5f) / kGrid, fy = (gy + 0.5f) / kGrid;
            const int tx = static_cast<int>(s.rect.x + fx * s.rect.width);
            const int ty = static_cast<int>(s.rect.y + fy * s.rect.height);
            if (!EvenOpaquePatch(tex, tx, ty)) continue;
            const Vec3 local((tx + 0.5f - s.rect.x) / s.pixelsPerUnit - s.pivot.x * size.x,
                             (ty + 0.5f - s.rect.y) / s.pixelsPerUnit - s.pivot.y * size.y, 0.0f);
            const Vec3 world = go->TransformPoint(local);
            const Vec2 screen = cam.WorldToScreenPoint(world);
            const int px = static_cast<int>(std::floor(screen.x));
            const int py = h - 1 - static_cast<int>(std::floor(screen.y));
            if (px < 2 || py < 2 || px >= w - 2 || py >= h - 2) continue;
            if (own->clipped && !Covers(shot.list, *own, world.XY())) continue;
            const bool covered = std::any_of(own + 1, shot.list.items.end(), [&](const DrawItem& i) {
                return Covers(shot.list, i, world.XY());
            });
            if (covered) continue;
            const Color32 texel = TexelAt(tex, tx, ty);
            auto tint = [](uint8_t c, float t) {
                return static_cast<uint8_t>(std::lround(c * std::clamp(t, 0.0f, 1.0f)));
            };
            return Probe{
                px, py,
                Color32(tint(texel.r, r.color.r), tint(texel.g, r.color.g), tint(texel.b, r.color.b), 255),
                texel};
        }
        return std::nullopt;
    }

    // The drawn pixel nearest in colour to the probe's, among the probe's pixel and its neighbours.
    static Color32 Drawn(const Shot& shot, const Probe& probe) {
        const Texture& png = *shot.png;
        Color32 best = png.GetPixel(probe.x, png.Height() - 1 - probe.y);
        for (int dy = -1; dy <= 1; ++dy) {
            for (int dx = -1; dx <= 1; ++dx) {
                const Color32 c = png.GetPixel(probe.x + dx, png.Height() - 1 - (probe.y + dy));
                if (Diff(c, probe.expected) < Diff(best, probe.expected)) best = c;
            }
        }
        return best;
    }

    // Checks every object that `pick` chooses and that shows somewhere; returns how many show.
    int ExpectShown(
        const Shot& shot, const std::string& what,
        const std::function<bool(const GameObject&)>& pick = [](const GameObject&) { return true; }) {
        if (!shot.png) return 0;
        int shown = 0, wrong = 0;
        for (ObjectRef ref : scene().LiveObjects()) {
            const GameObject* go = scene().Get(ref);
            if (!go || !pick(*go)) continue;
            const std::optional<Probe> probe = FindProbe(shot, ref);
            if (!probe) continue;
            ++shown;
            const Color32 drawn = Drawn(shot, *probe);
            if (Diff(drawn, probe->expected) <= kTolerance) continue;
            if (++wrong <= 5) {
                ADD_FAILURE() << what << ": " << go->name << " (" << go->renderer->sprite->name
                              << ") at pixel (" << probe->x << "," << probe->y << ") is " << ColourText(drawn)
                              << ", not " << ColourText(probe->expected);
            }
        }
        EXPECT_EQ(wrong, 0) << what << ": objects drawn in the wrong colour or place";
        return shown;
    }

    int ShownCount(const Shot& shot, const std::function<bool(const GameObject&)>& pick) {
        int n = 0;
        for (ObjectRef ref : scene().LiveObjects()) {
            const GameObject* go = scene().Get(ref);
            if (go && pick(*go) && FindProbe(shot, ref)) ++n;
        }
        return n;
    }

    static std::function<bool(const GameObject&)> ButtonOf(ButtonType type) {
        return [type](const GameObject& go) {
            const auto* b = go.GetComponent<ButtonBeh>();
            return b && b->GetButtonType() == type;
        };
    }
    static std::function<bool(const GameObject&)> Named(const std::string& name) {
        return [name](const GameObject& go) { return go.name == name; };
    }
    template <class T>
    static std::function<bool(const GameObject&)> With() {
        return [](const GameObject& go) { return go.GetComponent<T>() != nullptr; };
    }

    // Every object on screen where it should be, and the screen is not blank.
    void ExpectScreen(const Shot& shot, const std::string& name) {
        SCOPED_TRACE(name);
        ExpectNotBlank(shot);
        EXPECT_GT(ExpectShown(shot, name), 5);
    }

    bool RunUntilGame(GameState state, float seconds) {
        return RunFor(seconds, [&] { return game->GetState() == state; });
    }
};

TEST_F(ScreenshotTest, MenuIsNotBlank) {
    auto refs = content::BuildGameScene({content::DefaultAssetDir()});
    host.RunFrames(80);  // start-up and the fade
    ASSERT_EQ(scene().Get<GameBeh>(refs.game)->GetState(), GameState::Menu);
    Shot shot = Shoot("menu");
    ASSERT_NE(shot.png, nullptr);
    EXPECT_EQ(shot.png->Width(), 540);
    EXPECT_GT(DistinctColours(*shot.png), 50u);
}

// The narrowest phone shape: every picture and letter of the settings screen
// lies inside the view (the background and the fade alone cover it).
TEST_F(ScreenshotTest, TheSettingsScreenFitsA360By800Phone) {
    engine().screen.width = 360;
    engine().screen.height = 800;
    BuildWithWholePack();
    game->SettingsButton();
    RunFor(0.5f);
    const Camera& camera = engine().camera;
    const float halfHeight = camera.orthographicSize;
    const float halfWidth = halfHeight * 360.0f / 800.0f;
    int checked = 0;
    const DrawList list = BuildDrawList(scene());
    for (const DrawItem& item : list.items) {
        const std::string& name = item.texture ? item.texture->name : "";
        if (name.empty() || name.find("back_") != std::string::npos || name == "fade") continue;
        ++checked;
        for (const DrawVertex& v : list.VerticesOf(item)) {
            EXPECT_LE(std::fabs(v.position.x), halfWidth + 0.01f) << item.texture->name;
            EXPECT_LE(std::fabs(v.position.y), halfHeight + 0.01f) << item.texture->name;
        }
    }
    EXPECT_GT(checked, 6 + 20) << "six controls and their captions' letters";
}

TEST_F(ScreenshotTest, MenuSettingsAndLevelSelectShowTheirControls) {
    BuildWithWholePack();
    RunFor(1.5f);  // the start-up fade has cleared
    Shot menu = Shoot("menu_controls");
    ExpectScreen(menu, "menu");
    // Five controls, each a plate and an icon.
    EXPECT_GE(ShownCount(menu,
                         [&](const GameObject& go) {
                             const GameObject* holder = scene().Get(go.Parent());
                             return holder && holder->name == "MenuControl";
                         }),
              10);

    game->SettingsButton();
    RunFor(0.5f);
    ASSERT_EQ(game->GetState(), GameState::Settings);
    Shot settings = Shoot("settings");
    ExpectScreen(settings, "settings");
    for (ButtonType type :
         {ButtonType::Sounds, ButtonType::Music, ButtonType::Vibration, ButtonType::BackFromSettings}) {
        EXPECT_EQ(ShownCount(settings, ButtonOf(type)), 1) << "button " << static_cast<int>(type);
    }
    EXPECT_EQ(ShownCount(settings, With<SliderBeh>()), 2);
    EXPECT_EQ(ShownCount(settings, Named("SliderKnob")), 2);

    game->ExitSettingsButton();
    RunFor(0.5f);
    GameConfig::openLevel = 12;
    game->OnPressPlay();
    RunFor(0.5f);
    ASSERT_EQ(game->GetState(), GameState::LevelsMap);
    Shot levels = Shoot("level_select");
    ExpectScreen(levels, "level select");
    EXPECT_EQ(ShownCount(levels, With<LevelBoxBeh>()), GameConfig::maxLevel);
    EXPECT_EQ(ShownCount(levels, Named("LevelTick")), 11);
    EXPECT_EQ(ShownCount(levels, Named("LevelLock")), GameConfig::maxLevel - 12);
}

// A board's frame is pieces that meet edge to edge (a side over its corner, the corner beside the
// bottom). At a scale that puts the shared edge inside a pixel, each piece copied in whole pixels
// must still meet the next, or a line of the background shows through the frame.
TEST(FrameSeams, PiecesSharingAnEdgeMeetInWholePixels) {
    // The far end, the shared edge and the near end of two pieces, in pixels: lengths and middles
    // that round apart.
    const std::array<float, 3> cases[] = {
        {20.0f, 50.3f, 59.7f}, {20.1f, 50.4f, 59.6f}, {174.6f, 850.3f, 941.7f}};
    for (const auto& [from, edge, to] : cases) {
        SCOPED_TRACE(std::to_string(from) + " to " + std::to_string(edge) + " to " + std::to_string(to));
        auto upright = [](float top, float bottom) {
            const SDL_FPoint corners[4] = {{20.0f, bottom}, {30.0f, bottom}, {30.0f, top}, {20.0f, top}};
            return PixelRect(corners, 10.0f, bottom - top, true);
        };
        const SDL_FRect side = upright(from, edge), corner = upright(edge, to);
        EXPECT_EQ(side.y + side.h, corner.y);
        auto across = [](float left, float right) {
            const SDL_FPoint corners[4] = {{left, 30.0f}, {right, 30.0f}, {right, 20.0f}, {left, 20.0f}};
            return PixelRect(corners, right - left, 10.0f, true);
        };
        const SDL_FRect bottom = across(from, edge), next = across(edge, to);
        EXPECT_EQ(bottom.x + bottom.w, next.x);
    }
}

// A screenshot path the game cannot write is told before the run, and the
// program ends at once: a FIFO is never waited on, and nothing is made.
TEST(ScreenshotPath, OneThatIsNotARegularFileEndsTheRunAtOnceWithItsReason) {
    const auto dir =
        std::filesystem::temp_directory_path() / ("inlay_shot_path_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir / "folder");
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0644), 0);
    const std::pair<std::string, std::string> cases[] = {
        {"fifo", "a FIFO, not a regular file"},
        {"folder", "a folder, not a regular file"},
        {"missing/shot.png", "No such file or directory"},
    };
    for (const auto& [name, reason] : cases) {
        SCOPED_TRACE(name);
        int code = -1;
        const std::string err = testing::Shell(
            "timeout 20 " + std::string(INLAY_BINARY) + " --headless --frames 100000 --prefs " +
                (dir / "prefs.txt").string() + " --screenshot " + (dir / name).string() + " 2>&1",
            &code);
        EXPECT_EQ(code, 1) << "124: it waited";
        EXPECT_EQ(
            err, "inlay: the screenshot " + (dir / name).string() + " cannot be written (" + reason + ").\n");
    }
    EXPECT_TRUE(std::filesystem::is_fifo(dir / "fifo"));
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir))
        names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"fifo", "folder"}));
    std::filesystem::remove_all(dir);
}

// The program's own screenshot of the heaviest level (two springs of figures
// either side of a column of places), made as a person would make it:
//   inlay --headless --start level:22 --frames 300 --screenshot FILE
// The same run is made in here as well, so that the picture can be held
// against the scene it shows.
TEST_F(ScreenshotTest, TheProgramsScreenshotOfALevelShowsItsAreasTilesGemsPlacesAndBorders) {
    const auto tmp = std::filesystem::temp_directory_path();
    const std::string tag = std::to_string(::getpid());
    const auto file = tmp / ("inlay_level22_" + tag + ".png"),
               prefs = tmp / ("inlay_level22_" + tag + ".prefs");
    std::filesystem::remove(file);
    std::filesystem::remove(prefs);
    const std::string command = std::string(INLAY_BINARY) +
                                " --headless --ads house --start level:22 --frames 300 --seed 1 --prefs " +
                                prefs.string() + " --screenshot " + file.string() + " >/dev/null 2>&1";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << command;
    std::string error;
    Shot shot{LoadPng(file.string(), error), {}};
    std::filesystem::remove(file);
    std::filesystem::remove(prefs);
    ASSERT_NE(shot.png, nullptr) << error;

    engine().SetAds(std::make_unique<HouseAds>(HouseAdsMode::House));  // as the program's --ads house
    CommandLine cl;
    ASSERT_TRUE(ParseStart("level:22", cl));
    refs = ProgramScene::Build(cl, {content::DefaultAssetDir()}).refs;
    game = scene().Get<GameBeh>(refs.game);
    table = scene().Get<TableBeh>(refs.table);
    host.RunFrames(300);
    ASSERT_EQ(table->GetState(), TableState::Playing);
    ASSERT_TRUE(log.Errors().empty()) << log.Errors().front();
    const Shot here = Shoot("level_22");
    ASSERT_NE(here.png, nullptr);
    EXPECT_TRUE(here.png->Pixels() == shot.png->Pixels()) << "the program's screenshot is not its last frame";
    shot.list = here.list;

    ExpectScreen(shot, "level 22");
    ASSERT_EQ(table->GetBoardAreas().size(), 3u);

    int figures = 0, places = 0, tilesOnScreen = 0;
    for (size_t a = 0; a < table->GetBoardAreas().size(); ++a) {
        SCOPED_TRACE("area " + std::to_string(a));
        int shownHere = 0;
        for (ObjectRef tileRef : Area(a)->GetTiles()) {
            auto* tile = scene().Get<TileBeh>(tileRef);
            if (!tile || tile->GetState() != TileState::Active) continue;
            const Vec2 at = engine().camera.WorldToScreenPoint(scene().Get(tileRef)->Position());
            if (at.y < 0.0f || at.y >= static_cast<float>(engine().screen.height)) continue;
            ++tilesOnScreen;
            // The tile's centre shows its gem or its place.
            for (ObjectRef partRef : tile->GetParts()) {
                const std::optional<Probe> probe = FindProbe(shot, partRef);
                if (!probe) continue;
                ++shownHere;
                const Color32 drawn = Drawn(shot, *probe);
                EXPECT_LE(Diff(drawn, probe->expected), kTolerance)
                    << "tile at pixel (" << probe->x << "," << probe->y << ") is " << ColourText(drawn)
                    << ", not " << ColourText(probe->expected);
                if (tile->IsHole()) {
                    ++places;
                    continue;
                }
                ++figures;
                // A gem is a grey picture in its palette colour.
                EXPECT_LE(Diff(probe->texel, Color32(probe->texel.r, probe->texel.r, probe->texel.r, 255)),
                          12);
                const Color tint = scene().Get(partRef)->renderer->color;
                EXPECT_GT(std::max({tint.r, tint.g, tint.b}) - std::min({tint.r, tint.g, tint.b}), 0.25f)
                    << "a gem's colour is a vivid palette colour";
            }
        }
        EXPECT_GT(shownHere, 5);
    }
    EXPECT_GE(tilesOnScreen, 30);
    EXPECT_GE(figures + places, tilesOnScreen * 9 / 10);
    EXPECT_GE(figures, 20);
    EXPECT_GE(places, 5);
    // Every piece of the three borders shows.
    const int pieces = ShownCount(shot, Named("BorderPiece"));
    EXPECT_GE(pieces, 12);
    int allPieces = 0;
    for (ObjectRef ref : scene().LiveObjects()) {
        const GameObject* go = scene().Get(ref);
        allPieces +=
            go->name == "BorderPiece" && go->ActiveInHierarchy() && go->renderer && go->renderer->sprite;
    }
    EXPECT_EQ(pieces, allPieces);

    // The pause screen hides the board behind its curtain.
    table->PressButton(ButtonType::Pause);
    RunFor(0.5f);
    ASSERT_EQ(table->GetState(), TableState::Pause);
    Shot pause = Shoot("pause");
    ExpectScreen(pause, "pause");
    EXPECT_EQ(ShownCount(pause, Named("PauseCurtain")), 1);
    EXPECT_EQ(ShownCount(pause, ButtonOf(ButtonType::Play)), 1);
    EXPECT_EQ(ShownCount(pause, ButtonOf(ButtonType::Menu)), 1);
    EXPECT_EQ(ShownCount(pause, ButtonOf(ButtonType::Restart)), 1);
    EXPECT_EQ(ShownCount(pause, With<TileBeh>()), 0);
    EXPECT_EQ(ShownCount(pause, Named("BorderPiece")), 0);
}

// The pause screen and every result screen on a 16:9 and a small 20:9 phone, in
// both languages, written as screenshots/<screen>_<W>x<H>_<en|ru>.png: each
// shows its parts and the buttons of its choices, each with a picture of its
// own (Resume's triangle nowhere but on the pause screen).
struct ScreensCase {
    int width, height;
    GameLanguage lang;
};

class ResultScreenshotTest : public ScreenshotTest, public ::testing::WithParamInterface<ScreensCase> {
  protected:
    void SetUp() override {
        SetWindowSize(engine().screen, GetParam().width, GetParam().height);
        engine().SetAds(std::make_unique<HouseAds>(HouseAdsMode::House));
        BuildWithWholePack();
        GameConfig::textMng->SwitchLanguage(GetParam().lang);
    }
    Shot ShootScreen(const std::string& screen) {
        return Shoot(screen + "_" + std::to_string(GetParam().width) + "x" +
                     std::to_string(GetParam().height) +
                     (GetParam().lang == GameLanguage::Russian ? "_ru" : "_en"));
    }
    // How many of each button show, in the order of `types`.
    std::vector<int> Buttons(const Shot& shot, const std::vector<ButtonType>& types) {
        std::vector<int> n;
        for (ButtonType type : types) n.push_back(ShownCount(shot, ButtonOf(type)));
        return n;
    }
    const std::vector<ButtonType> kChoices = {ButtonType::Play, ButtonType::Restart, ButtonType::Retry,
                                              ButtonType::Next, ButtonType::Menu};
};

TEST_P(ResultScreenshotTest, PauseAndEveryResultScreenShowTheirParts) {
    {
        SCOPED_TRACE("pause");
        PlayCatalogueLevel(5);
        ASSERT_TRUE(RunUntilTable(TableState::Playing, 10.0f));
        table->PressButton(ButtonType::Pause);
        RunFor(0.5f);
        Shot pause = ShootScreen("pause");
        ExpectScreen(pause, "pause");
        EXPECT_EQ(Buttons(pause, kChoices), (std::vector<int>{1, 1, 0, 0, 1}));
        EXPECT_EQ(ShownCount(pause, ButtonOf(ButtonType::Sounds)), 1);
        EXPECT_EQ(ShownCount(pause, ButtonOf(ButtonType::Music)), 1);
        EXPECT_EQ(ShownCount(pause, With<TileBeh>()), 0);
        table->StopPlaying();
    }
    {
        SCOPED_TRACE("won");
        PlayCatalogueLevel(1);
        ASSERT_TRUE(RunUntilTable(TableState::Playing, 10.0f));
        PlayToResult(120.0f);
        RunFor(1.0f);
        Shot won = ShootScreen("result_won");
        ExpectScreen(won, "won");
        EXPECT_EQ(ShownCount(won, Named("LevelComplete")), 1);
        EXPECT_EQ(Buttons(won, kChoices), (std::vector<int>{0, 0, 0, 1, 1}));
        table->StopPlaying();
    }
    {
        SCOPED_TRACE("lost");
        PlayCatalogueLevel(5);
        ASSERT_TRUE(RunUntilTable(TableState::Playing, 10.0f));
        BoardAreaKit::SetFailed(*Area(0));
        ASSERT_TRUE(RunUntilTable(TableState::ResultScreen, 10.0f));
        RunFor(1.0f);
        Shot lost = ShootScreen("result_lost");
        ExpectScreen(lost, "lost");
        EXPECT_EQ(Buttons(lost, kChoices), (std::vector<int>{0, 0, 1, 0, 1}));
        EXPECT_EQ(ShownCount(lost, Named("LevelComplete")), 0);
        table->StopPlaying();
    }
    {
        SCOPED_TRACE("final");
        PlayOwnLevel({PuzzleArea({-1.0f, -1.0f}, 3, 2)}, GameConfig::maxLevel);
        ASSERT_TRUE(RunUntilTable(TableState::Playing, 10.0f));
        PlayToResult(60.0f);
        RunFor(1.0f);
        Shot last = ShootScreen("result_final");
        ExpectScreen(last, "final");
        EXPECT_EQ(Buttons(last, kChoices), (std::vector<int>{0, 0, 0, 0, 1}));
        table->StopPlaying();
    }
    {
        SCOPED_TRACE("endless");
        game->PlayInfiniteLevel();
        ASSERT_TRUE(RunUntilTable(TableState::Playing, 10.0f));
        Autoplay* player = AddAutoplay(0.1f, true);
        RunFor(4.0f, [&] { return table->GetScore() > 0 && TileBeh::GetSelected().IsNull(); });
        scene().Destroy(player->ref());
        EXPECT_GT(table->GetScore(), 0);
        BoardAreaKit::SetFailed(*Area(0));
        ASSERT_TRUE(RunUntilTable(TableState::ResultScreen, 10.0f));
        RunFor(1.0f);
        Shot endless = ShootScreen("result_endless");
        ExpectScreen(endless, "endless");
        EXPECT_EQ(Buttons(endless, kChoices), (std::vector<int>{0, 0, 1, 0, 1}));
    }
}

INSTANTIATE_TEST_SUITE_P(PhonesAndLanguages, ResultScreenshotTest,
                         ::testing::Values(ScreensCase{540, 960, GameLanguage::English},
                                           ScreensCase{540, 960, GameLanguage::Russian},
                                           ScreensCase{360, 800, GameLanguage::English},
                                           ScreensCase{360, 800, GameLanguage::Russian}),
                         [](const ::testing::TestParamInfo<ScreensCase>& info) {
                             return std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height) +
                                    (info.param.lang == GameLanguage::Russian ? "_ru" : "_en");
                         });

// The settings screen with its language row, the list of languages and every help page, in
// languages of four alphabets: each help page shows its pictures drawn from the game's tiles,
// its dots and its back button.
TEST_F(ScreenshotTest, SettingsLanguagesAndHelpPagesInSixLanguages) {
    BuildWithWholePack();
    RunFor(1.5f);
    for (GameLanguage lang : {GameLanguage::English, GameLanguage::Russian, GameLanguage::German,
                              GameLanguage::Polish, GameLanguage::Ukrainian, GameLanguage::Turkish}) {
        const std::string suffix = std::string("_") + TextManager::Code(lang);
        GameConfig::textMng->lang = lang;
        game->SettingsButton();
        RunFor(0.5f);
        Shot settings = Shoot("settings" + suffix);
        ExpectScreen(settings, "settings" + suffix);
        EXPECT_EQ(ShownCount(settings, ButtonOf(ButtonType::BackFromSettings)), 1);

        game->PressButton(ButtonType::Languages);
        RunFor(0.5f);
        Shot languages = Shoot("languages" + suffix);
        ExpectScreen(languages, "languages" + suffix);
        EXPECT_EQ(ShownCount(languages, ButtonOf(ButtonType::BackFromLanguages)), 1);

        game->HelpButton();
        RunFor(0.5f);
        ASSERT_EQ(game->GetState(), GameState::Help);
        auto* pages = scene().Get<HelpPagesBeh>(GameKit::ScreenObjects(*game).front());
        ASSERT_NE(pages, nullptr);
        for (int page = 0; page < HelpPagesBeh::pageCount; ++page) {
            pages->ShowPage(page);
            host.RunFrame();
            Shot shot = Shoot("help_" + std::to_string(page + 1) + suffix);
            ExpectScreen(shot, "help page " + std::to_string(page + 1) + suffix);
            EXPECT_GE(ShownCount(shot, Named("HelpPicture")), HelpPagesBeh::pageCount + 4);
            EXPECT_EQ(ShownCount(shot, ButtonOf(ButtonType::BackFromHelp)), 1);
        }
        game->ClearButtons();
        game->SwitchToMenuState();
    }
}

// The drawn pixels over the opaque middle of a border piece's picture.
std::vector<Color32> PixelsOverPiece(const Shot& shot, const GameObject& piece, const Camera& camera) {
    std::vector<Color32> out;
    const Sprite& s = *piece.renderer->sprite;
    const Texture& tex = *s.texture;
    const Vec2 size = s.WorldSize();
    constexpr int kGrid = 24;
    for (int gy = 0; gy < kGrid; ++gy) {
        for (int gx = 0; gx < kGrid; ++gx) {
            const int tx = static_cast<int>(s.rect.x + (gx + 0.5f) / kGrid * s.rect.width);
            const int ty = static_cast<int>(s.rect.y + (gy + 0.5f) / kGrid * s.rect.height);
            bool opaque = true;
            for (int dy = -2; dy <= 2; ++dy) {
                for (int dx = -2; dx <= 2; ++dx) opaque = opaque && TexelAt(tex, tx + dx, ty + dy).a == 255;
            }
            if (!opaque) continue;
            const Vec3 local((tx + 0.5f - s.rect.x) / s.pixelsPerUnit - s.pivot.x * size.x,
                             (ty + 0.5f - s.rect.y) / s.pixelsPerUnit - s.pivot.y * size.y, 0.0f);
            const Vec2 p = camera.WorldToScreenPoint(piece.TransformPoint(local));
            const int px = static_cast<int>(std::floor(p.x)), py = static_cast<int>(std::floor(p.y));
            if (px >= 0 && py >= 0 && px < shot.png->Width() && py < shot.png->Height())
                out.push_back(shot.png->GetPixel(px, py));
        }
    }
    return out;
}

// A spring about to overflow glows red over its frame: at the pulse's peak every piece of the
// frame reads red on screen, whatever the style's own colour. Every level with a spring is
// played until each of its springs that gets into danger before the level is lost does so.
TEST_F(ScreenshotTest, ASpringInDangerGlowsRedOverItsFrameInEveryBorderStyle) {
    BuildWithWholePack();
    std::set<int> styles;
    for (int level = 1; level <= GameConfig::maxLevel; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        PlayCatalogueLevel(level);
        const auto& schemes = GameConfig::level->GetBoardAreas();
        if (std::none_of(schemes.begin(), schemes.end(),
                         [](const auto& s) { return s->GetAreaType() == BoardAreaType::Spring; })) {
            table->StopPlaying();
            continue;
        }
        ASSERT_TRUE(RunUntilTable(TableState::Playing, 10.0f));
        std::set<size_t> seen;
        auto warnings = [&] { return TableKit::SpringWarnings(*table); };
        auto newWarning = [&]() -> std::optional<size_t> {
            for (size_t i = 0; i < warnings().size(); ++i) {
                if (warnings()[i].IsActive() && !seen.count(i)) return i;
            }
            return std::nullopt;
        };
        while (true) {
            host.SetFrameTime(0.05f);  // quickly to the next warning
            const bool ended =
                !RunFor(120.0f, [&] { return newWarning() || table->GetState() != TableState::Playing; });
            if (ended || table->GetState() != TableState::Playing) break;
            const size_t area = *newWarning();
            host.SetFrameTime(1.0f / 60.0f);
            ASSERT_TRUE(RunFor(1.0f, [&] { return warnings()[area].GetPulse() > 0.99f; }));
            const Shot frame =
                Shoot("spring_warning_level" + std::to_string(level) + "_area" + std::to_string(area));
            for (size_t i = 0; i < warnings().size(); ++i) {
                if (!warnings()[i].IsActive() || warnings()[i].GetPulse() < 0.9f) continue;
                seen.insert(i);
                const auto* border = scene().Get<BorderBeh>(Area(i)->GetBorder());
                ASSERT_NE(border, nullptr);
                styles.insert(border->GetIndex());
                for (ObjectRef ref : Area(i)->GetBorderPieces()) {
                    const GameObject& piece = *scene().Get(ref);
                    const std::vector<Color32> pixels = PixelsOverPiece(frame, piece, engine().camera);
                    ASSERT_FALSE(pixels.empty());
                    const auto notRed = std::find_if_not(pixels.begin(), pixels.end(), ReadsRed);
                    EXPECT_TRUE(notRed == pixels.end())
                        << "area " << i << ", " << piece.renderer->sprite->name << " shows "
                        << ColourText(*notRed) << " among " << pixels.size() << " pixels";
                }
            }
        }
        table->StopPlaying();
    }
    EXPECT_EQ(styles.size(), 8u) << "every border style seen in danger";
}

// Levels 4 (a refill pushed into its static area) and 22 (two springs either
// side of a column of places) on the screen shapes people hold, written as
// screenshots/level<N>_<W>x<H>.png to be looked at. A square window shows
// the portrait game in the middle with darker bars either side; a landscape
// one the board at its full height.
class ShapeScreenshotTest : public ScreenshotTest,
                            public ::testing::WithParamInterface<std::pair<int, int>> {};

TEST_P(ShapeScreenshotTest, LevelsFourAndTwentyTwo) {
    const auto [width, height] = GetParam();
    SetWindowSize(engine().screen, width, height);
    engine().SetAds(std::make_unique<HouseAds>(HouseAdsMode::House));
    BuildWithWholePack();
    for (int level : {4, 22}) {
        SCOPED_TRACE(level);
        PlayCatalogueLevel(level);
        host.RunFrames(200);
        ASSERT_EQ(table->GetState(), TableState::Playing);
        const std::string name =
            "level" + std::to_string(level) + "_" + std::to_string(width) + "x" + std::to_string(height);
        const Shot shot = Shoot(name);
        ASSERT_NE(shot.png, nullptr);
        ExpectNotBlank(shot);
        if (engine().screen.width < width) {  // the side bars: calm, darker than the game beside them
            const Texture& png = *shot.png;
            auto brightness = [&](int x) {
                int sum = 0;
                for (int y = 0; y < png.Height(); y += 8) {
                    const Color32 c = png.GetPixel(x, y);
                    sum += c.r + c.g + c.b;
                }
                return sum;
            };
            const int bar = (width - engine().screen.width) / 2;
            EXPECT_LT(brightness(bar / 2), brightness(bar + 4)) << "left bar";
            EXPECT_LT(brightness(width - 1 - bar / 2), brightness(width - bar - 5)) << "right bar";
        }
        table->StopPlaying();
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, ShapeScreenshotTest,
                         ::testing::Values(std::pair{540, 960}, std::pair{540, 1170}, std::pair{540, 1200},
                                           std::pair{360, 800}, std::pair{768, 1024}, std::pair{1080, 1920},
                                           std::pair{1000, 1000}, std::pair{960, 540}),
                         [](const auto& info) {
                             return std::to_string(info.param.first) + "x" +
                                    std::to_string(info.param.second);
                         });

}  // namespace
}  // namespace inlay
