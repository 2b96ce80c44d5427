// Every screen of the game on the screen shapes people hold (20:9, 19.5:9,
// 16:9, 4:3 and a landscape desktop window), checked from the scene:
// - every drawn tile, gem, hole, hint marker and the selection glow lies
//   inside its area's clip rectangle (a gem on its flight may leave it);
// - every border piece, text, button, slider and level box lies inside the
//   view, which is the portrait screen, with 0.1 to spare;
// - no board cell lies under the banner;
// - a tap just outside an area's rectangle reaches none of its tiles.
// One walk through the screens per shape; the built-in player plays.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>

#include "PlayTestScene.h"
#include "game/LevelBoxBeh.h"
#include "game/LevelsScrBeh.h"
#include "platform/DrawList.h"
#include "platform/HouseAds.h"
#include "platform/PortraitViewport.h"
#include "play/PauseScrBeh.h"
#include "tiles/PartBeh.h"
#include "tiles/TileBeh.h"
#include "ui/ButtonBeh.h"
#include "ui/SliderBeh.h"
#include "ui/Text2DBeh.h"
#include "ui/TextManager.h"

namespace inlay {
namespace {

struct Shape {
    int width, height;
};

std::string ShapeName(const ::testing::TestParamInfo<Shape>& info) {
    return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
}

constexpr float kMargin = 0.1f;
constexpr float kEps = 1e-3f;

struct Box {
    Vec2 min, max;
    bool Inside(const Box& outer, float margin) const {
        return min.x >= outer.min.x + margin - kEps && min.y >= outer.min.y + margin - kEps &&
               max.x <= outer.max.x - margin + kEps && max.y <= outer.max.y - margin + kEps;
    }
    std::string Text() const {
        char buf[96];
        std::snprintf(buf, sizeof buf, "(%.3f,%.3f)-(%.3f,%.3f)", min.x, min.y, max.x, max.y);
        return buf;
    }
};

Box BoxOf(const ClipRect& r) { return {r.min, r.max}; }

// The world box of the texels of a drawn quad that show (alpha above a tenth).
Box OpaqueBox(const DrawItem& item) {
    const DrawVertex* v = item.vertices.data();
    float f0x = 0.0f, f1x = 1.0f, f0y = 0.0f, f1y = 1.0f;
    if (item.texture) {
        const Texture& t = *item.texture;
        const float u0 = v[0].uv.x, u1 = v[1].uv.x, t0 = v[0].uv.y, t1 = v[3].uv.y;
        const int x0 = static_cast<int>(std::lround(std::min(u0, u1) * t.Width()));
        const int x1 = static_cast<int>(std::lround(std::max(u0, u1) * t.Width()));
        const int y0 = static_cast<int>(std::lround((1.0f - std::max(t0, t1)) * t.Height()));
        const int y1 = static_cast<int>(std::lround((1.0f - std::min(t0, t1)) * t.Height()));
        int lx = x1, hx = x0 - 1, ly = y1, hy = y0 - 1;
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                if (t.GetPixel(x, y).a <= 25) continue;
                lx = std::min(lx, x), hx = std::max(hx, x), ly = std::min(ly, y), hy = std::max(hy, y);
            }
        }
        if (hx < lx) return {{0, 0}, {0, 0}};  // nothing shows
        const float w = static_cast<float>(x1 - x0), h = static_cast<float>(y1 - y0);
        // Fractions along the quad's edges (vertex 0 to 1, vertex 0 to 3).
        auto along = [](float a, float b, bool flipped) { return flipped ? std::make_pair(1 - b, 1 - a) : std::make_pair(a, b); };
        std::tie(f0x, f1x) = along((lx - x0) / w, (hx + 1 - x0) / w, u1 < u0);
        std::tie(f0y, f1y) = along((ly - y0) / h, (hy + 1 - y0) / h, t1 > t0);
    }
    const Vec2 o = v[0].position, e1 = v[1].position - o, e2 = v[3].position - o;
    Box b{{1e9f, 1e9f}, {-1e9f, -1e9f}};
    for (float fx : {f0x, f1x}) {
        for (float fy : {f0y, f1y}) {
            const Vec2 p = o + e1 * fx + e2 * fy;
            b.min = {std::min(b.min.x, p.x), std::min(b.min.y, p.y)};
            b.max = {std::max(b.max.x, p.x), std::max(b.max.y, p.y)};
        }
    }
    return b;
}

class ScreenShapesTest : public testing::PlayTest, public ::testing::WithParamInterface<Shape> {
  protected:
    void SetUp() override {
        SetWindowSize(engine().screen, GetParam().width, GetParam().height);
        engine().SetAds(std::make_unique<HouseAds>(HouseAdsMode::House));
        refs = content::BuildGameScene({content::DefaultAssetDir()});
        game = scene().Get<GameBeh>(refs.game);
        table = scene().Get<TableBeh>(refs.table);
        host.RunFrames(11);
        ASSERT_EQ(game->GetState(), GameState::Menu);
        ASSERT_TRUE(log.Errors().empty()) << log.Errors().front();
    }

    Box View() {
        const Camera& cam = engine().camera;
        const float h = cam.orthographicSize, w = h * cam.Aspect();
        return {{-w, -h}, {w, h}};
    }

    // The tile an object belongs to: itself or an ancestor; the selected tile for the glow.
    TileBeh* OwningTile(const GameObject& go) {
        if (go.name == "SelectionGlow") return scene().Get<TileBeh>(TileBeh::GetSelected());
        for (const GameObject* p = &go; p; p = scene().Get(p->Parent())) {
            if (auto* tile = p->GetComponent<TileBeh>()) return tile;
        }
        return nullptr;
    }
    bool Flying(const GameObject& go) {
        for (const GameObject* p = &go; p; p = scene().Get(p->Parent())) {
            if (auto* part = p->GetComponent<PartBeh>(); part && part->moveToPos) return true;
        }
        return false;
    }
    // Borders, texts, buttons, sliders and level boxes must stay in the view.
    bool KeptInView(const GameObject& go) {
        if (go.name == "BorderPiece") return true;
        const GameObject* parent = scene().Get(go.Parent());
        if (parent && parent->GetComponent<Text2DBeh>()) return true;  // a glyph
        for (const GameObject* p = &go; p; p = scene().Get(p->Parent())) {
            if (p->GetComponent<ButtonBeh>() || p->GetComponent<SliderBeh>() || p->GetComponent<LevelBoxBeh>() ||
                p->name == "MenuControl")
                return true;
        }
        return false;
    }

    // Everything this page checks, on the current frame.
    void Check(const std::string& screen) {
        SCOPED_TRACE(screen);
        const Camera& cam = engine().camera;
        EXPECT_LE(cam.Aspect(), kWidestPortraitAspect + kEps) << "a portrait screen";
        EXPECT_LE(engine().screen.width, engine().screen.WindowWidth());
        const Box view = View();
        std::map<uint64_t, const GameObject*> bySerial;
        for (ObjectRef ref : scene().LiveObjects()) {
            const GameObject* go = scene().Get(ref);
            bySerial[go->Serial()] = go;
        }
        int tileItems = 0, keptItems = 0;
        for (const DrawItem& item : BuildDrawList(scene()).items) {
            auto found = bySerial.find(item.serial);
            if (found == bySerial.end() || item.kind != DrawItem::Kind::Quad) continue;
            const GameObject& go = *found->second;
            if (TileBeh* tile = OwningTile(go)) {
                if (Flying(go)) continue;
                auto* area = scene().Get<BoardAreaBeh>(tile->GetBoardArea());
                ASSERT_NE(area, nullptr) << go.name;
                const Box rect = BoxOf(area->GetClipRect());
                const Box drawn = OpaqueBox(item);
                const Box shown = item.clipped ? Box{{std::max(drawn.min.x, item.clipMin.x), std::max(drawn.min.y, item.clipMin.y)},
                                                     {std::min(drawn.max.x, item.clipMax.x), std::min(drawn.max.y, item.clipMax.y)}}
                                               : drawn;
                if (shown.min.x >= shown.max.x || shown.min.y >= shown.max.y) continue;  // clipped away
                ++tileItems;
                EXPECT_TRUE(shown.Inside(rect, 0.0f))
                    << go.name << " shows at " << shown.Text() << " outside its area " << rect.Text();
            } else if (KeptInView(go)) {
                const Box drawn = OpaqueBox(item);
                if (drawn.min.x >= drawn.max.x) continue;
                ++keptItems;
                EXPECT_TRUE(drawn.Inside(view, kMargin))
                    << go.name << (go.renderer->sprite ? " " + go.renderer->sprite->name : "") << " at " << drawn.Text()
                    << " is not 0.1 inside the view " << view.Text();
            }
        }
        EXPECT_GT(keptItems, 0);
        if (game->GetState() == GameState::Level && table->GetState() == TableState::Playing) {
            EXPECT_GT(tileItems, 0);
            CheckBanner();
            CheckTapsOutside();
        }
    }

    void CheckBanner() {
        auto* house = dynamic_cast<HouseAds*>(engine().Ads());
        GameObject* banner = house ? scene().Get(house->BannerObject()) : nullptr;
        ASSERT_NE(banner, nullptr) << "the banner is up";
        ASSERT_EQ(banner->Children().size(), 1u);
        const GameObject* strip = scene().Get(banner->Children()[0]);
        const float top = strip->Position().y + strip->renderer->sprite->WorldSize().y * strip->LossyScale().y * 0.5f;
        for (size_t a = 0; Area(a); ++a) {
            EXPECT_GE(Area(a)->GetClipRect().min.y, top + kMargin - kEps) << "area " << a << " under the banner";
        }
    }

    // Points in a band one cell wide around every area: a tile found there
    // belongs to an area whose rectangle holds the point. A real tap below
    // the first area selects nothing.
    void CheckTapsOutside() {
        std::vector<Box> rects;
        for (size_t a = 0; Area(a); ++a) rects.push_back(BoxOf(Area(a)->GetClipRect()));
        auto inAnArea = [&](Vec2 p) {
            return std::any_of(rects.begin(), rects.end(), [&](const Box& r) {
                return p.x >= r.min.x && p.x <= r.max.x && p.y >= r.min.y && p.y <= r.max.y;
            });
        };
        int probes = 0;
        for (const Box& r : rects) {
            for (float d : {0.02f, 0.5f, 0.98f}) {
                std::vector<Vec2> points;
                for (float x = r.min.x + 0.5f; x < r.max.x; x += 1.0f) {
                    points.push_back({x, r.min.y - d});
                    points.push_back({x, r.max.y + d});
                }
                for (float y = r.min.y + 0.5f; y < r.max.y; y += 1.0f) {
                    points.push_back({r.min.x - d, y});
                    points.push_back({r.max.x + d, y});
                }
                for (Vec2 p : points) {
                    if (inAnArea(p)) continue;
                    ++probes;
                    const GameObject* hit = scene().Get(scene().OverlapPoint(p));
                    EXPECT_FALSE(hit && hit->GetComponent<TileBeh>())
                        << "a tap at (" << p.x << "," << p.y << ") reaches a tile outside its area";
                }
            }
        }
        EXPECT_GT(probes, 0);
        const Box& first = rects.front();
        const Vec3 below{(first.min.x + first.max.x) * 0.5f, first.min.y - 0.05f, 0.0f};
        if (inAnArea(below.XY()) || scene().OverlapPoint(below.XY())) return;  // something else is there
        TileBeh::ResetSelected();
        TileBeh::EnableSelectedGlow(false);
        Tap(below);
        host.RunFrames(2);
        EXPECT_TRUE(TileBeh::GetSelected().IsNull()) << "a tap just below the first area selected a tile";
    }

    void PlayLevelAndCheck(int level, float seconds) {
        PlayCatalogueLevel(level);
        ASSERT_TRUE(RunUntilTable(TableState::Playing, 10.0f));
        Autoplay* player = AddAutoplay(0.25f);
        RunFor(seconds);
        scene().Destroy(player->ref());
        Check("level " + std::to_string(level));
        table->StopPlaying();
    }

    void SetLanguage(GameLanguage lang) { GameConfig::textMng->SwitchLanguage(lang); }
};

TEST_P(ScreenShapesTest, EveryScreenFitsAndKeepsItsTilesInsideItsAreas) {
    RunFor(2.0f);  // the start-up fade has cleared and the banner is up
    Check("menu");

    game->SettingsButton();
    RunFor(0.5f);
    Check("settings");
    game->ExitSettingsButton();
    RunFor(0.5f);

    game->HelpButton();
    RunFor(0.5f);
    Check("help");
    game->PressButton(ButtonType::BackFromHelp);
    RunFor(0.5f);

    GameConfig::openLevel = 40;
    for (GameLanguage lang : {GameLanguage::English, GameLanguage::Russian}) {
        SetLanguage(lang);
        game->OnPressPlay();
        RunFor(0.5f);
        ASSERT_EQ(game->GetState(), GameState::LevelsMap);
        Check(lang == GameLanguage::English ? "level select" : "level select, Russian");
        game->ClearButtons();
        scene().Destroy(game->levelsScr);
        game->SwitchToMenuState();
    }
    SetLanguage(GameLanguage::English);

    // Level 4 at frame 200 pushes a refill into its static area; 22 sinks two springs.
    for (auto [level, seconds] : {std::pair{1, 3.0f}, {3, 3.0f}, {4, 3.3f}, {22, 8.0f}, {38, 8.0f}}) {
        SCOPED_TRACE(level);
        PlayLevelAndCheck(level, seconds);
    }

    {
        SCOPED_TRACE("endless");
        game->PlayInfiniteLevel();
        ASSERT_TRUE(RunUntilTable(TableState::Playing, 10.0f));
        Autoplay* player = AddAutoplay(0.25f, true);
        RunFor(60.0f);
        scene().Destroy(player->ref());
        ASSERT_EQ(table->GetState(), TableState::Playing);
        Check("endless after a minute");

        table->PressButton(ButtonType::Pause);
        RunFor(0.5f);
        ASSERT_EQ(table->GetState(), TableState::Pause);
        Check("pause");
        scene().Get<PauseScrBeh>(table->pauseScreen)->PressButton(ButtonType::Play);
        RunFor(0.5f);
        ASSERT_EQ(table->GetState(), TableState::Playing);

        Area(0)->failed = true;
        ASSERT_TRUE(RunUntilTable(TableState::ResultScreen, 10.0f));
        RunFor(1.0f);
        Check("endless result");
        table->StopPlaying();
    }
    {
        PlayCatalogueLevel(5);
        ASSERT_TRUE(RunUntilTable(TableState::Playing, 10.0f));
        Area(0)->failed = true;
        ASSERT_TRUE(RunUntilTable(TableState::ResultScreen, 10.0f));
        RunFor(1.0f);
        Check("lost");
        table->StopPlaying();
    }
    // Won levels, the last one with its own words: a small board each, played out.
    for (int level : {5, GameConfig::maxLevel}) {
        PlayOwnLevel({PuzzleArea({-1.0f, -1.0f}, 3, 2)}, level);
        ASSERT_TRUE(RunUntilTable(TableState::Playing, 10.0f));
        Autoplay* player = AddAutoplay(0.1f);
        ASSERT_TRUE(RunUntilTable(TableState::ResultScreen, 60.0f));
        scene().Destroy(player->ref());
        RunFor(1.0f);
        Check(level == GameConfig::maxLevel ? "won the last level" : "won");
        table->StopPlaying();
    }
}

// The shapes people hold: 16:9, 19.5:9, 20:9, 20:9 at a lower resolution,
// a 4:3 tablet, a full-HD phone, and a landscape desktop window.
INSTANTIATE_TEST_SUITE_P(Shapes, ScreenShapesTest,
                         ::testing::Values(Shape{540, 960}, Shape{540, 1170}, Shape{540, 1200}, Shape{360, 800},
                                           Shape{768, 1024}, Shape{1080, 1920}, Shape{960, 540}),
                         ShapeName);

}  // namespace
}  // namespace inlay
