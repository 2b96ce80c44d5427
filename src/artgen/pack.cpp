#include "artgen/pack.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "artgen/art.h"
#include "draw.h"

namespace artgen {

namespace {

std::string TwoDigits(int i) {
    return (i < 10 ? "0" : "") + std::to_string(i);
}

// A number as the manifest writes it: "100", "0.5", "99.792".
std::string Number(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.10g", v);
    return buf;
}

using Jobs = std::vector<SpriteJob>;

void AddGems(Jobs& out) {
    for (int i = 0; i < kGemCount; ++i) {
        out.push_back({"gem_base_" + TwoDigits(i), 100, [i] { return Gem(i).base; }});
        out.push_back({"gem_decor_" + TwoDigits(i), 100, [i] { return Gem(i).decor; }});
        out.push_back({"gem_hole_" + TwoDigits(i), 100, [i] { return DrawGemHole(i); }});
    }
}

void AddTiles(Jobs& out) {
    out.push_back({"tile_base", 100, [] { return DrawTileBase(false); }});
    out.push_back({"tile_gray_base", 100, [] { return DrawTileBase(true); }});
    out.push_back({"tile_empty", 100, [] { return DrawTileEmpty(); }});
    out.push_back({"tile_border", 100, [] { return DrawTileBorder(); }});
    for (int s = 0; s < kBorderStyles; ++s)
        for (int p = 0; p < kBorderPieces; ++p)
            out.push_back({"border_" + std::to_string(s) + "_" + std::to_string(p), 100,
                           [s, p] { return DrawBorderPiece(s, p); }});
}

void AddScreens(Jobs& out, const Font& font) {
    const Font* f = &font;
    for (int i = 0; i < kButtonCount; ++i)
        out.push_back({"button_" + TwoDigits(i), 128, [i, f] { return DrawButton(i, *f); }});
    out.push_back({"lock_badge", 128, [] { return DrawLockBadge(); }});
    const char* backNames[kBackgroundCount] = {"back_teal",         "back_milky",  "back_wood",
                                               "back_purple",       "back_triple", "back_title",
                                               "back_wintercampmap"};
    // 360 x 640 pixels covering a 5.625 x 10 unit portrait view; the game stretches them to fit.
    for (int i = 0; i < kBackgroundCount; ++i)
        out.push_back({backNames[i], 64, [i] { return DrawBackground(static_cast<Background>(i)); }});
    out.push_back({"title_overlay", 200, [f] { return DrawTitleOverlay(*f); }});
    out.push_back({"level_complete", 128, [] { return DrawLevelComplete(); }});
    out.push_back({"help_picture", 128, [] { return DrawHelpPicture(); }});
    out.push_back({"ad_banner", 100, [f] { return DrawAdBanner(*f, kEnglishAdWords); }});
    out.push_back({"ad_interstitial", 100, [f] { return DrawAdInterstitial(*f, kEnglishAdWords); }});
    out.push_back({"ad_banner_ru", 100, [f] { return DrawAdBanner(*f, kRussianAdWords); }});
    out.push_back({"ad_interstitial_ru", 100, [f] { return DrawAdInterstitial(*f, kRussianAdWords); }});
}

void AddWidgets(Jobs& out, const Font& font) {
    const Font* f = &font;
    out.push_back({"star_gold", 100, [] { return DrawStar(StarKind::Gold); }});
    out.push_back({"star_blue", 100, [] { return DrawStar(StarKind::Blue); }});
    out.push_back({"star_white", 100, [] { return DrawStar(StarKind::White); }});
    out.push_back({"star_shadow", 100, [] { return DrawStar(StarKind::Shadow); }});
    out.push_back({"star_big", 100, [] { return DrawStar(StarKind::Big); }});
    out.push_back({"glow", 128, [] { return DrawGlow(); }});
    out.push_back({"hint_marker", 100, [] { return DrawHintMarker(); }});
    out.push_back({"curtain", 100, [] { return DrawPlain(128, 128, Grey(1.0f)); }});
    out.push_back({"fade", 100, [] { return DrawPlain(16, 16, Grey(1.0f)); }});
    out.push_back({"meter_bar", 100, [] { return DrawMeterBar(); }});
    // One colour, so a few pixels will do: 13 x 11 at 1000/37 ppu are exactly
    // 0.481 units wide, and a little taller than the bar.
    out.push_back({"meter_mask", 1000.0 / 37.0, [] { return DrawPlain(13, 11, MeterMaskColour()); }});
    out.push_back({"level_box", 100, [] { return DrawLevelBox(); }});
    out.push_back({"menu_plate", 200, [] { return DrawMenuPlate(); }});
    out.push_back({"slider_track", 200, [] { return DrawSliderTrack(); }});
    out.push_back({"slider_knob", 200, [] { return DrawSliderKnob(); }});
    for (int d = 0; d <= 9; ++d)
        out.push_back({"digit_" + std::to_string(d), 100, [d, f] { return DrawDigit(d, *f); }});
    out.push_back({"chain_head", 100, [] { return DrawChainHead(); }});
    out.push_back({"chain_body", 100, [] { return DrawChainBody(); }});
}

void AddGlyphs(Jobs& out, const Font& font) {
    const Font* f = &font;
    for (int code : GlyphCodes())
        out.push_back(
            {"glyph_" + std::to_string(code), kGlyphPpu, [code, f] { return DrawGlyph(*f, code); }});
}

template <typename T>
void SortByName(std::vector<T>& v) {
    std::sort(v.begin(), v.end(), [](const T& a, const T& b) { return a.name < b.name; });
}

}  // namespace

std::vector<int> GlyphCodes() {
    std::vector<int> codes;
    for (int c = 33; c <= 126; ++c) codes.push_back(c);
    codes.push_back(1025);
    for (int c = 1040; c <= 1103; ++c) codes.push_back(c);
    return codes;
}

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
    auto effect = [&out](std::string name, Effect e, int variant = 0) {
        out.push_back({std::move(name), [e, variant] { return SynthEffect(e, variant); }, EffectLoudness(e)});
    };
    effect("snd_button_click", Effect::ButtonClick);
    effect("snd_warning_tick", Effect::WarningTick);
    effect("snd_fail_shut1", Effect::FailShut1);
    effect("snd_fail_shut2", Effect::FailShut2);
    effect("snd_tiles_bump", Effect::TilesBump);
    effect("snd_tile_shift1", Effect::TileShift1);
    effect("snd_tile_shift2", Effect::TileShift2);
    for (int v = 0; v < kCompleteVariants; ++v) {
        effect("snd_tile_complete_" + std::to_string(v), Effect::TileComplete, v);
        effect("snd_bonus_complete_" + std::to_string(v), Effect::BonusComplete, v);
    }
    effect("snd_play_start", Effect::PlayStart);
    effect("snd_game_win", Effect::GameWin);
    effect("snd_game_lose", Effect::GameLose);
    const auto music = [&out](const char* name, Music piece) {
        out.push_back({name, [piece] { return SynthMusic(piece); }, MusicLoudness(piece)});
    };
    music("mus_menu", Music::Menu);
    music("mus_work", Music::Work);
    SortByName(out);
    return out;
}

Pack BuildPack(const Font& font) {
    Pack pack;
    for (const SpriteJob& job : SpriteJobs(font)) pack.sprites.push_back({job.name, job.draw(), job.ppu});
    for (const ClipJob& job : ClipJobs()) pack.clips.push_back({job.name, job.synth()});
    return pack;
}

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
    std::sort(lines.begin(), lines.end(), [](const Line& a, const Line& b) { return a.name < b.name; });
    std::string text = "inlay-pack 1\n";
    for (const Line& l : lines) text += l.text + "\n";
    return text;
}

namespace {

constexpr int kCell = 112, kThumb = 100, kLabel = 14, kColumns = 18;

}  // namespace

Image SheetThumbnail(const Image& picture) {
    const double k = std::min(1.0, kThumb / static_cast<double>(std::max(picture.width, picture.height)));
    const int w = std::max(1, static_cast<int>(std::lround(picture.width * k)));
    const int h = std::max(1, static_cast<int>(std::lround(picture.height * k)));
    Canvas c(w, h);
    c.DrawScaled(picture, 0, 0, w, h);
    return c.ToImage();
}

Image ContactSheet(const std::vector<std::string>& names, const std::vector<Image>& thumbnails,
                   const Font& font) {
    const int rows = static_cast<int>((thumbnails.size() + kColumns - 1) / kColumns);
    Canvas sheet(kColumns * kCell, rows * (kCell + kLabel));
    // A dark checkerboard shows both white and transparent parts.
    for (int y = 0; y < sheet.Height(); ++y)
        for (int x = 0; x < sheet.Width(); ++x)
            sheet.Set(x, y, ((x / 8 + y / 8) % 2) ? Rgb8(58, 64, 76) : Rgb8(70, 77, 90));
    Mask labels(sheet.Width(), sheet.Height());
    for (size_t i = 0; i < thumbnails.size(); ++i) {
        const Image& t = thumbnails[i];
        const int cx = static_cast<int>(i % kColumns) * kCell,
                  cy = static_cast<int>(i / kColumns) * (kCell + kLabel);
        sheet.Draw(FromImage(t), cx + (kCell - t.width) / 2, cy + (kCell - t.height) / 2);
        const std::u32string text(names[i].begin(), names[i].end());
        font.DrawTextCentred(labels, text, 10, cx + kCell / 2.0, cy + kCell + 9);
    }
    sheet.BlendMask(labels, Rgb8(230, 232, 238));
    return sheet.ToImage();
}

}  // namespace artgen
