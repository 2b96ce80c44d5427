#include "content/Assets.h"

#include "content/StandInArt.h"

namespace inlay::content {
namespace {

constexpr int kGemCount = 30;
constexpr int kButtonCount = 22;
constexpr int kBackgroundCount = 7;

// Stand-ins: plain shapes and tones, until the pack is read.
void FillStandIns(Assets& a) {
    a.white = StandInRect("white", 16, 16, 100.0f);
    for (int i = 0; i < kGemCount; ++i) {
        a.gemBases.push_back(StandInGem(i));
        a.gemDecors.push_back(StandInRect("standin_decor", 8, 8, 100.0f));
        a.gemHoles.push_back(nullptr);
    }
    a.tileBase = StandInRect("tile_base", 128, 128, 100.0f);
    a.tileGrayBase = StandInRect("tile_gray_base", 128, 128, 100.0f);
    a.tileEmpty = StandInRect("tile_empty", 128, 128, 100.0f);
    a.tileBorder = StandInRect("tile_border", 128, 128, 100.0f);
    for (int i = 0; i < 64; ++i) a.borders.push_back(StandInRect("border", 128, 128, 100.0f));
    a.glow = StandInRect("glow", 160, 160, 128.0f);
    a.hintMarker = StandInRect("hint_marker", 128, 128, 100.0f);
    a.curtain = StandInRect("curtain", 128, 128, 100.0f);
    a.fade = StandInRect("fade", 16, 16, 100.0f);
    for (int i = 0; i < 10; ++i) a.digits.push_back(StandInRect("digit", 32, 48, 100.0f));
    a.chainHead = StandInRect("chain_head", 64, 64, 100.0f);
    a.chainBody = StandInRect("chain_body", 64, 64, 100.0f);
    a.starGold = StandInRect("star_gold", 64, 64, 100.0f);
    a.starBlue = StandInRect("star_blue", 64, 64, 100.0f);
    a.starWhite = StandInRect("star_white", 64, 64, 100.0f);
    a.starShadow = StandInRect("star_shadow", 64, 64, 100.0f);
    a.starBig = StandInRect("star_big", 128, 128, 100.0f);
    a.levelComplete = StandInRect("level_complete", 400, 200, 100.0f);
    a.meterBar = StandInRect("meter_bar", 481, 40, 100.0f);
    a.meterMask = StandInRect("meter_mask", 481, 40, 1000.0f);
    a.levelBox = StandInRect("level_box", 96, 96, 100.0f);
    a.sliderTrack = StandInRect("slider_track", 300, 30, 100.0f);
    a.sliderKnob = StandInRect("slider_knob", 60, 60, 100.0f);
    a.helpPicture = StandInRect("help_picture", 500, 350, 100.0f);
    for (int i = 0; i < kButtonCount; ++i) a.buttons.push_back(StandInRect("button", 256, 256, 128.0f));
    for (int i = 0; i < kBackgroundCount; ++i) a.backgrounds.push_back(StandInRect("back", 36, 64, 5.7f));
    a.titleOverlay = StandInRect("title_overlay", 500, 150, 100.0f);
    for (int c = 33; c <= 126; ++c) a.glyphs.push_back(StandInRect("glyph", 24, 40, 100.0f));
    for (int c = 0; c < 65; ++c) a.glyphsRu.push_back(StandInRect("glyph_ru", 24, 40, 100.0f));
    a.adBanner = StandInRect("ad_banner", 640, 100, 100.0f);
    a.adInterstitial = StandInRect("ad_interstitial", 540, 960, 100.0f);

    a.buttonClick = StandInTone("click", 880.0f, 0.05f);
    a.failShut1 = StandInTone("fail_shut1", 220.0f, 0.2f);
    a.failShut2 = StandInTone("fail_shut2", 180.0f, 0.2f);
    a.tilesBump = StandInTone("tiles_bump", 120.0f, 0.1f);
    a.tileShift1 = StandInTone("tile_shift1", 660.0f, 0.08f);
    a.tileShift2 = StandInTone("tile_shift2", 700.0f, 0.08f);
    for (int i = 0; i < 3; ++i) {
        a.tileComplete.push_back(StandInTone("tile_complete", 520.0f + 40.0f * i, 0.15f));
        a.bonusComplete.push_back(StandInTone("bonus_complete", 780.0f + 60.0f * i, 0.15f));
    }
    a.playStart = StandInTone("play_start", 440.0f, 0.3f);
    a.gameWin = StandInTone("game_win", 660.0f, 0.6f);
    a.gameLose = StandInTone("game_lose", 200.0f, 0.6f);
    a.musicMenu = StandInTone("music_menu", 330.0f, 2.0f);
    a.musicWork = StandInTone("music_work", 392.0f, 2.0f);
}

}  // namespace

Assets LoadAssets(const std::string& /*assetDir*/) {
    Assets a;
    FillStandIns(a);
    return a;
}

}  // namespace inlay::content
