// The properties of the generated art and sound pack that the game relies on.

#include <gtest/gtest.h>

// The test binary gets the generator's headers by linking artgen_lib (tools/artgen).
#if !__has_include("artgen/pack.h")
TEST(ArtgenPack, NeedsArtgenLib) {
    GTEST_SKIP() << "link the test binary with artgen_lib to test the art pack";
}
#else

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "TestScene.h"
#include "artgen/art.h"
#include "artgen/audio.h"
#include "artgen/encode.h"
#include "artgen/pack.h"
#include "content/HouseAdverts.h"
#include "game/GameConfig.h"
#include "levels/LevelCatalogue.h"
#include "pack/PackNames.h"
#include "platform/ImageIO.h"
#include "platform/Texture.h"
#include "sprites/PaletteCatalogue.h"
#include "tiles/RulesCatalogue.h"
#include "ui/Text2DBeh.h"
#include "ui/TextFit.h"
#include "ui/TextManager.h"

#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wall"
#pragma GCC diagnostic ignored "-Wextra"
#endif
// A private copy of the decoder, so that it never clashes with the game's own.
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STBI_ONLY_PNG
#include <stb/stb_image.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace {

using namespace artgen;
using inlay::Color32;
using inlay::DecodePng;
using inlay::TexturePtr;

const Font& TestFont() {
    static const std::vector<std::uint8_t> bytes = [] {
        std::ifstream in(ARTGEN_DEFAULT_FONT, std::ios::binary);
        return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in),
                                         std::istreambuf_iterator<char>());
    }();
    static const Font font(bytes);
    return font;
}

bool PureWhite(const std::uint8_t* p) {
    return p[0] == 255 && p[1] == 255 && p[2] == 255;
}

// --- Catalogue ------------------------------------------------------------------------------

std::vector<std::string> SpriteNames() {
    std::vector<std::string> names;
    for (const SpriteJob& job : SpriteJobs(TestFont())) names.push_back(job.name);
    return names;
}

TEST(ArtgenCatalogue, HoldsEveryAssetTheGameLoadsExactlyOnce) {
    ASSERT_TRUE(TestFont().Ok()) << "font " << ARTGEN_DEFAULT_FONT;
    const std::vector<std::string> names = SpriteNames();
    const std::set<std::string> unique(names.begin(), names.end());
    EXPECT_EQ(unique.size(), names.size()) << "duplicate sprite names";
    EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));

    auto count = [&](const std::string& prefix) {
        return std::count_if(names.begin(), names.end(),
                             [&](const std::string& n) { return n.rfind(prefix, 0) == 0; });
    };
    EXPECT_EQ(count("gem_base_"), 30);
    EXPECT_EQ(count("gem_decor_"), 30);
    EXPECT_EQ(count("gem_hole_"), 30);
    EXPECT_EQ(count("border_"), 64 + 8);
    EXPECT_EQ(count("border_glow_"), 8);
    EXPECT_EQ(count("button_"), 28);
    EXPECT_EQ(count("plate_"), 3);
    const auto glyphs = static_cast<std::ptrdiff_t>(packnames::kGlyphCodes.size());
    EXPECT_EQ(count("glyph_outline_"), glyphs);
    EXPECT_EQ(count("glyph_"), 2 * glyphs);
    EXPECT_EQ(count("digit_"), 10);
    EXPECT_EQ(count("back_"), 7);

    std::vector<std::string> expected = {"gem_base_00",
                                         "gem_decor_29",
                                         "gem_hole_00",
                                         "gem_hole_29",
                                         "border_0_0",
                                         "border_7_7",
                                         "border_glow_0",
                                         "border_glow_7",
                                         "button_00",
                                         "button_25",
                                         "glyph_33",
                                         "glyph_126",
                                         "glyph_1025",
                                         "glyph_1040",
                                         "glyph_1103",
                                         "glyph_8212",
                                         "glyph_outline_8212",
                                         "tile_base",
                                         "tile_gray_base",
                                         "tile_empty",
                                         "tile_border",
                                         "back_teal",
                                         "back_milky",
                                         "back_wood",
                                         "back_purple",
                                         "back_triple",
                                         "back_title",
                                         "back_wintercampmap",
                                         "title_overlay",
                                         "star_gold",
                                         "star_blue",
                                         "star_white",
                                         "star_shadow",
                                         "star_big",
                                         "level_complete",
                                         "glow",
                                         "hint_marker",
                                         "curtain",
                                         "fade",
                                         "meter_bar",
                                         "meter_mask",
                                         "level_box",
                                         "slider_track",
                                         "slider_knob",
                                         "help_picture",
                                         "digit_0",
                                         "digit_9",
                                         "chain_head",
                                         "chain_body",
                                         "ad_banner",
                                         "ad_interstitial",
                                         "menu_plate",
                                         "lock_badge",
                                         "tick_badge",
                                         "chosen_ring",
                                         "slider_knob_off",
                                         "slider_fill",
                                         "switch_on",
                                         "switch_off",
                                         "level_glow"};
    for (const std::string& name : expected) EXPECT_TRUE(unique.count(name)) << name;

    std::vector<std::string> clips;
    for (const ClipJob& job : ClipJobs()) clips.push_back(job.name);
    const std::vector<std::string> expectedClips = {"mus_menu",
                                                    "mus_work",
                                                    "snd_bonus_complete_0",
                                                    "snd_bonus_complete_1",
                                                    "snd_bonus_complete_2",
                                                    "snd_button_click",
                                                    "snd_fail_shut1",
                                                    "snd_fail_shut2",
                                                    "snd_game_lose",
                                                    "snd_game_win",
                                                    "snd_locked_click",
                                                    "snd_play_start",
                                                    "snd_tile_complete_0",
                                                    "snd_tile_complete_1",
                                                    "snd_tile_complete_2",
                                                    "snd_tile_mismatch",
                                                    "snd_tile_shift1",
                                                    "snd_tile_shift2",
                                                    "snd_tiles_bump",
                                                    "snd_warning_tick"};
    EXPECT_EQ(clips, expectedClips);
}

TEST(ArtgenCatalogue, ManifestListsSpritesAndClipsSortedByName) {
    Pack pack;
    pack.sprites.push_back({"zeta", Image(4, 2), 100});
    pack.sprites.push_back({"meter_mask", Image(481, 420), 1000});
    pack.sprites.push_back({"glyph_65", Image(56, 97), 200, 0.5, 0.25});
    Clip loop;
    loop.channels = 2;
    loop.samples.assign(8, 0.0f);
    loop.loop = true;
    pack.clips.push_back({"mus_menu", loop});
    EXPECT_EQ(ManifestText(pack),
              "inlay-pack 1\n"
              "sprite glyph_65 glyph_65.png 56 97 200 0.5 0.25\n"
              "sprite meter_mask meter_mask.png 481 420 1000 0.5 0.5\n"
              "clip mus_menu mus_menu.wav 44100 2 4 1\n"
              "sprite zeta zeta.png 4 2 100 0.5 0.5\n");
}

TEST(ArtgenCatalogue, FloatingPicturesFadeOutBeforeTheirEdges) {
    // Everything but full-frame pictures, frame pieces (which meet their neighbours) and glyphs
    // (whose ink spans their advance) must be clear along its border, or its edge shows as a cut.
    // The meter's bar is a square track that its mask, in the track's colour, continues.
    // The plate's slices meet each other (their sides are held clear below).
    const std::vector<std::string> edgeToEdge = {"back_",           "border_", "glyph_",     "gem_",
                                                 "curtain",         "fade",    "meter_mask", "meter_bar",
                                                 "ad_interstitial", "plate_"};
    for (const SpriteJob& job : SpriteJobs(TestFont())) {
        const bool skip = std::any_of(edgeToEdge.begin(), edgeToEdge.end(),
                                      [&](const std::string& p) { return job.name.rfind(p, 0) == 0; });
        if (skip) continue;
        const Image img = job.draw();
        int opaqueEdge = 0;
        for (int x = 0; x < img.width; ++x)
            opaqueEdge += img.Alpha(x, 0) > 0 || img.Alpha(x, img.height - 1) > 0;
        for (int y = 0; y < img.height; ++y)
            opaqueEdge += img.Alpha(0, y) > 0 || img.Alpha(img.width - 1, y) > 0;
        EXPECT_EQ(opaqueEdge, 0) << job.name;
    }
}

// --- Gems -----------------------------------------------------------------------------------

TEST(ArtgenGems, GreyShapeOnClearGroundWithFlareInside) {
    for (int i = 0; i < kGemCount; ++i) {
        SCOPED_TRACE("gem " + std::to_string(i));
        const GemPictures& gem = Gem(i);
        ASSERT_EQ(gem.base.width, 128);
        ASSERT_EQ(gem.base.height, 128);
        ASSERT_EQ(gem.decor.width, 128);
        int x0 = 128, x1 = -1, y0 = 128, y1 = -1;
        long light = 0, opaque = 0;
        bool decorOutside = false, tinted = false;
        for (int y = 0; y < 128; ++y)
            for (int x = 0; x < 128; ++x) {
                const std::uint8_t* p = gem.base.Pixel(x, y);
                if (gem.decor.Alpha(x, y) > 0 && p[3] == 0) decorOutside = true;
                if (p[3] == 0) continue;
                if (p[0] != p[1] || p[1] != p[2]) tinted = true;
                x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
                if (p[3] == 255) {
                    ++opaque;
                    light += p[0] >= 160;
                }
            }
        EXPECT_FALSE(tinted) << "gems carry luminance only";
        EXPECT_FALSE(decorOutside) << "the flare must stay within the silhouette";
        // Clear ground: a margin all round, so every corner and edge pixel has alpha 0.
        EXPECT_GE(x0, 8);
        EXPECT_GE(y0, 8);
        EXPECT_LE(x1, 119);
        EXPECT_LE(y1, 119);
        const int extent = std::max(x1 - x0, y1 - y0) + 1;
        EXPECT_GE(extent, 0.6 * 128);
        EXPECT_LE(extent, 0.8 * 128);
        EXPECT_GT(light, opaque * 6 / 10) << "mostly light grey so the tint shows";
    }
}

// A silhouette scaled to unit area around its centroid, sampled on a common grid.
std::vector<bool> NormalisedSilhouette(const Image& img) {
    double sx = 0, sy = 0, area = 0;
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x)
            if (img.Alpha(x, y) > 0) sx += x, sy += y, area += 1;
    const double cx = sx / area, cy = sy / area, scale = std::sqrt(area);
    constexpr int n = 96;
    constexpr double range = 1.6;
    std::vector<bool> grid(n * n);
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i) {
            const int x = static_cast<int>(std::lround(cx + ((i + 0.5) / n * 2 - 1) * range * scale));
            const int y = static_cast<int>(std::lround(cy + ((j + 0.5) / n * 2 - 1) * range * scale));
            grid[static_cast<size_t>(j * n + i)] =
                x >= 0 && y >= 0 && x < img.width && y < img.height && img.Alpha(x, y) > 0;
        }
    return grid;
}

TEST(ArtgenGems, SilhouettesArePairwiseDistinct) {
    std::vector<std::vector<bool> > shapes;
    for (int i = 0; i < kGemCount; ++i) shapes.push_back(NormalisedSilhouette(Gem(i).base));
    for (int a = 0; a < kGemCount; ++a)
        for (int b = a + 1; b < kGemCount; ++b) {
            long both = 0, either = 0;
            for (size_t k = 0; k < shapes[0].size(); ++k) {
                both += shapes[a][k] && shapes[b][k];
                either += shapes[a][k] || shapes[b][k];
            }
            // Regular polygons already score about 0.92 against a circle; an octagon would score 0.96.
            EXPECT_LT(static_cast<double>(both) / either, 0.94)
                << "gems " << a << " and " << b << " look alike";
        }
}

// A gem's silhouette as a phone shows it: the picture spans one tile, 56 pixels, and a pixel
// counts as covered when at least half of it is.
constexpr int kTilePx = 56;
std::vector<bool> TileSizeSilhouette(const Image& gem) {
    std::vector<bool> out(kTilePx * kTilePx);
    const double k = static_cast<double>(gem.width) / kTilePx;
    for (int y = 0; y < kTilePx; ++y)
        for (int x = 0; x < kTilePx; ++x) {
            double sum = 0, area = 0;
            for (int sy = static_cast<int>(y * k); sy < static_cast<int>(std::ceil((y + 1) * k)); ++sy)
                for (int sx = static_cast<int>(x * k); sx < static_cast<int>(std::ceil((x + 1) * k)); ++sx) {
                    const double w = (std::min((x + 1) * k, sx + 1.0) - std::max(x * k, double(sx))) *
                                     (std::min((y + 1) * k, sy + 1.0) - std::max(y * k, double(sy)));
                    sum += w * gem.Alpha(sx, sy) / 255.0;
                    area += w;
                }
            out[static_cast<size_t>(y * kTilePx + x)] = sum >= 0.5 * area;
        }
    return out;
}

TEST(ArtgenGems, SilhouettesStayApartAtTileSize) {
    std::vector<std::vector<bool> > shapes;
    for (int i = 0; i < kGemCount; ++i) shapes.push_back(TileSizeSilhouette(Gem(i).base));
    double worst = 1;
    std::string worstPair;
    for (int a = 0; a < kGemCount; ++a)
        for (int b = a + 1; b < kGemCount; ++b) {
            long differ = 0, either = 0;
            for (size_t k = 0; k < shapes[0].size(); ++k) {
                differ += shapes[a][k] != shapes[b][k];
                either += shapes[a][k] || shapes[b][k];
            }
            const double share = static_cast<double>(differ) / either;
            EXPECT_GE(share, 0.08) << "gems " << a << " and " << b << " differ in " << 100 * share
                                   << " % of their union at " << kTilePx << " px";
            if (share < worst) worst = share, worstPair = std::to_string(a) + " and " + std::to_string(b);
        }
    std::printf("closest silhouettes at %d px: gems %s, %.1f %% apart\n", kTilePx, worstPair.c_str(),
                100 * worst);
}

// Mean luma (Rec. 709 weights, 0..1) of a grey picture's opaque part, alpha weighted.
double MeanGrey(const Image& img) {
    double sum = 0, weight = 0;
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x) {
            const double a = img.Alpha(x, y) / 255.0;
            sum += a * img.Pixel(x, y)[0] / 255.0;
            weight += a;
        }
    return weight > 0 ? sum / weight : 0;
}

double Luma(const inlay::Color& c) {
    return 0.2126 * c.r + 0.7152 * c.g + 0.0722 * c.b;
}

// The lightest colour a place may take and the darkest a gem may take on one board area of the
// catalogue; the game tints its grey pictures by multiplying, so a tinted picture's luma is its
// grey times the colour's luma.
struct AreaTints {
    std::string where;
    double place = 0, gem = 1;
};

std::vector<AreaTints> CatalogueTints() {
    inlay::GameConfig::ResetToDefaults();
    std::vector<std::shared_ptr<inlay::GameRules> > rules;
    std::vector<std::shared_ptr<inlay::Palette> > palettes;
    inlay::AddAllRules(rules, kGemCount, kGemCount);
    inlay::BaseColorsSetup(palettes);
    std::vector<std::shared_ptr<inlay::GameLevel> > levels;
    for (int i = 1; i <= inlay::GameConfig::maxLevel; ++i)
        levels.push_back(inlay::BuildLevel(i, rules, palettes, 4.0f));
    levels.push_back(inlay::BuildEndlessLevel(rules, palettes, 4.0f));
    std::vector<AreaTints> out;
    for (size_t l = 0; l < levels.size(); ++l)
        for (const auto& area : levels[l]->GetBoardAreas()) {
            const inlay::Palette& palette = *area->GetPalette();
            auto lumas = [&](bool holes) {
                std::vector<double> v;
                const auto& mask = area->GetPaletteMask(holes);
                for (int i = 0; i < palette.Count(); ++i)
                    if (!mask || mask->empty() || std::count(mask->begin(), mask->end(), i))
                        v.push_back(Luma(palette.GetHSVColor(i)->GetColor()));
                return v;
            };
            const std::vector<double> places = lumas(true), gems = lumas(false);
            const bool endless = l + 1 == levels.size();
            out.push_back({endless ? "endless" : "level " + std::to_string(l + 1),
                           *std::max_element(places.begin(), places.end()),
                           *std::min_element(gems.begin(), gems.end())});
        }
    inlay::GameConfig::ResetToDefaults();
    return out;
}

// A place shows its gem's outline exactly, so that the gem lands flush in it, and reads as a
// hole cut into the tile: a dark floor, a shadow under the wall on the lit (upper-left) side and
// light caught by the wall opposite. The game tints it, so it carries luminance only.
TEST(ArtgenGems, PlacesAreRecessesInTheGemsExactSilhouette) {
    for (int i = 0; i < kGemCount; ++i) {
        SCOPED_TRACE("gem " + std::to_string(i));
        const Image& gem = Gem(i).base;
        const Image hole = DrawGemHole(i);
        ASSERT_EQ(hole.width, gem.width);
        ASSERT_EQ(hole.height, gem.height);
        auto opaque = [&](int x, int y) {
            return x >= 0 && y >= 0 && x < hole.width && y < hole.height && hole.Alpha(x, y) == 255;
        };
        auto clear = [&](int x, int y) {
            return x < 0 || y < 0 || x >= hole.width || y >= hole.height || hole.Alpha(x, y) == 0;
        };
        long otherAlpha = 0, solid = 0;
        std::array<long, 256> tones{};
        double shaded = 0, lit = 0;
        int shadedCount = 0, litCount = 0;
        bool tinted = false;
        for (int y = 0; y < hole.height; ++y)
            for (int x = 0; x < hole.width; ++x) {
                const std::uint8_t* p = hole.Pixel(x, y);
                otherAlpha += p[3] != gem.Alpha(x, y);
                if (p[3] == 0) continue;
                if (p[0] != p[1] || p[1] != p[2]) tinted = true;
                if (p[3] < 255) continue;
                ++solid;
                ++tones[p[0]];
                // Just inside an edge that faces down and right (clear ground up and to the left),
                // and just inside one that faces up and left.
                if (clear(x - 2, y - 2) && opaque(x + 2, y + 2)) shaded += p[0], ++shadedCount;
                if (clear(x + 2, y + 2) && opaque(x - 2, y - 2)) lit += p[0], ++litCount;
            }
        EXPECT_EQ(otherAlpha, 0) << "the place's alpha is the gem's, pixel for pixel";
        EXPECT_FALSE(tinted);
        // The floor: the most common tone.
        const long floor = std::max_element(tones.begin(), tones.end()) - tones.begin();
        ASSERT_GT(shadedCount, 0);
        ASSERT_GT(litCount, 0);
        EXPECT_LT(shaded / shadedCount, floor - 10) << "a shadow under the lit side's wall";
        EXPECT_GT(lit / litCount, floor + 60) << "a highlight on the rim opposite";
    }
}

// In greyscale a place must read as clearly darker than its gem wherever the catalogue puts
// them, even with the place in its palette's lightest place colour and the gem in the darkest
// gem colour.
TEST(ArtgenGems, PlacesAreClearlyDarkerThanTheirGemsUnderEveryPalette) {
    const std::vector<AreaTints> tints = CatalogueTints();
    ASSERT_FALSE(tints.empty());
    double smallest = 1e9;
    std::string worst;
    for (int i = 0; i < kGemCount; ++i) {
        const double gem = MeanGrey(Gem(i).base), hole = MeanGrey(DrawGemHole(i));
        for (const AreaTints& t : tints) {
            const double gap = gem * t.gem - hole * t.place;
            if (gap < smallest) {
                smallest = gap;
                worst = "gem " + std::to_string(i) + " in " + t.where;
            }
        }
    }
    std::printf("smallest gem-over-place luma gap: %.3f (%s)\n", smallest, worst.c_str());
    EXPECT_GE(smallest, 0.15) << worst;
}

// --- Board marks ------------------------------------------------------------------------------

// How much light a picture puts on the screen, in world units squared of full white: the glow
// is drawn at the tiles' sprite scale, the hint marker at its own size.
double ScreenLight(const Image& img, double ppu, double scale) {
    double sum = 0;
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x) {
            const std::uint8_t* p = img.Pixel(x, y);
            sum += p[3] / 255.0 * (0.2126 * p[0] + 0.7152 * p[1] + 0.0722 * p[2]) / 255.0;
        }
    return sum * scale * scale / (ppu * ppu);
}

int PeakAlpha(const Image& img) {
    int peak = 0;
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x) peak = std::max<int>(peak, img.Alpha(x, y));
    return peak;
}

TEST(ArtgenMarks, TheSelectionGlowOutshinesTheHint) {
    const Image glow = DrawGlow(), hint = DrawHintMarker();
    const double glowInk = ScreenLight(glow, 128, 0.78125), hintInk = ScreenLight(hint, 100, 1.0);
    std::printf("selection glow %.3f, hint %.3f units of white\n", glowInk, hintInk);
    EXPECT_GT(glowInk, 2.0 * hintInk);
    EXPECT_EQ(PeakAlpha(glow), 255) << "a solid band where the glow is strongest";
    EXPECT_LT(PeakAlpha(hint), 200) << "the hint stays see-through";
}

// Contrast of white over an sRGB colour, as legibility guidelines measure it.
double ContrastWithWhite(const std::uint8_t* rgb) {
    auto linear = [](std::uint8_t v) {
        const double c = v / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    const double l = 0.2126 * linear(rgb[0]) + 0.7152 * linear(rgb[1]) + 0.0722 * linear(rgb[2]);
    return 1.05 / (l + 0.05);
}

// The game takes the plate's picture bounds as the control's hit area and writes a white label
// on it, right of the icon.
TEST(ArtgenMarks, TheMenuPlateFillsItsPictureAndCarriesAWhiteLabel) {
    const Image plate = DrawMenuPlate();
    ASSERT_EQ(plate.width, kMenuPlateWidth);
    ASSERT_EQ(plate.height, kMenuPlateHeight);
    int x0 = plate.width, x1 = -1, y0 = plate.height, y1 = -1;
    double worstContrast = 100;
    for (int y = 0; y < plate.height; ++y)
        for (int x = 0; x < plate.width; ++x) {
            if (plate.Alpha(x, y) < 250) continue;
            x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
            const bool labelBand =
                x > plate.width / 4 && x < plate.width - 20 && std::abs(y - plate.height / 2) < 30;
            if (labelBand) worstContrast = std::min(worstContrast, ContrastWithWhite(plate.Pixel(x, y)));
        }
    std::printf("menu plate: solid over x %d..%d, y %d..%d; white label contrast %.2f\n", x0, x1, y0, y1,
                worstContrast);
    const int slack = 16;  // pixels at the picture's edges left to the shadow and the anti-aliasing
    EXPECT_LE(x0, slack);
    EXPECT_GE(x1, plate.width - 1 - slack);
    EXPECT_LE(y0, slack);
    EXPECT_GE(y1, plate.height - 1 - slack);
    EXPECT_GE(worstContrast, 4.5);
}

// The game lays the banner's button and the player's best score (white and gold text) on the
// adverts' plates, at the places content names: the pictures have their plates there, dark
// enough under white text.
TEST(ArtgenMarks, TheAdvertsLeaveTheirPlatesWhereTheGameWritesOnThem) {
    EXPECT_FLOAT_EQ(inlay::content::kBannerPlate.x, static_cast<float>(kAdBannerPlateX));
    EXPECT_FLOAT_EQ(inlay::content::kCardBestY, static_cast<float>(kAdCardBestY));
    struct Case {
        const char* what;
        Image picture;
        int x, y, halfWidth, halfHeight;  // the plate's middle, where the text goes, in pixels
    };
    const Case cases[] = {
        {"banner", DrawAdBanner(TestFont()), static_cast<int>(std::lround(200 + kAdBannerPlateX * 100)), 50,
         50, 28},
        {"card", DrawAdInterstitial(TestFont()), 270, static_cast<int>(std::lround(480 - kAdCardBestY * 100)),
         120, 24},
    };
    for (const Case& c : cases) {
        double worst = 100;
        for (int y = c.y - c.halfHeight; y <= c.y + c.halfHeight; ++y)
            for (int x = c.x - c.halfWidth; x <= c.x + c.halfWidth; ++x)
                worst = std::min(worst, ContrastWithWhite(c.picture.Pixel(x, y)));
        EXPECT_GE(worst, 4.5) << c.what;
        // Just outside the plate the ground is lighter: the plate is there, not everywhere.
        const int outside = c.x + c.halfWidth + 24;
        EXPECT_LT(ContrastWithWhite(c.picture.Pixel(outside, c.y)), worst) << c.what;
    }
    const Image button = DrawAdButton(AdButtonSign::Install);
    EXPECT_EQ(button.width, 260);
    EXPECT_EQ(button.height, 152);
}

// The plate stretches to any height without a seam: its middle slice is the same in every row,
// the end slices continue it, and all three are clear at the sides, as the ends are at the far
// end. Its edge lies where the game is told it does: the body 5.6 units wide, its top edge 0.1
// below the top slice's top and its bottom edge 0.24 above the bottom slice's bottom.
TEST(ArtgenMarks, ThePlatesSlicesJoinSeamlesslyAndItsMiddleStretches) {
    const Image top = DrawPlate(PlateSlice::Top), middle = DrawPlate(PlateSlice::Middle),
                bottom = DrawPlate(PlateSlice::Bottom);
    for (const Image* slice : {&top, &middle, &bottom}) {
        ASSERT_EQ(slice->width, kPlateWidthPx);
        for (int y = 0; y < slice->height; ++y) {
            EXPECT_EQ(slice->Alpha(0, y), 0);
            EXPECT_EQ(slice->Alpha(slice->width - 1, y), 0);
        }
    }
    const size_t row = static_cast<size_t>(kPlateWidthPx) * 4;
    for (int y = 1; y < middle.height; ++y)
        ASSERT_EQ(std::memcmp(middle.Pixel(0, y), middle.Pixel(0, 0), row), 0);
    auto near = [&](const std::uint8_t* a, const std::uint8_t* b) {
        for (size_t i = 0; i < row; ++i)
            if (std::abs(a[i] - b[i]) > 2) return false;
        return true;
    };
    EXPECT_TRUE(near(top.Pixel(0, top.height - 1), middle.Pixel(0, 0)));
    EXPECT_TRUE(near(bottom.Pixel(0, 0), middle.Pixel(0, 0)));
    for (int x = 0; x < kPlateWidthPx; ++x) {
        EXPECT_EQ(top.Alpha(x, 0), 0);
        EXPECT_EQ(bottom.Alpha(x, bottom.height - 1), 0);
    }
    // The edge: the first and last solid pixels across the middle and down the ends' centre column.
    auto solid = [](const Image& img, int x, int y) { return img.Alpha(x, y) >= 250; };
    int left = 0, firstRow = 0, lastRow = bottom.height - 1;
    while (!solid(middle, left, 0)) ++left;
    while (!solid(top, kPlateWidthPx / 2, firstRow)) ++firstRow;
    while (!solid(bottom, kPlateWidthPx / 2, lastRow)) --lastRow;
    EXPECT_NEAR(left, (kPlateWidthPx - kPlateBodyPx) / 2, 1);
    EXPECT_NEAR(firstRow, kPlateTopMarginPx, 1);
    EXPECT_NEAR(bottom.height - 1 - lastRow, kPlateBottomMarginPx, 1);
}

// --- Tiles and borders ---------------------------------------------------------------------

TEST(ArtgenTiles, EmptyTileIsPureWhiteOnlyInsideItsWell) {
    const Image tile = DrawTileEmpty();
    ASSERT_EQ(tile.width, 128);
    ASSERT_EQ(tile.height, 128);
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 128; ++x) {
            const std::uint8_t* p = tile.Pixel(x, y);
            const int fromCentre = std::max(std::abs(2 * x + 1 - 128), std::abs(2 * y + 1 - 128)) / 2;
            if (fromCentre < 44) {
                EXPECT_TRUE(PureWhite(p) && p[3] == 255) << "well pixel " << x << "," << y;
            } else if (fromCentre >= 52 && p[3] > 0) {
                EXPECT_FALSE(PureWhite(p)) << "rim pixel " << x << "," << y << " would take the under colour";
            }
        }
    for (int corner : {0, 127}) {
        EXPECT_EQ(tile.Alpha(corner, 0), 0);
        EXPECT_EQ(tile.Alpha(corner, 127), 0);
    }
}

TEST(ArtgenBorders, SidesStretchCleanlyAndCornersContinueThem) {
    // Pieces in order: 0 top-left, 1 top, 2 top-right, 3 left, 4 right, 5 bottom-left, 6 bottom, 7
    // bottom-right.
    for (int style = 0; style < kBorderStyles; ++style) {
        SCOPED_TRACE("style " + std::to_string(style));
        std::array<Image, kBorderPieces> piece;
        for (int p = 0; p < kBorderPieces; ++p) piece[static_cast<size_t>(p)] = DrawBorderPiece(style, p);
        auto px = [&](int p, int x, int y) { return piece[static_cast<size_t>(p)].Pixel(x, y); };
        for (int i = 0; i < 128; ++i)
            for (int k = 1; k < 128; ++k) {
                // Uniform along the side: top and bottom rows, left and right columns repeat.
                ASSERT_EQ(std::memcmp(px(1, k, i), px(1, 0, i), 4), 0);
                ASSERT_EQ(std::memcmp(px(6, k, i), px(6, 0, i), 4), 0);
                ASSERT_EQ(std::memcmp(px(3, i, k), px(3, i, 0), 4), 0);
                ASSERT_EQ(std::memcmp(px(4, i, k), px(4, i, 0), 4), 0);
            }
        // The frame hugs the board: opaque at the board side, clear at the far side.
        EXPECT_EQ(px(1, 0, 127)[3], 255);
        EXPECT_EQ(px(1, 0, 0)[3], 0);
        EXPECT_EQ(px(6, 0, 0)[3], 255);
        EXPECT_EQ(px(3, 127, 0)[3], 255);
        EXPECT_EQ(px(4, 0, 0)[3], 255);
        EXPECT_EQ(px(4, 127, 0)[3], 0);
        // Where a corner meets a side, the corner's edge column or row matches the side (but for
        // the pixels the mitre crosses, next to the board's corner).
        struct Seam {
            int corner, side;
            bool vertical;  // the seam is a column of the corner
            int cornerLine, sideLine;
            int boardSide;  // the index along the seam where the board is
        };
        const std::array<Seam, 8> seams = {{{0, 1, true, 127, 0, 127},
                                            {2, 1, true, 0, 127, 127},
                                            {0, 3, false, 127, 0, 127},
                                            {5, 3, false, 0, 127, 127},
                                            {2, 4, false, 127, 0, 0},
                                            {7, 4, false, 0, 127, 0},
                                            {5, 6, true, 127, 0, 0},
                                            {7, 6, true, 0, 127, 0}}};
        for (const Seam& s : seams)
            for (int k = 0; k < 128; ++k) {
                if (std::abs(k - s.boardSide) < 2) continue;
                const std::uint8_t* a =
                    s.vertical ? px(s.corner, s.cornerLine, k) : px(s.corner, k, s.cornerLine);
                const std::uint8_t* b = s.vertical ? px(s.side, s.sideLine, k) : px(s.side, k, s.sideLine);
                for (int ch = 0; ch < 4; ++ch)
                    ASSERT_NEAR(a[ch], b[ch], 12)
                        << "corner " << s.corner << " side " << s.side << " at " << k;
            }
    }
}

// --- Buttons --------------------------------------------------------------------------------

// The white icon of a badge picture: its near-white pixels.
std::vector<bool> BadgeIcon(const Image& img) {
    std::vector<bool> icon(static_cast<size_t>(img.width) * img.height);
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x) {
            const std::uint8_t* p = img.Pixel(x, y);
            icon[static_cast<size_t>(y) * img.width + x] = p[3] == 255 && std::min({p[0], p[1], p[2]}) >= 220;
        }
    return icon;
}

// The level select's lock badge, a badge without a button, is told apart from them too.
TEST(ArtgenButtons, EveryButtonShowsItsOwnIcon) {
    // The save slots share the disk and differ in the number on its label.
    auto slot = [](int i) { return i >= 9 && i <= 11; };
    std::vector<std::vector<bool> > icons;
    for (int i = 0; i < kButtonCount; ++i) icons.push_back(BadgeIcon(DrawButton(i, TestFont())));
    icons.push_back(BadgeIcon(DrawLockBadge()));
    EXPECT_GT(std::count(icons.back().begin(), icons.back().end(), true), 2000) << "the lock has its padlock";
    const int badges = static_cast<int>(icons.size());
    for (int a = 0; a < badges; ++a)
        for (int b = a + 1; b < badges; ++b) {
            if (slot(a) && slot(b)) continue;
            long both = 0, either = 0;
            for (size_t k = 0; k < icons[0].size(); ++k) {
                both += icons[a][k] && icons[b][k];
                either += icons[a][k] || icons[b][k];
            }
            if (either == 0) continue;  // two plain badges
            EXPECT_LT(static_cast<double>(both) / either, 0.7) << "buttons " << a << " and " << b;
        }
}

// The tick on a completed level reads as done: its badge is green (never the red-orange of a
// warning), and its white tick is drawn on it.
TEST(ArtgenButtons, TheCompletedLevelsTickIsWhiteOnGreen) {
    const Image tick = DrawTickBadge();
    double r = 0, g = 0, b = 0;
    long face = 0;
    for (int y = 0; y < tick.height; ++y)
        for (int x = 0; x < tick.width; ++x) {
            const std::uint8_t* p = tick.Pixel(x, y);
            if (p[3] < 255 || std::min({p[0], p[1], p[2]}) >= 220) continue;  // the edge, the tick
            r += p[0];
            g += p[1];
            b += p[2];
            ++face;
        }
    ASSERT_GT(face, 10000);
    EXPECT_GT(g, 1.5 * r) << "green, not red or orange";
    EXPECT_GT(g, 1.5 * b);
    const std::vector<bool> icon = BadgeIcon(tick);
    EXPECT_GT(std::count(icon.begin(), icon.end(), true), 2000) << "the tick";
}

// --- Glyphs ---------------------------------------------------------------------------------

// An outline lies centred under its glyph, covers all of its ink and reaches the outline's
// width beyond it, and nowhere much further.
TEST(ArtgenGlyphs, OutlinesGrowEveryGlyphByTheirWidthAllRound) {
    const Font& font = TestFont();
    const int r = GlyphOutlinePx();
    for (int code : {int{'A'}, int{'i'}, int{'-'}, 1046 /* Ж */, 0x2014}) {
        SCOPED_TRACE("code " + std::to_string(code));
        const Image g = DrawGlyph(font, code);
        const Image o = DrawGlyphOutline(font, code);
        ASSERT_EQ(o.width, g.width + 2 * r);
        ASSERT_EQ(o.height, g.height + 2 * r);
        auto distanceToInk = [&](int ox, int oy) {
            double best = 1e9;
            for (int y = 0; y < g.height; ++y)
                for (int x = 0; x < g.width; ++x)
                    if (g.Alpha(x, y) > 127) best = std::min(best, std::hypot(ox - r - x, oy - r - y));
            return best;
        };
        for (int y = 0; y < o.height; y += 3)
            for (int x = 0; x < o.width; x += 3) {
                ASSERT_TRUE(PureWhite(o.Pixel(x, y)));
                const double d = distanceToInk(x, y);
                if (d <= r - 1) {
                    EXPECT_GT(o.Alpha(x, y), 200) << x << "," << y;
                }
                if (d >= r + 2) {
                    EXPECT_EQ(o.Alpha(x, y), 0) << x << "," << y;
                }
            }
    }
}

TEST(ArtgenGlyphs, OneHeightOneBaselineAndAdvanceWidths) {
    const Font& font = TestFont();
    const int height = GlyphHeight(font);
    const int baseline = GlyphBaselineRow(font);
    for (int code : GlyphCodes()) {
        SCOPED_TRACE("code " + std::to_string(code));
        ASSERT_TRUE(font.HasGlyph(code));
        const Image g = DrawGlyph(font, code);
        ASSERT_EQ(g.height, height);
        // A few glyphs (slashes, Y, underscore, î, ł) have ink up to three pixels wider than their advance.
        EXPECT_NEAR(g.width, font.Advance(code, GlyphEmPx()), 3.5);
        bool ink = false, cutOff = false;
        for (int y = 0; y < g.height; ++y)
            for (int x = 0; x < g.width; ++x) {
                ASSERT_TRUE(PureWhite(g.Pixel(x, y)));
                ink = ink || g.Alpha(x, y) > 0;
                cutOff = cutOff || ((y == 0 || y == g.height - 1) && g.Alpha(x, y) > 0);
            }
        EXPECT_TRUE(ink);
        EXPECT_FALSE(cutOff) << "accents and descenders fit inside the picture";
    }
    // Capitals stand on the baseline row, Latin and Cyrillic alike.
    for (int code : {int{'H'}, int{'E'}, 1053 /* Н */}) {
        const Image g = DrawGlyph(font, code);
        int top = -1, bottom = -1;
        for (int y = 0; y < g.height; ++y)
            if (g.Alpha(g.width / 2, y) > 127 || g.Alpha(g.width / 4, y) > 127) {
                if (top < 0) top = y;
                bottom = y;
            }
        EXPECT_EQ(bottom, baseline - 1) << code;
        EXPECT_NEAR((bottom - top + 1) / kGlyphPpu, 0.20, 0.015) << "cap height in world units";
    }
}

// --- Texts as the game lays them out -----------------------------------------------------------

struct PackGlyph {
    Image image;
    double ppu;
};

// The sprite font as the pack ships it, by character code.
const std::map<int, PackGlyph>& PackGlyphs() {
    static const std::map<int, PackGlyph> glyphs = [] {
        std::map<int, PackGlyph> out;
        for (const SpriteJob& job : SpriteJobs(TestFont()))
            if (job.name.rfind("glyph_", 0) == 0 && job.name.rfind("glyph_outline_", 0) != 0)
                out[std::stoi(job.name.substr(6))] = {job.draw(), job.ppu};
        return out;
    }();
    return glyphs;
}

std::u32string CodePoints(const std::string& utf8) {
    std::u32string out;
    for (size_t i = 0; i < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        const int extra = lead < 0x80 ? 0 : lead < 0xE0 ? 1 : lead < 0xF0 ? 2 : 3;
        char32_t cp = extra == 0 ? lead : lead & (0x3F >> extra);
        for (int k = 1; k <= extra && i + k < utf8.size(); ++k) cp = (cp << 6) | (utf8[i + k] & 0x3F);
        out.push_back(cp);
        i += 1 + extra;
    }
    return out;
}

// How far a line's visible ink reaches above and below its anchor, at scale 1: the game centres
// every glyph picture on the anchor.
struct Ink {
    double above = 0, below = 0;
};

Ink LineInk(const std::string& line) {
    Ink ink{-1e9, -1e9};
    for (char32_t c : CodePoints(line)) {
        const auto it = PackGlyphs().find(static_cast<int>(c));
        if (it == PackGlyphs().end()) continue;
        const Image& g = it->second.image;
        int top = g.height, bottom = -1;
        for (int y = 0; y < g.height; ++y)
            for (int x = 0; x < g.width; ++x)
                if (g.Alpha(x, y) >= 64) top = std::min(top, y), bottom = std::max(bottom, y);
        if (bottom < 0) continue;
        ink.above = std::max(ink.above, (g.height / 2.0 - top) / it->second.ppu);
        ink.below = std::max(ink.below, (bottom + 1 - g.height / 2.0) / it->second.ppu);
    }
    return ink;
}

// The game's sprite text over the pack's glyphs, and the game's own texts in both languages.
class ArtgenTexts : public inlay::testing::SceneTest {
  protected:
    ArtgenTexts() {
        inlay::GameConfig::textMng = std::make_shared<inlay::TextManager>();
        text = scene().Get(scene().CreateObject("label"))->AddComponent<inlay::Text2DBeh>();
        auto sprite = [](int code) {
            const PackGlyph& g = PackGlyphs().at(code);
            const float w = static_cast<float>(g.image.width), h = static_cast<float>(g.image.height);
            return inlay::Sprite::Create(std::make_shared<inlay::Texture>(g.image.width, g.image.height),
                                         inlay::Rect{0, 0, w, h}, {0.5f, 0.5f}, static_cast<float>(g.ppu));
        };
        for (char32_t code : packnames::kGlyphCodes)
            text->textSprites.push_back(sprite(static_cast<int>(code)));
    }

    // A text of the table followed by what the game appends to it (a number, say); empty when
    // the language has no such text.
    static std::string Line(inlay::GameLanguage lang, inlay::TextID id, const std::string& suffix) {
        inlay::GameConfig::textMng->lang = lang;
        if (id == inlay::TextID::None) return suffix;
        const std::string str = inlay::GameConfig::textMng->GetText(id);
        return str.empty() ? str : str + suffix;
    }

    const std::vector<inlay::GameLanguage> kLanguages = inlay::TextManager::Languages();
    inlay::Text2DBeh* text = nullptr;
};

// Every letter a catalogue uses, as the game shows it, is a picture of the pack.
TEST_F(ArtgenTexts, EveryCharacterOfEveryTextHasAGlyph) {
    for (inlay::GameLanguage lang : kLanguages)
        for (int id = 1; id <= static_cast<int>(inlay::kLastTextID); ++id) {
            const std::string line = Line(lang, static_cast<inlay::TextID>(id), "");
            for (char32_t c : CodePoints(line)) {
                const bool drawn = c == U' ' || c == U'\u00A0' || PackGlyphs().count(static_cast<int>(c));
                EXPECT_TRUE(drawn) << inlay::TextManager::Code(lang) << " text " << id << " \"" << line
                                   << "\" code " << static_cast<int>(c);
            }
        }
}

// The view of a 9:16 phone is 6.3 units wide; a line keeps a margin of 0.2 on either side.
// The level label starts 0.5 from the left edge and must end before the pause button, which
// reaches 0.95 in from the right edge.
TEST_F(ArtgenTexts, LinesFitAPhoneHeldUpright) {
    using inlay::TextID;
    constexpr float kLine = 5.9f, kLabel = 6.3f - 0.5f - 0.95f;
    constexpr float kPlate = 5.1f, kCaption = 2.4f;
    struct Row {
        TextID id;
        std::string suffix;  // what the game appends; the whole line when id is None
        float scale, limit;
    };
    const std::vector<Row> rows = {
        // Play table: the level label and its tutorial mark, the hints of the first levels.
        {TextID::LevelBig, " 40", 1.2f, kLabel},
        {TextID::Tutorial, "", 1.0f, kLabel},
        {TextID::Hint1, "", 1.0f, kLine},
        {TextID::Hint2, "", 1.0f, kLine},
        {TextID::Hint3, "", 1.0f, kLine},
        // Endless mode: the score (a point a tile, so it runs to thousands) and the bonus banner.
        {TextID::None, "9999", 3.0f, kLine},
        {TextID::SpeedBonus, "", 1.3f, kLine},
        // Help and level select.
        {TextID::Help1_str1, "", 1.0f, kLine},
        {TextID::Help1_str2, "", 1.0f, kLine},
        {TextID::SelectLevel, "", 1.0f, 6.0f},
        // Buttons and the menu.
        {TextID::Campaign, "", 0.8f, kLine},
        {TextID::Levels, "", 0.8f, kLine},
        {TextID::Settings, "", 0.8f, kLine},
        {TextID::SoundFX, "", 0.8f, kLine},
        {TextID::Music, "", 0.8f, kLine},
        {TextID::Duel, "", 0.8f, kLine},
        {TextID::Save, " 1", 0.8f, kLine},
        {TextID::Help, "", 0.8f, kLine},
        {TextID::None, "9999", 1.3f, kLine},  // the best score on the menu
        // Pause and result screens: their plate's room, and a caption's under one of a pair of buttons.
        {TextID::Pause, "", 2.0f, kPlate},
        {TextID::LevelBig, " 40", 1.1f, kPlate},
        {TextID::Gratz, "", 1.5f, kPlate},
        {TextID::Gratz1, "", 1.0f, kPlate},
        {TextID::Gratz2, "", 1.0f, kPlate},
        {TextID::LevelBig, " 40", 1.4f, kPlate},
        {TextID::Failed, "", 1.4f, kPlate},
        {TextID::Complete, "", 1.3f, kPlate},
        {TextID::Completed, " 99%", 1.2f, kPlate},
        {TextID::Time, " 59:59", 1.1f, kPlate},
        {TextID::Score, ": 9999", 1.5f, kPlate},
        {TextID::BonusPoints, ": 9999", 1.1f, kPlate},
        {TextID::NewBestScore, "", 1.5f, kPlate},
        {TextID::BestScore, ": 9999", 1.2f, kPlate},
        {TextID::Resume, "", 1.0f, kCaption},
        {TextID::Restart, "", 1.0f, kCaption},
        {TextID::Retry, "", 1.0f, kCaption},
        {TextID::Next, "", 1.0f, kCaption},
        {TextID::Menu, "", 1.0f, kCaption},
    };
    // A longer line wraps at its spaces, so every word must fit at the least size a text keeps.
    for (inlay::GameLanguage lang : kLanguages)
        for (const Row& row : rows) {
            const std::string line = Line(lang, row.id, row.suffix);
            std::string word;
            std::istringstream words(line);
            while (words >> word)
                EXPECT_LE(text->GetTextWidth(word, row.scale * inlay::TextFit::minShrink), row.limit)
                    << "\"" << word << "\" of \"" << line << "\" at " << row.scale;
        }
    // The sprite font is not so small that the game's one-line texts look lost on the screen.
    inlay::GameConfig::textMng->lang = inlay::GameLanguage::English;
    EXPECT_GT(text->GetTextWidth("TAP A FIGURE AND A PLACE FOR IT", 0.8f), 4.5f);
}

TEST_F(ArtgenTexts, StackedLinesKeepClearOfEachOtherAndOfTheScreenTop) {
    using inlay::TextID;
    struct Placed {
        TextID id;
        std::string suffix;
        float y, scale;
    };
    // Lines the game puts one above the other, at their anchors.
    const std::vector<std::pair<Placed, Placed> > stacks = {
        // The play table, from the top of a 9:16 view (5.6 above the centre).
        {{TextID::LevelBig, " 40", 5.1f, 1.2f}, {TextID::Tutorial, "", 4.8f, 0.8f}},
        {{TextID::Tutorial, "", 4.8f, 0.8f}, {TextID::Hint1, "", 4.0f, 0.8f}},
        {{TextID::None, "9999", 5.2f, 3.0f}, {TextID::None, "SPEED BONUS!", 4.5f, 1.3f}},
        // The pause and result screens (a level's title stands for its whole line).
        {{TextID::Pause, "", 3.6f, 2.0f}, {TextID::LevelBig, " 40", 2.85f, 1.1f}},
        {{TextID::Gratz, "", 3.1f, 1.5f}, {TextID::Gratz1, "", 2.1f, 1.0f}},
        {{TextID::Gratz1, "", 2.1f, 1.0f}, {TextID::Gratz2, "", 1.6f, 1.0f}},
        {{TextID::LevelBig, " 40", 2.4f, 1.4f}, {TextID::Completed, " 99%", 1.4f, 1.2f}},
        {{TextID::LevelBig, " 40", 0.25f, 1.3f}, {TextID::Time, " 59:59", -0.5f, 1.1f}},
        {{TextID::Time, " 59:59", -0.5f, 1.1f}, {TextID::Score, ": 9999", -1.1f, 1.1f}},
        {{TextID::Score, ": 9999", 2.4f, 1.5f}, {TextID::BonusPoints, ": 9999", 1.6f, 1.1f}},
        {{TextID::BonusPoints, ": 9999", 1.6f, 1.1f}, {TextID::NewBestScore, "", 0.8f, 1.5f}},
    };
    for (inlay::GameLanguage lang : kLanguages)
        for (const auto& [upper, lower] : stacks) {
            const std::string top = Line(lang, upper.id, upper.suffix);
            const std::string bottom = Line(lang, lower.id, lower.suffix);
            if (top.empty() || bottom.empty()) continue;
            const double topInkBottom = upper.y - LineInk(top).below * upper.scale;
            const double bottomInkTop = lower.y + LineInk(bottom).above * lower.scale;
            EXPECT_GT(topInkBottom - bottomInkTop, 0.03) << "\"" << top << "\" over \"" << bottom << "\"";
        }
    // The endless score, 0.4 under the top of the view, swells to three times its size.
    EXPECT_LT(LineInk("0123456789").above * 3.0, 0.4);
}

// --- Sounds ---------------------------------------------------------------------------------

struct ClipStats {
    float peak = 0;
    double rms = 0, meanStep = 0;
};

ClipStats Measure(const Clip& c, int channel) {
    ClipStats s;
    const size_t n = c.Frames();
    for (size_t i = 0; i < n; ++i) {
        const float v = c.samples[i * c.channels + channel];
        s.peak = std::max(s.peak, std::abs(v));
        s.rms += double(v) * v;
        if (i > 0) s.meanStep += std::abs(v - c.samples[(i - 1) * c.channels + channel]);
    }
    s.rms = std::sqrt(s.rms / n);
    s.meanStep /= n - 1;
    return s;
}

// The clips of the pack, made once for all the sound tests.
const std::vector<std::pair<ClipJob, Clip> >& PackClips() {
    static const std::vector<std::pair<ClipJob, Clip> > clips = [] {
        std::vector<std::pair<ClipJob, Clip> > out;
        for (const ClipJob& job : ClipJobs()) out.emplace_back(job, job.synth());
        return out;
    }();
    return clips;
}

float FrameLevel(const Clip& c, size_t frame) {
    float v = 0;
    for (int ch = 0; ch < c.channels; ++ch) v = std::max(v, std::abs(c.samples[frame * c.channels + ch]));
    return v;
}

TEST(ArtgenSounds, ClipsAreAudibleUnclippedAndEndQuietly) {
    for (const auto& [job, clip] : PackClips()) {
        SCOPED_TRACE(job.name);
        EXPECT_EQ(clip.sampleRate, 44100);
        ASSERT_GT(clip.Frames(), 1000u);
        const bool music = job.name.rfind("mus_", 0) == 0;
        EXPECT_EQ(clip.loop, music);
        for (int ch = 0; ch < clip.channels; ++ch) {
            const ClipStats s = Measure(clip, ch);
            EXPECT_LT(s.peak, 0.99f);
            EXPECT_GT(s.peak, 0.3f);
            EXPECT_GT(s.rms, 0.01);
            const float first = clip.samples[static_cast<size_t>(ch)];
            const float last = clip.samples[(clip.Frames() - 1) * clip.channels + ch];
            if (music) {
                // The loop seam: the last sample flows into the first like any other step.
                EXPECT_LT(std::abs(last - first), 4 * s.meanStep);
            } else {
                EXPECT_LT(std::abs(first), 0.01f);
                EXPECT_LT(std::abs(last), 0.01f);
            }
        }
        if (music) {
            EXPECT_EQ(clip.channels, 2);
            EXPECT_GE(clip.Frames(), 30u * 44100u);
        } else {
            // An effect stops once it is no longer heard: at most 20 ms below -60 dB at its end.
            size_t quiet = 0;
            while (quiet < clip.Frames() && FrameLevel(clip, clip.Frames() - 1 - quiet) < 0.001f) ++quiet;
            EXPECT_LE(quiet, 44100u / 50) << quiet * 1000 / 44100 << " ms of silence at the end";
        }
    }
}

// A click is a step from one sample to the next that stands out of the music; notes may start
// with sharp steps, so every step above the loop's 99.9th percentile (the seam from the last
// sample to the first included) must fall within the first 50 ms of a note.
TEST(ArtgenSounds, MusicLoopsStepSharplyOnlyWhereNotesStart) {
    for (const auto& [job, clip] : PackClips()) {
        if (!clip.loop) continue;
        SCOPED_TRACE(job.name);
        ASSERT_FALSE(clip.onsets.empty());
        const size_t n = clip.Frames();
        std::vector<float> steps(n);
        for (size_t i = 0; i < n; ++i)
            for (int ch = 0; ch < clip.channels; ++ch) {
                const size_t next = (i + 1) % n;
                steps[i] = std::max(steps[i], std::abs(clip.samples[next * clip.channels + ch] -
                                                       clip.samples[i * clip.channels + ch]));
            }
        std::vector<float> sorted = steps;
        const size_t rank = n * 999 / 1000;
        std::nth_element(sorted.begin(), sorted.begin() + static_cast<long>(rank), sorted.end());
        const float p999 = sorted[rank];
        int far = 0;
        for (size_t i = 0; i < n; ++i) {
            if (steps[i] <= p999) continue;
            const double t = (i + 1.0) / clip.sampleRate;
            auto after = std::upper_bound(clip.onsets.begin(), clip.onsets.end(), t);
            // The note sounding last, the loop's final notes ringing on over its start included.
            const double onset =
                after == clip.onsets.begin() ? clip.onsets.back() - n / 44100.0 : *(after - 1);
            if (t - onset > 0.05) {
                if (++far <= 5)
                    ADD_FAILURE() << "a step of " << steps[i] << " at " << t << " s, " << t - onset
                                  << " s into its note";
            }
        }
        EXPECT_EQ(far, 0) << "steps above " << p999 << " away from note onsets";
    }
}

TEST(ArtgenSounds, LoudnessMeterReadsAsBroadcastMetersDo) {
    // A full-scale 1 kHz sine in one channel reads -3.01 LUFS; a mono clip sounds from both.
    Clip stereo, mono;
    stereo.channels = 2;
    for (int i = 0; i < 2 * 44100; ++i) {
        const float v = static_cast<float>(std::sin(2 * 3.14159265358979 * 1000.0 * i / 44100.0));
        stereo.samples.insert(stereo.samples.end(), {v, 0.0f});
        mono.samples.push_back(v);
    }
    EXPECT_NEAR(Loudness(stereo), -3.01, 0.1);
    EXPECT_NEAR(Loudness(mono), 0.0, 0.1);
    // Two seconds of tone then two of silence: the gate leaves the silence out (all but the
    // blocks that straddle the end of the tone), where a plain average would read -3.
    mono.samples.resize(mono.samples.size() * 2, 0.0f);
    EXPECT_NEAR(Loudness(mono), 0.0, 0.5);
    // The weighting hears a 50 Hz hum much less than the same level at 1 kHz.
    Clip hum = mono;
    for (size_t i = 0; i < hum.samples.size(); ++i)
        hum.samples[i] = static_cast<float>(std::sin(2 * 3.14159265358979 * 50.0 * i / 44100.0));
    EXPECT_LT(Loudness(hum), -1.0);
}

TEST(ArtgenSounds, EveryClipSitsAtItsLoudness) {
    double quietestEffect = 0, loudestEffect = -100;
    for (const auto& [job, clip] : PackClips()) {
        const double lufs = Loudness(clip);
        EXPECT_NEAR(lufs, job.loudness, 2.0) << job.name;
        if (!clip.loop)
            quietestEffect = std::min(quietestEffect, lufs), loudestEffect = std::max(loudestEffect, lufs);
    }
    std::printf("effects from %.1f to %.1f LUFS\n", quietestEffect, loudestEffect);
}

// --- Encodings ------------------------------------------------------------------------------

// Each picture goes in the narrowest PNG colour type that keeps it, and the
// game's decoder (and stb's, asked for RGBA) gives back every pixel exactly.
TEST(ArtgenEncode, PngTakesTheNarrowestColourTypeAndDecodesToTheSameRgba) {
    struct Case {
        const char* kind;
        std::vector<std::uint8_t> pixels;  // 3x2 RGBA, top row first
        int colourType;                    // as the PNG header says it
    };
    const std::vector<Case> cases = {
        {"grey",
         {0, 0, 0, 255, 90, 90, 90, 255, 255, 255, 255, 255, 7, 7, 7, 255, 128, 128, 128, 255, 1, 1, 1, 255},
         0},
        {"white glyph",
         {255, 255, 255, 0, 255, 255, 255, 40,  255, 255, 255, 255,
          0,   0,   0,   0, 255, 255, 255, 200, 255, 255, 255, 1},
         4},
        {"opaque colours",
         {10, 20, 30, 255, 90, 90, 91, 255, 255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 3, 2, 1, 255},
         2},
        {"colours with alpha",
         {10, 20, 30, 255, 90, 90, 91, 0, 255, 0, 0, 128, 0, 255, 0, 255, 0, 0, 255, 255, 3, 2, 1, 254},
         6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        Image img(3, 2);
        img.rgba = c.pixels;
        const std::vector<std::uint8_t> png = EncodePng(img);
        ASSERT_GT(png.size(), 26u);
        EXPECT_EQ(png[25], c.colourType);

        int w = 0, h = 0, n = 0;
        unsigned char* back = stbi_load_from_memory(png.data(), static_cast<int>(png.size()), &w, &h, &n, 4);
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(w, 3);
        EXPECT_EQ(h, 2);
        EXPECT_TRUE(std::equal(img.rgba.begin(), img.rgba.end(), back));
        stbi_image_free(back);

        std::string error;
        const TexturePtr tex = DecodePng(std::vector<unsigned char>(png.begin(), png.end()), error);
        ASSERT_NE(tex, nullptr) << error;
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 3; ++x) {
                const std::uint8_t* p = &c.pixels[static_cast<size_t>((y * 3 + x) * 4)];
                EXPECT_EQ(tex->GetPixel(x, 1 - y), Color32(p[0], p[1], p[2], p[3])) << x << "," << y;
            }
    }
}

TEST(ArtgenEncode, PngLeavesAlphaOutOfAnOpaquePicture) {
    Image img(2, 1);
    img.rgba = {10, 20, 30, 0, 40, 40, 40, 99};
    const std::vector<std::uint8_t> png = EncodePng(img, true);
    EXPECT_EQ(png[25], 2);
    std::string error;
    const TexturePtr tex = DecodePng(std::vector<unsigned char>(png.begin(), png.end()), error);
    ASSERT_NE(tex, nullptr) << error;
    EXPECT_EQ(tex->GetPixel(0, 0), Color32(10, 20, 30, 255));
    EXPECT_EQ(tex->GetPixel(1, 0), Color32(40, 40, 40, 255));
}

TEST(ArtgenEncode, WavIsSixteenBitPcmRoundedAndClamped) {
    Clip clip;
    clip.channels = 2;
    clip.samples = {0.0f, 1.0f, -1.0f, 0.5f, 2.0f, -3.0f};
    const std::vector<std::uint8_t> wav = EncodeWav(clip);
    ASSERT_EQ(wav.size(), 44u + 12u);
    auto u16 = [&](size_t at) { return wav[at] | wav[at + 1] << 8; };
    auto u32 = [&](size_t at) { return static_cast<std::uint32_t>(u16(at) | u16(at + 2) << 16); };
    auto s16 = [&](size_t at) { return static_cast<std::int16_t>(u16(at)); };
    EXPECT_EQ(std::string(wav.begin(), wav.begin() + 4), "RIFF");
    EXPECT_EQ(u32(4), 36u + 12u);
    EXPECT_EQ(std::string(wav.begin() + 8, wav.begin() + 16), "WAVEfmt ");
    EXPECT_EQ(u16(20), 1);  // PCM
    EXPECT_EQ(u16(22), 2);  // channels
    EXPECT_EQ(u32(24), 44100u);
    EXPECT_EQ(u32(28), 44100u * 4);
    EXPECT_EQ(u16(32), 4);   // block align
    EXPECT_EQ(u16(34), 16);  // bits
    EXPECT_EQ(u32(40), 12u);
    const std::array<int, 6> expected = {0, 32767, -32767, 16384, 32767, -32767};
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(s16(44 + 2 * i), expected[i]) << i;
}

}  // namespace

#endif  // artgen_lib linked
