/*
 * Turns lists of deferred jobs into a finished pack, then describes it as a text manifest; a
 * separate pair of functions lays pictures out on a contact sheet. The Add functions append sprite
 * jobs to one list, pairing a name and a scale in pixels per unit with a lambda that draws only
 * when called. SpriteJobs sorts that list by name, and ClipJobs does the same for sounds.
 * BuildPack runs both lists in order, so its vectors inherit the sorting. Lambdas that draw text
 * keep a pointer to the caller's font instead of a copy.
 */
#include "artgen/pack.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "artgen/art.h"
#include "draw.h"
#include "pack/PackNames.h"

namespace artgen {

namespace {

// A number as the manifest writes it: "100", "0.5", "99.792".
std::string Number(double v) {
    char buf[32];
    // Ten significant digits with trailing zeros dropped: 100.0 gives "100" and 1000.0 / 37.0
    // gives "27.02702703". Even with a sign and an exponent the text stays well under 32
    // characters.
    std::snprintf(buf, sizeof buf, "%.10g", v);
    return buf;
}

using Jobs = std::vector<SpriteJob>;

// Base and decor are two parts of one Gem(i) result, yet each job calls Gem(i) for itself, so
// neither depends on the other having run. The index is captured by value because the loop is over
// by the time a job runs.
void AddGems(Jobs& out) {
    for (int i = 0; i < kGemCount; ++i) {
        out.push_back({packnames::GemBase(i), 100, [i] { return Gem(i).base; }});
        out.push_back({packnames::GemDecor(i), 100, [i] { return Gem(i).decor; }});
        out.push_back({packnames::GemHole(i), 100, [i] { return DrawGemHole(i); }});
    }
}

void AddTiles(Jobs& out) {
    out.push_back({packnames::kTileBase, 100, [] { return DrawTileBase(false); }});
    out.push_back({packnames::kTileGrayBase, 100, [] { return DrawTileBase(true); }});
    out.push_back({packnames::kTileEmpty, 100, [] { return DrawTileEmpty(); }});
    out.push_back({packnames::kTileBorder, 100, [] { return DrawTileBorder(); }});
    // One job for each pair of style and piece; the glows below depend on the piece alone.
    for (int s = 0; s < kBorderStyles; ++s)
        for (int p = 0; p < kBorderPieces; ++p)
            out.push_back({packnames::Border(s, p), 100, [s, p] { return DrawBorderPiece(s, p); }});
    for (int p = 0; p < kBorderPieces; ++p)
        out.push_back({packnames::BorderGlow(p), 100, [p] { return DrawBorderGlow(p); }});
}

void AddScreens(Jobs& out, const Font& font) {
    // The lambdas copy this pointer, not the Font. It is followed only when a job draws, long
    // after this function has returned.
    const Font* f = &font;
    for (int i = 0; i < kButtonCount; ++i)
        out.push_back({packnames::kButtonNames[i], 128, [i, f] { return DrawButton(i, *f); }});
    out.push_back({packnames::kLockBadge, 128, [] { return DrawLockBadge(); }});
    out.push_back({packnames::kTickBadge, 128, [] { return DrawTickBadge(); }});
    out.push_back({packnames::kChosenRing, 128, [] { return DrawChosenRing(); }});
    out.push_back({packnames::kFocusRing, 128, [] { return DrawFocusRing(); }});
    // 360 x 640 pixels covering a 5.625 x 10 unit portrait view; the game stretches them to fit.
    for (int i = 0; i < kBackgroundCount; ++i)
        out.push_back(
            {packnames::kBackgroundNames[i], 64, [i] { return DrawBackground(static_cast<Background>(i)); }});
    out.push_back({packnames::kTitleOverlay, 200, [f] { return DrawTitleOverlay(*f); }});
    out.push_back({packnames::kLevelComplete, 128, [] { return DrawLevelComplete(); }});
    for (int i = 0; i < packnames::kPlateCount; ++i)
        out.push_back(
            {packnames::kPlateNames[i], 100, [i] { return DrawPlate(static_cast<PlateSlice>(i)); }});
    out.push_back({packnames::kHelpPicture, 128, [] { return DrawHelpPicture(); }});
    using namespace packnames;
    out.push_back({kAdBanner, 100, [f] { return DrawAdBanner(*f); }});
    out.push_back({kAdInterstitial, 100, [f] { return DrawAdInterstitial(*f); }});
    out.push_back({kAdPlay, 200, [] { return DrawAdButton(AdButtonSign::Play); }});
    out.push_back({kAdInstall, 200, [] { return DrawAdButton(AdButtonSign::Install); }});
}

void AddWidgets(Jobs& out, const Font& font) {
    const Font* f = &font;
    out.push_back({packnames::kStarGold, 100, [] { return DrawStar(StarKind::Gold); }});
    out.push_back({packnames::kStarBlue, 100, [] { return DrawStar(StarKind::Blue); }});
    out.push_back({packnames::kStarWhite, 100, [] { return DrawStar(StarKind::White); }});
    out.push_back({packnames::kStarShadow, 100, [] { return DrawStar(StarKind::Shadow); }});
    out.push_back({packnames::kStarBig, 100, [] { return DrawStar(StarKind::Big); }});
    out.push_back({packnames::kStarSlot, 100, [] { return DrawStar(StarKind::Slot); }});
    out.push_back({packnames::kGlow, 128, [] { return DrawGlow(); }});
    out.push_back({packnames::kHintMarker, 100, [] { return DrawHintMarker(); }});
    // Flat fills need no detail: at 100 pixels per unit this one covers 1.28 units a side, and the
    // next one 0.16.
    out.push_back({packnames::kCurtain, 100, [] { return DrawPlain(128, 128, Grey(1.0f)); }});
    out.push_back({packnames::kFade, 100, [] { return DrawPlain(16, 16, Grey(1.0f)); }});
    out.push_back({packnames::kMeterBar, 100, [] { return DrawMeterBar(); }});
    // One colour, so a few pixels will do: 13 x 11 at 1000/37 ppu are exactly
    // 0.481 units wide, and a little taller than the bar.
    out.push_back(
        {packnames::kMeterMask, 1000.0 / 37.0, [] { return DrawPlain(13, 11, MeterMaskColour()); }});
    out.push_back({packnames::kLevelBox, 100, [] { return DrawLevelBox(); }});
    out.push_back({packnames::kMenuPlate, 200, [] { return DrawMenuPlate(); }});
    out.push_back({packnames::kSliderTrack, 200, [] { return DrawSliderTrack(); }});
    out.push_back({packnames::kSliderKnob, 200, [] { return DrawSliderKnob(); }});
    out.push_back({packnames::kSliderKnobOff, 200, [] { return DrawSliderKnobOff(); }});
    out.push_back({packnames::kSliderFill, 200, [] { return DrawSliderFill(); }});
    out.push_back({packnames::kSwitchOn, 200, [] { return DrawSwitch(true); }});
    out.push_back({packnames::kSwitchOff, 200, [] { return DrawSwitch(false); }});
    out.push_back({packnames::kLevelGlow, 100, [] { return DrawLevelGlow(); }});
    for (int d = 0; d < packnames::kDigits; ++d)
        out.push_back({packnames::Digit(d), 100, [d, f] { return DrawDigit(d, *f); }});
    out.push_back({packnames::kChainHead, 100, [] { return DrawChainHead(); }});
    out.push_back({packnames::kChainBody, 100, [] { return DrawChainBody(); }});
}

void AddGlyphs(Jobs& out, const Font& font) {
    const Font* f = &font;
    for (int code : GlyphCodes()) {
        // The glyph and its outline share one scale, so a pixel has the same world size in both
        // sprites.
        out.push_back({packnames::Glyph(code), kGlyphPpu, [code, f] { return DrawGlyph(*f, code); }});
        out.push_back(
            {packnames::GlyphOutline(code), kGlyphPpu, [code, f] { return DrawGlyphOutline(*f, code); }});
    }
}

// Works for any element with a name that can be compared. The order is by byte value, so capitals
// come before small letters, and elements with equal names may end up in either order.
template <typename T>
void SortByName(std::vector<T>& v) {
    std::sort(v.begin(), v.end(), [](const T& a, const T& b) { return a.name < b.name; });
}

}  // namespace

std::vector<int> GlyphCodes() {
    return {packnames::kGlyphCodes.begin(), packnames::kGlyphCodes.end()};
}

// Only collects and sorts; nothing is drawn yet. Because of the final sort, the order of the Add
// calls has no effect on the result.
std::vector<SpriteJob> SpriteJobs(const Font& font) {
    Jobs out;
    AddGems(out);
    AddTiles(out);
    AddScreens(out, font);
    AddWidgets(out, font);
    AddGlyphs(out, font);
    SortByName(out);
    return out;
}

std::vector<ClipJob> ClipJobs() {
    std::vector<ClipJob> out;
    // The recorded loudness comes from the same EffectLoudness that the synthesis levels the clip
    // to, so the two cannot drift apart. The enum and the variant are copied into the inner
    // lambda, which outlives this function; out is used only while the list is being built.
    auto effect = [&out](std::string name, Effect e, int variant = 0) {
        out.push_back({std::move(name), [e, variant] { return SynthEffect(e, variant); }, EffectLoudness(e)});
    };
    effect(packnames::kButtonClick, Effect::ButtonClick);
    effect(packnames::kWarningTick, Effect::WarningTick);
    effect(packnames::kLockedClick, Effect::LockedClick);
    effect(packnames::kFailShut1, Effect::FailShut1);
    effect(packnames::kFailShut2, Effect::FailShut2);
    effect(packnames::kTilesBump, Effect::TilesBump);
    effect(packnames::kTileShift1, Effect::TileShift1);
    effect(packnames::kTileShift2, Effect::TileShift2);
    effect(packnames::kTileMismatch, Effect::TileMismatch);
    // The variant number picks the pitch: both sounds step up two semitones from one variant to
    // the next.
    for (int v = 0; v < kCompleteVariants; ++v) {
        effect(packnames::TileComplete(v), Effect::TileComplete, v);
        effect(packnames::BonusComplete(v), Effect::BonusComplete, v);
    }
    effect(packnames::kPlayStart, Effect::PlayStart);
    effect(packnames::kGameWin, Effect::GameWin);
    effect(packnames::kGameLose, Effect::GameLose);
    const auto music = [&out](const char* name, Music piece) {
        out.push_back({name, [piece] { return SynthMusic(piece); }, MusicLoudness(piece)});
    };
    music(packnames::kMusicMenu, Music::Menu);
    music(packnames::kMusicWork, Music::Work);
    SortByName(out);
    return out;
}

// Makes the assets one after another in the calling thread. A caller that wants them made in
// parallel can take the job lists and run them itself, but must then keep the results in job order
// to match the sorting that Pack promises.
Pack BuildPack(const Font& font) {
    Pack pack;
    // The pivots are left out of the initialiser, so they stay at the centre, 0.5 and 0.5.
    for (const SpriteJob& job : SpriteJobs(font)) pack.sprites.push_back({job.name, job.draw(), job.ppu});
    for (const ClipJob& job : ClipJobs()) pack.clips.push_back({job.name, job.synth()});
    return pack;
}

// Sprite lines hold name, file, width, height, pixels per unit and the two pivots, such as "sprite
// a a.png 13 11 27.02702703 0.5 0.5". Clip lines hold name, file, sample rate, channels, frames
// and a loop flag. Fields are parted by single spaces with no quoting, so names must not contain
// spaces.
std::string ManifestText(const Pack& pack) {
    struct Line {
        std::string name, text;
    };
    std::vector<Line> lines;
    for (const SpriteAsset& s : pack.sprites)
        lines.push_back({s.name, "sprite " + s.name + " " + s.name + ".png " + std::to_string(s.image.width) +
                                     " " + std::to_string(s.image.height) + " " + Number(s.ppu) + " " +
                                     Number(s.pivotX) + " " + Number(s.pivotY)});
    for (const ClipAsset& c : pack.clips)
        lines.push_back({c.name, "clip " + c.name + " " + c.name + ".wav " +
                                     std::to_string(c.clip.sampleRate) + " " +
                                     std::to_string(c.clip.channels) + " " + std::to_string(c.clip.Frames()) +
                                     " " + (c.clip.loop ? "1" : "0")});
    // The two lists are sorted only within themselves; this merges them, so sprite and clip lines
    // may alternate.
    std::sort(lines.begin(), lines.end(), [](const Line& a, const Line& b) { return a.name < b.name; });
    std::string text = "inlay-pack 1\n";
    for (const Line& l : lines) text += l.text + "\n";
    return text;
}

namespace {

// Sizes in pixels. A full-size thumbnail leaves a margin of 6 on each side of its cell, a row with
// its label strip is 126 high, and the sheet is 18 * 112 = 2016 wide.
constexpr int kCell = 112, kThumb = 100, kLabel = 14, kColumns = 18;

}  // namespace

// Fits the longer side into kThumb and keeps the proportions; the cap of 1.0 leaves small pictures
// at their own size. A 360 x 640 picture gets k = 0.15625 and becomes 56 x 100.
Image SheetThumbnail(const Image& picture) {
    const double k = std::min(1.0, kThumb / static_cast<double>(std::max(picture.width, picture.height)));
    // A very thin picture could round to nothing: 1000 x 2 scales to 100 x 0.2, which the lower
    // bound turns into 100 x 1.
    const int w = std::max(1, static_cast<int>(std::lround(picture.width * k)));
    const int h = std::max(1, static_cast<int>(std::lround(picture.height * k)));
    Canvas c(w, h);
    c.DrawScaled(picture, 0, 0, w, h);
    return c.ToImage();
}

// Names and thumbnails are matched by index, so there must be at least as many names as
// thumbnails. Thumbnails are drawn at the size they come in, without further scaling.
Image ContactSheet(const std::vector<std::string>& names, const std::vector<Image>& thumbnails,
                   const Font& font) {
    // Rounds up to whole rows: 18 thumbnails need one row, 19 need two and none need zero.
    const int rows = static_cast<int>((thumbnails.size() + kColumns - 1) / kColumns);
    Canvas sheet(kColumns * kCell, rows * (kCell + kLabel));
    // A dark checkerboard shows both white and transparent parts.
    for (int y = 0; y < sheet.Height(); ++y)
        for (int x = 0; x < sheet.Width(); ++x)
            sheet.Set(x, y, ((x / 8 + y / 8) % 2) ? Rgb8(58, 64, 76) : Rgb8(70, 77, 90));
    // The labels gather in one coverage mask and are blended once after the loop, in a single
    // colour and on top of the pictures.
    Mask labels(sheet.Width(), sheet.Height());
    for (size_t i = 0; i < thumbnails.size(); ++i) {
        const Image& t = thumbnails[i];
        // Thumbnail 20 lands in column 2 of row 1, with its cell's corner at (224, 126).
        const int cx = static_cast<int>(i % kColumns) * kCell,
                  cy = static_cast<int>(i / kColumns) * (kCell + kLabel);
        // Centres the picture in its cell: a 56 x 100 thumbnail is moved in by 28 and 6 pixels.
        sheet.Draw(FromImage(t), cx + (kCell - t.width) / 2, cy + (kCell - t.height) / 2);
        // Widens each byte to one code point, which suits ASCII names.
        const std::u32string text(names[i].begin(), names[i].end());
        font.DrawTextCentred(labels, text, 10, cx + kCell / 2.0, cy + kCell + 9);
    }
    sheet.BlendMask(labels, Rgb8(230, 232, 238));
    return sheet.ToImage();
}

}  // namespace artgen
