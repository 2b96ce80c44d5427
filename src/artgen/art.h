// Every picture of the pack, drawn in memory. Sizes and pixels-per-unit are listed with the
// catalogue in pack.cpp.
#pragma once

#include "artgen/font.h"
#include "artgen/geometry.h"
#include "artgen/image.h"
#include "pack/PackNames.h"

namespace artgen {

// Gems: grey pictures tinted by the game, 128 x 128, and their white flares.
constexpr int kGemCount = packnames::kGems;
constexpr int kGemSize = 128;
constexpr double kGemUnitPx = 44.0;  // pixels per unit of the gem shapes
Shape GemShape(int index);           // unit space, centred on the picture
struct GemPictures {
    Image base;   // grey shape
    Image decor;  // white flare, inside the shape
};
GemPictures DrawGem(int index);
// The same pictures, drawn once per run and then shared (safe to call from several threads).
const GemPictures& Gem(int index);
// The place of a gem: its silhouette (the same coverage, pixel for pixel) drawn as a dark
// recess with a shadow inside the upper-left edge and a lit rim inside the lower-right one.
Image DrawGemHole(int index);

// Tile bodies, 128 x 128.
Image DrawTileBase(bool grey);
Image DrawTileEmpty();  // pure white where the under colour shows
Image DrawTileBorder();
// The under colour every palette puts into the empty tile (used to smooth the well's edge).
Rgba UnderColour();

// Board frames: 8 styles x 8 pieces, 128 x 128.
constexpr int kBorderStyles = packnames::kBorderStyles;
constexpr int kBorderPieces = packnames::kBorderPieces;
Image DrawBorderPiece(int style, int piece);
// A spring's warning over a frame piece of any style, 128 x 128 and in the piece's geometry: a
// white glow, tinted red by the game, nearly hiding the frame and fading in a halo beyond it.
Image DrawBorderGlow(int piece);

// Buttons, 256 x 256.
constexpr int kButtonCount = packnames::kButtonCount;  // in the order of packnames::Button
Image DrawButton(int index, const Font& font);
// The level select's mark of a locked level: a padlock on a badge like the buttons', 256 x 256.
Image DrawLockBadge();
// The level select's mark of a completed level: a white tick on a green badge, 256 x 256.
Image DrawTickBadge();
// A gold ring drawn round a chosen button (the language in use), centred as a button's badge.
constexpr int kChosenRingSize = 320;
Image DrawChosenRing();
// The keyboard's focus ring, 96 x 96, cut in nine by the game to fit what has the focus.
constexpr int kFocusRingSize = 96;
constexpr int kFocusRingCorner = kFocusRingSize / 3;  // the game cuts it in thirds
Image DrawFocusRing();

using Background = packnames::Background;  // Teal, Milky, Wood, Purple, Triple, Title, WinterCampMap
constexpr int kBackgroundCount = packnames::kBackgroundCount;
Image DrawBackground(Background kind);

Image DrawTitleOverlay(const Font& font);
Image DrawLevelComplete();

enum class StarKind { Gold, Blue, White, Shadow, Big, Slot };
Image DrawStar(StarKind kind);

Image DrawGlow();
Image DrawHintMarker();
Image DrawPlain(int width, int height, Rgba colour);
Image DrawMeterBar();
Rgba MeterMaskColour();
Image DrawLevelBox();
// The menu's wide plate for a big control: an icon and a white label go on it, drawn by the game.
// 720 x 200 pixels at 200 ppu: 3.6 x 1 units, drawn unscaled.
constexpr int kMenuPlateWidth = 720, kMenuPlateHeight = 200;
Image DrawMenuPlate();
// The plate under the words and buttons of the pause and result screens, at 100 ppu: 6 units wide
// with its shadow, the plate itself 5.6, cut into three slices (packnames::Plate): its top end,
// a strip of its straight middle and its bottom end. The plate's edge lies kPlateTopMarginPx
// below the top slice's top and kPlateBottomMarginPx above the bottom slice's bottom.
constexpr int kPlateWidthPx = 600, kPlateBodyPx = 560;
constexpr int kPlateEndPx = 80, kPlateMiddlePx = 16;
constexpr int kPlateTopMarginPx = 10, kPlateBottomMarginPx = 24;
using PlateSlice = packnames::Plate;  // Top, Middle, Bottom
Image DrawPlate(PlateSlice slice);
Image DrawSliderTrack();
Image DrawSliderKnob();
Image DrawSliderKnobOff();
Image DrawSliderFill();
// The settings' on/off switch, 240 x 128 pixels at 200 ppu.
constexpr int kSwitchWidth = 240, kSwitchHeight = 128;
Image DrawSwitch(bool on);
Image DrawLevelGlow();
Image DrawHelpPicture();
Image DrawDigit(int digit, const Font& font);
Image DrawChainHead();
Image DrawChainBody();
// The house adverts' pictures carry no words but the game's name: the game writes
// their words, and what an advert says of the player (the best score), over them as
// text in the player's language.
// A banner four times as wide as tall: gems and the name on the left, and on the right a
// dark plate that the game covers with the banner's button (DrawAdButton) or writes the
// best score on. The plate's centre lies
// kAdBannerPlateX units right of the picture's middle at 100 pixels a unit.
constexpr double kAdBannerPlateX = 1.27;
Image DrawAdBanner(const Font& font);
// The banner's button, the plate's size (1.3 x 0.76 units) at 200 pixels a unit: a green pill
// with a white sign that needs no words, the play triangle or an arrow down into a tray.
enum class AdButtonSign { Play, Install };
Image DrawAdButton(AdButtonSign sign);
// The card between levels, 540 x 960: everything within the middle that a screen of any
// shape shows of it, with room at kAdCardBestY (units below its middle at 100 pixels a
// unit) for the best score the game writes there, and room under the title, under the
// board and at the bottom for the card's words.
constexpr double kAdCardBestY = -2.35;
Image DrawAdInterstitial(const Font& font);

// Sprite-font glyphs: white on transparent, all of one height with one baseline row; the width
// of each picture is the glyph's advance. Drawn at scale 1, capitals are 0.20 units tall.
constexpr double kGlyphPpu = 300.0;
int GlyphHeight(const Font& font);
int GlyphBaselineRow(const Font& font);  // from the top
double GlyphEmPx();
Image DrawGlyph(const Font& font, int code);
// The glyph's outline: its shape grown by GlyphOutlinePx() texels on every side, white on
// transparent, in a picture that much larger all round, to be drawn centred under the glyph.
Image DrawGlyphOutline(const Font& font, int code);
int GlyphOutlinePx();

}  // namespace artgen
