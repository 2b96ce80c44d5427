/*
 * Fills an Assets struct from an art pack on disk, or with generated shapes and tones when there
 * is no usable pack. LoadAssets opens a PackReader, whose manifest must be parsed before a picture
 * or clip is looked up, and then either ReadPack or FillStandIns sets the fields. Pictures only
 * have their size checked at load and are decoded when first needed, while looped music is
 * streamed. Outside Emscripten the sounds are read on a second thread, which works because the two
 * readers write different fields and only read the shared manifest. AssetsReadAhead runs the whole
 * load on a thread and hands over the result together with its held messages.
 */
#include "content/Assets.h"

#include <algorithm>
#include <cmath>

#include "content/PackManifest.h"
#include "content/StandInArt.h"
#include "pack/PackNames.h"
#include "platform/Audio.h"
#include "platform/ImageIO.h"
#include "platform/Log.h"
#include "platform/PcmStream.h"

namespace inlay::content {
namespace {

// Stand-ins: plain shapes and tones, until the pack is read.
void FillStandIns(Assets& a) {
    a.white = StandInRect("white", 16, 16, 100.0f);
    for (int i = 0; i < packnames::kGems; ++i) {
        a.gemBases.push_back(StandInGem(i));
        a.gemDecors.push_back(StandInRect("standin_decor", 8, 8, 100.0f));
        // A null entry keeps this list index for index with gemBases; a gem without a hole picture
        // is a normal case in the pack too.
        a.gemHoles.push_back(nullptr);
    }
    // The last argument is pixels per unit, so 128 pixels at 100 make a tile 1.28 units wide.
    a.tileBase = StandInRect("tile_base", 128, 128, 100.0f);
    a.tileGrayBase = StandInRect("tile_gray_base", 128, 128, 100.0f);
    a.tileEmpty = StandInRect("tile_empty", 128, 128, 100.0f);
    a.tileBorder = StandInRect("tile_border", 128, 128, 100.0f);
    // One flat list, with no nesting by style, in the same length as the one ReadPictures builds.
    for (int i = 0; i < packnames::kBorderStyles * packnames::kBorderPieces; ++i)
        a.borders.push_back(StandInRect("border", 128, 128, 100.0f));
    for (int i = 0; i < packnames::kBorderPieces; ++i)
        a.borderGlows.push_back(StandInRect("border_glow", 128, 128, 100.0f));
    a.glow = StandInRect("glow", 160, 160, 128.0f);
    a.hintMarker = StandInRect("hint_marker", 128, 128, 100.0f);
    a.curtain = StandInRect("curtain", 128, 128, 100.0f);
    a.fade = StandInRect("fade", 16, 16, 100.0f);
    for (int i = 0; i < packnames::kDigits; ++i) a.digits.push_back(StandInRect("digit", 32, 48, 100.0f));
    a.chainHead = StandInRect("chain_head", 64, 64, 100.0f);
    a.chainBody = StandInRect("chain_body", 64, 64, 100.0f);
    a.starGold = StandInRect("star_gold", 64, 64, 100.0f);
    a.starBlue = StandInRect("star_blue", 64, 64, 100.0f);
    a.starWhite = StandInRect("star_white", 64, 64, 100.0f);
    a.starShadow = StandInRect("star_shadow", 64, 64, 100.0f);
    a.starBig = StandInRect("star_big", 128, 128, 100.0f);
    a.starSlot = StandInRect("star_slot", 64, 64, 100.0f);
    a.levelComplete = StandInRect("level_complete", 400, 200, 100.0f);
    a.meterBar = StandInRect("meter_bar", 481, 40, 100.0f);
    // At 1000 pixels per unit the mask is 0.481 by 0.04 units, a tenth of the bar above in each
    // direction although both have the same pixels.
    a.meterMask = StandInRect("meter_mask", 481, 40, 1000.0f);
    a.levelBox = StandInRect("level_box", 96, 96, 100.0f);
    a.menuPlate = StandInRect("menu_plate", 720, 200, 200.0f);
    a.plate = {StandInRect("plate_top", 600, 80, 100.0f), StandInRect("plate_middle", 600, 16, 100.0f),
               StandInRect("plate_bottom", 600, 80, 100.0f)};
    a.sliderTrack = StandInRect("slider_track", 300, 30, 100.0f);
    a.sliderKnob = StandInRect("slider_knob", 60, 60, 100.0f);
    a.sliderKnobOff = StandInRect("slider_knob_off", 60, 60, 100.0f);
    a.sliderFill = StandInRect("slider_fill", 300, 30, 100.0f);
    a.switchOn = StandInRect("switch_on", 120, 64, 100.0f);
    a.switchOff = StandInRect("switch_off", 120, 64, 100.0f);
    a.levelGlow = StandInRect("level_glow", 160, 160, 100.0f);
    // 256 pixels at 128 per unit give the 2-unit picture that the button prefab's scale counts on.
    for (int i = 0; i < packnames::kButtonCount; ++i)
        a.buttons.push_back(StandInRect("button", 256, 256, 128.0f));
    a.levelLock = StandInRect("lock_badge", 256, 256, 128.0f);
    a.levelTick = StandInRect("tick_badge", 256, 256, 128.0f);
    a.chosenRing = StandInRect("chosen_ring", 320, 320, 128.0f);
    a.focusRing = StandInRect("focus_ring", 96, 96, 128.0f);
    // A small texture stretched over the screen: 36 by 64 pixels at 5.7 per unit cover about 6.3
    // by 11.2 units.
    for (int i = 0; i < packnames::kBackgroundCount; ++i)
        a.backgrounds.push_back(StandInRect("back", 36, 64, 5.7f));
    a.titleOverlay = StandInRect("title_overlay", 500, 150, 100.0f);
    for (size_t c = 0; c < packnames::kGlyphCodes.size(); ++c)
        a.glyphs.push_back(StandInRect("glyph", 24, 40, 100.0f));
    a.adverts = {StandInRect("ad_banner", 400, 100, 100.0f), StandInRect("ad_interstitial", 540, 960, 100.0f),
                 StandInRect("ad_play", 260, 152, 200.0f), StandInRect("ad_install", 260, 152, 200.0f)};

    a.buttonClick = StandInTone("click", 880.0f, 0.05f);
    a.warningTick = StandInTone("warning_tick", 180.0f, 0.1f);
    a.lockedClick = StandInTone("locked_click", 520.0f, 0.04f);
    a.failShut1 = StandInTone("fail_shut1", 220.0f, 0.2f);
    a.failShut2 = StandInTone("fail_shut2", 180.0f, 0.2f);
    a.tilesBump = StandInTone("tiles_bump", 120.0f, 0.1f);
    a.tileShift1 = StandInTone("tile_shift1", 660.0f, 0.08f);
    a.tileShift2 = StandInTone("tile_shift2", 700.0f, 0.08f);
    a.tileMismatch = StandInTone("tile_mismatch", 240.0f, 0.12f);
    for (int i = 0; i < packnames::kCompleteVariants; ++i) {
        // The tone rises with the variant: 520 for variant 0 and 560 for variant 1 here, 780 and
        // 840 for the bonus below.
        a.tileComplete.push_back(StandInTone("tile_complete", 520.0f + 40.0f * i, 0.15f));
        a.bonusComplete.push_back(StandInTone("bonus_complete", 780.0f + 60.0f * i, 0.15f));
    }
    a.playStart = StandInTone("play_start", 440.0f, 0.3f);
    a.gameWin = StandInTone("game_win", 660.0f, 0.6f);
    a.gameLose = StandInTone("game_lose", 200.0f, 0.6f);
    a.musicMenu = StandInTone("music_menu", 330.0f, 2.0f);
    a.musicWork = StandInTone("music_work", 392.0f, 2.0f);
}

// A picture whose header matches the manifest; its pixels are decoded when
// first needed. A file found damaged only then shows the placeholder.
TexturePtr LazyPicture(const std::string& path, const SpriteEntry& e, std::string& error) {
    int width = 0, height = 0;
    if (!ReadPngSize(path, width, height, error)) return nullptr;
    // The later decode asks for exactly the manifest's size, so a mismatch is refused here, while
    // the caller can still swap in a placeholder.
    if (width != e.width || height != e.height) {
        error = "it is " + std::to_string(width) + "x" + std::to_string(height) + ", the manifest says " +
                std::to_string(e.width) + "x" + std::to_string(e.height);
        return nullptr;
    }
    // The callback captures the path and the entry by value because it may run long after the
    // PackReader and its manifest, which are local to LoadAssets, are gone.
    return std::make_shared<Texture>(
        width, height, [path, e](std::vector<Color32>& pixels, std::string& why) {
            std::string fault;
            // The file is opened a second time here, so it can fail even though its header was
            // good at load.
            if (LoadPngOfSize(path, e.width, e.height, pixels, fault)) return true;
            why = "Art pack file " + path + " is missing or damaged (" + fault + "); showing a placeholder.";
            // The pixels are filled even on failure, at the size the sprite was made with, so the
            // texture still has something to show.
            FillPlaceholder(pixels, e.width, e.height);
            return false;
        });
}

// Music is read from its file while it plays.
AudioClipPtr StreamedWav(const std::string& path, const std::string& name, std::string& error) {
    std::shared_ptr<PcmStream> stream = PcmStream::Open(path, error);
    if (!stream) return nullptr;
    auto clip = std::make_shared<AudioClip>();
    clip->name = name;
    // Rate and channels have to be read before the move below, which leaves the local pointer
    // null. The clip then keeps the stream alive.
    clip->sampleRate = stream->SampleRate();
    clip->channels = stream->Channels();
    clip->stream = std::move(stream);
    return clip;
}

// Reads pictures and clips named in the pack's manifest. Anything missing or
// damaged is reported with its file name and replaced by a visible placeholder.
class PackReader {
  public:
    explicit PackReader(std::string dir) : dir_(std::move(dir)) {}

    // Has to succeed before Sprite or Clip is of use, since both look names up in the manifest it
    // fills. It returns false only when the manifest as a whole cannot be used; errors in single
    // lines are logged and still give true.
    bool Open() {
        std::vector<unsigned char> bytes;
        std::string path = dir_ + "/manifest.txt";
        std::string error;
        if (!ReadFileBytes(path, bytes, kMaxManifestBytes, error)) {
            // The exact text "missing" is told apart from other read errors only to word the
            // message.
            Log::Error("Art pack manifest " + path +
                       (error == "missing" ? " is missing" : " cannot be read (" + error + ")") +
                       "; showing placeholders.");
            return false;
        }
        if (!ParseManifest(std::string(bytes.begin(), bytes.end()), manifest_, error)) {
            Log::Error("Art pack manifest " + path + " is damaged (" + error + "); showing placeholders.");
            return false;
        }
        // A bad line costs only its own picture or sound.
        for (const std::string& e : manifest_.errors) {
            Log::Error("Art pack manifest " + path + ", " + e + "; only that picture or sound is replaced.");
        }
        return true;
    }

    // Lets a caller treat a picture as optional: asking here logs nothing, while calling Sprite
    // for an absent name reports an error.
    bool HasSprite(const std::string& name) const { return manifest_.sprites.count(name) > 0; }

    // The fallback size counts only when the manifest has no entry for the name. With an entry, a
    // placeholder takes the size and pixels per unit from there, so the layout holds even if the
    // file is bad.
    SpritePtr Sprite(const std::string& name, int fallbackW = 64, int fallbackH = 64) {
        auto it = manifest_.sprites.find(name);
        if (it == manifest_.sprites.end()) {
            // A bad manifest line has been reported already.
            if (!manifest_.damagedNames.count(name)) {
                Log::Error("Art pack has no picture '" + name + "'; showing a placeholder.");
            }
            // With no entry the density is unknown and 100 is assumed, so a fallback of 128 by 128
            // comes out 1.28 units wide.
            return Placeholder(name, fallbackW, fallbackH, 100.0f);
        }
        const SpriteEntry& e = it->second;
        std::string path = dir_ + "/" + e.file;
        std::string error;
        // The header's size is compared with the manifest before any decoding.
        TexturePtr tex = LazyPicture(path, e, error);
        if (!tex) {
            Log::Error("Art pack file " + path + " is missing or damaged (" + error +
                       "); showing a placeholder.");
            return Placeholder(name, e.width, e.height, e.pixelsPerUnit);
        }
        tex->name = name;
        // The rectangle covers the whole texture, as each picture has a file and a texture of its
        // own.
        return Sprite::Create(tex, Rect{0, 0, static_cast<float>(e.width), static_cast<float>(e.height)},
                              e.pivot, e.pixelsPerUnit, name);
    }

    // Finds a clip by name and gives a silent one on failure, so callers get no null from here. As
    // with pictures, a name on a damaged manifest line is not reported twice.
    AudioClipPtr Clip(const std::string& name) {
        auto it = manifest_.clips.find(name);
        // Without an entry there is no file to name, so the sound's own name stands in for the
        // path in the message below.
        std::string path = it == manifest_.clips.end() ? name : dir_ + "/" + it->second.file;
        // This text is used only when there is no entry, where no loader runs; the loaders take
        // the same string to report their own errors.
        std::string error = "not in the manifest";
        // Three cases: no entry gives null, a looped clip is streamed, and the rest are loaded
        // whole. A looped clip for which IsClipProvided is true also goes through LoadWav.
        AudioClipPtr clip = it == manifest_.clips.end()                ? nullptr
                            : it->second.loop && !IsClipProvided(path) ? StreamedWav(path, name, error)
                                                                       : LoadWav(path, error);
        if (!clip) {
            if (it == manifest_.clips.end() && manifest_.damagedNames.count(name)) return Silent(name);
            Log::Error("Art pack sound " + path + " is missing or damaged (" + error + "); it stays silent.");
            return Silent(name);
        }
        return clip;
    }

  private:
    // 1 << 20 is 1,048,576 bytes, the limit passed to ReadFileBytes for the manifest.
    static constexpr size_t kMaxManifestBytes = 1u << 20;
    // The largest side of a placeholder's texture: a big picture's
    // placeholder is a small checker drawn at the picture's world size, so
    // that a manifest claiming huge pictures costs a few kilobytes for each.
    static constexpr int kPlaceholderSide = 64;

    // Shrinks the checker and the density by one factor, so the world size stays. For 720 by 200
    // at 200 per unit the scale is 64 / 720, giving 64 by 18 pixels at about 17.8 per unit: still
    // 3.6 units wide, with the height off only by rounding.
    static SpritePtr Placeholder(const std::string& name, int w, int h, float ppu) {
        const int longest = std::max(w, h);
        if (longest <= kPlaceholderSide) return StandInPlaceholder(name, w, h, ppu);
        const float scale = static_cast<float>(kPlaceholderSide) / static_cast<float>(longest);
        // A thin picture could round to nothing: 1000 by 4 scales to a height of 0.256, which
        // lround makes 0, so each side is kept at 1 or more.
        const int sw = std::max(1, static_cast<int>(std::lround(w * scale)));
        const int sh = std::max(1, static_cast<int>(std::lround(h * scale)));
        return StandInPlaceholder(name, sw, sh, ppu * scale);
    }

    static AudioClipPtr Silent(const std::string& name) {
        auto silent = std::make_shared<AudioClip>();
        silent->name = name;
        // A run of zero samples instead of an empty clip, so that a failed sound still has
        // something to play.
        silent->samples.assign(441, 0.0f);
        return silent;
    }

    std::string dir_;
    // Filled by Open and only read afterwards. Sprite and Clip run at the same time on two threads
    // in ReadPack, so neither may change it without a lock.
    PackManifest manifest_;
};

// Sets the picture fields and must not touch the sound fields, which ReadSounds may be writing at
// the same moment. Lists are cleared before they are refilled, so that index 0 stays the first
// picture even if the struct held something before.
void ReadPictures(PackReader& pack, Assets& a) {
    using namespace packnames;
    // White uses the same pack picture as fade further down; the two calls make two separate
    // textures.
    a.white = pack.Sprite(kFade, 16, 16);
    a.gemBases.clear();
    a.gemDecors.clear();
    a.gemHoles.clear();
    for (int i = 0; i < kGems; ++i) {
        a.gemBases.push_back(pack.Sprite(GemBase(i), 128, 128));
        a.gemDecors.push_back(pack.Sprite(GemDecor(i), 128, 128));
        const std::string hole = GemHole(i);
        // A missing hole picture is allowed: it gives null without a message, and the push still
        // happens so that the three gem lists stay in step.
        a.gemHoles.push_back(pack.HasSprite(hole) ? pack.Sprite(hole) : nullptr);
    }
    a.tileBase = pack.Sprite(kTileBase, 128, 128);
    a.tileGrayBase = pack.Sprite(kTileGrayBase, 128, 128);
    a.tileEmpty = pack.Sprite(kTileEmpty, 128, 128);
    a.tileBorder = pack.Sprite(kTileBorder, 128, 128);
    a.borders.clear();
    for (int style = 0; style < kBorderStyles; ++style) {
        // Pieces run fastest, so piece p of style s ends up at index s * kBorderPieces + p.
        for (int piece = 0; piece < kBorderPieces; ++piece)
            a.borders.push_back(pack.Sprite(Border(style, piece), 128, 128));
    }
    a.borderGlows.clear();
    for (int piece = 0; piece < kBorderPieces; ++piece)
        a.borderGlows.push_back(pack.Sprite(BorderGlow(piece), 128, 128));
    a.glow = pack.Sprite(kGlow);
    a.hintMarker = pack.Sprite(kHintMarker);
    a.curtain = pack.Sprite(kCurtain, 128, 128);
    a.fade = pack.Sprite(kFade, 16, 16);
    a.digits.clear();
    for (int d = 0; d < kDigits; ++d) a.digits.push_back(pack.Sprite(Digit(d), 32, 48));
    a.chainHead = pack.Sprite(kChainHead);
    a.chainBody = pack.Sprite(kChainBody);
    a.starGold = pack.Sprite(kStarGold);
    a.starBlue = pack.Sprite(kStarBlue);
    a.starWhite = pack.Sprite(kStarWhite);
    a.starShadow = pack.Sprite(kStarShadow);
    a.starBig = pack.Sprite(kStarBig);
    a.starSlot = pack.Sprite(kStarSlot);
    a.levelComplete = pack.Sprite(kLevelComplete);
    a.meterBar = pack.Sprite(kMeterBar);
    a.meterMask = pack.Sprite(kMeterMask);
    a.levelBox = pack.Sprite(kLevelBox);
    a.menuPlate = pack.Sprite(kMenuPlate);
    a.plate.clear();
    // The plate's parts are found by index later, so they must be pushed in the order of
    // kPlateNames.
    for (const char* name : kPlateNames) a.plate.push_back(pack.Sprite(name));
    a.sliderTrack = pack.Sprite(kSliderTrack);
    a.sliderKnob = pack.Sprite(kSliderKnob);
    a.sliderKnobOff = pack.Sprite(kSliderKnobOff);
    a.sliderFill = pack.Sprite(kSliderFill);
    a.switchOn = pack.Sprite(kSwitchOn);
    a.switchOff = pack.Sprite(kSwitchOff);
    a.levelGlow = pack.Sprite(kLevelGlow);
    a.buttons.clear();
    for (const char* name : kButtonNames) a.buttons.push_back(pack.Sprite(name, 256, 256));
    a.levelLock = pack.Sprite(kLockBadge, 256, 256);
    a.levelTick = pack.Sprite(kTickBadge, 256, 256);
    a.chosenRing = pack.Sprite(kChosenRing, 320, 320);
    a.focusRing = pack.Sprite(kFocusRing, 96, 96);
    a.backgrounds.clear();
    for (const char* name : kBackgroundNames) a.backgrounds.push_back(pack.Sprite(name, 36, 64));
    a.titleOverlay = pack.Sprite(kTitleOverlay);
    a.glyphs.clear();
    a.glyphOutlines.clear();
    for (char32_t code : kGlyphCodes) {
        const int c = static_cast<int>(code);
        a.glyphs.push_back(pack.Sprite(Glyph(c), 24, 40));
        // Pushed in the same pass as the glyph to keep the indexes equal. The outline's fallback
        // size is 16 pixels larger each way than the glyph's, or 8 on each side.
        a.glyphOutlines.push_back(pack.Sprite(GlyphOutline(c), 40, 56));
    }
    a.adverts = {pack.Sprite(kAdBanner), pack.Sprite(kAdInterstitial), pack.Sprite(kAdPlay),
                 pack.Sprite(kAdInstall)};
}

// The counterpart of ReadPictures for the sound fields. It may run on a helper thread, so it must
// leave the picture fields alone.
void ReadSounds(PackReader& pack, Assets& a) {
    using namespace packnames;
    a.buttonClick = pack.Clip(kButtonClick);
    a.warningTick = pack.Clip(kWarningTick);
    a.lockedClick = pack.Clip(kLockedClick);
    a.failShut1 = pack.Clip(kFailShut1);
    a.failShut2 = pack.Clip(kFailShut2);
    a.tilesBump = pack.Clip(kTilesBump);
    a.tileShift1 = pack.Clip(kTileShift1);
    a.tileShift2 = pack.Clip(kTileShift2);
    a.tileMismatch = pack.Clip(kTileMismatch);
    a.tileComplete.clear();
    a.bonusComplete.clear();
    for (int i = 0; i < kCompleteVariants; ++i) {
        a.tileComplete.push_back(pack.Clip(TileComplete(i)));
        a.bonusComplete.push_back(pack.Clip(BonusComplete(i)));
    }
    a.playStart = pack.Clip(kPlayStart);
    a.gameWin = pack.Clip(kGameWin);
    a.gameLose = pack.Clip(kGameLose);
    a.musicMenu = pack.Clip(kMusicMenu);
    a.musicWork = pack.Clip(kMusicWork);
}

// The sounds are read on a helper thread while the pictures are; what that
// logs follows the pictures' messages, as if it had been read after them.
void ReadPack(PackReader& pack, Assets& a) {
#ifdef __EMSCRIPTEN__
    // This build reads one after the other on the calling thread, which gives the same order of
    // messages without holding any back.
    ReadPictures(pack, a);
    ReadSounds(pack, a);
#else
    // Capturing by reference is sound because the thread cannot outlive this call: get waits for
    // it below, and if ReadPictures throws, the destructor of a future from std::async waits too.
    auto sounds = std::async(std::launch::async, [&pack, &a] {
        HeldLog log;
        LogHold hold(log);
        ReadSounds(pack, a);
        return log;
    });
    ReadPictures(pack, a);
    // Waits for the sounds, so that the struct is complete on return, and sends their messages
    // only now that the pictures have logged theirs.
    sounds.get().Send();
#endif
}

}  // namespace

// Starts the load at once and returns without waiting. The directory is copied into the lambda,
// since the caller's string may be gone before the thread reads it.
AssetsReadAhead::AssetsReadAhead(const std::string& assetDir)
    : reading_(std::async(std::launch::async, [assetDir] {
          HeldLog log;
          LogHold hold(log);
          auto assets = std::make_shared<Assets>(LoadAssets(assetDir));
          // Other pictures stay undecoded until needed; these three are decoded here so that the
          // first frame need not wait for them.
          for (const SpritePtr& picture : {assets->fade, assets->meterBar, assets->meterMask})
              picture->texture->LoadPixels();
          return std::make_pair(std::move(assets), std::move(log));
      })) {}

// May be called only once, because get leaves the future without a result. Both the messages and
// the assets reach the calling thread here.
std::shared_ptr<Assets> AssetsReadAhead::Take() {
    auto [assets, log] = reading_.get();
    log.Send();
    return assets;
}

Assets LoadAssets(const std::string& assetDir) {
    Assets a;
    PackReader pack(assetDir);
    // An empty directory means no pack was asked for, so Open is skipped and nothing is logged as
    // missing.
    if (!assetDir.empty() && pack.Open()) {
        ReadPack(pack, a);  // which sets every picture and sound
        return a;
    }
    FillStandIns(a);
    if (assetDir.empty()) return a;
    // Without a readable manifest every picture is a placeholder.
    for (auto* list : {&a.gemBases, &a.buttons, &a.glyphs, &a.borders}) {
        // Entries are replaced in place, so the lists keep their lengths and indexes; each becomes
        // 0.64 units across.
        for (auto& s : *list) s = StandInPlaceholder("placeholder", 64, 64, 100.0f);
    }
    return a;
}

}  // namespace inlay::content
