// Every picture and sound of the scene, loaded from the art pack (stand-ins
// where the pack has none yet).
#pragma once

#include <future>
#include <string>
#include <utility>
#include <vector>

#include "pack/PackNames.h"
#include "platform/AudioFwd.h"
#include "platform/Log.h"
#include "platform/Texture.h"

namespace inlay::content {

struct Assets {
    SpritePtr white;  // a plain white square, tinted by its users

    // Tiles and gems.
    std::vector<SpritePtr> gemBases, gemDecors, gemHoles;
    SpritePtr tileBase, tileGrayBase, tileEmpty, tileBorder;
    std::vector<SpritePtr> borders;      // style by style, each its pieces in order
    std::vector<SpritePtr> borderGlows;  // a spring's warning over any style's pieces, in piece order
    SpritePtr glow, hintMarker, curtain, fade;
    std::vector<SpritePtr> digits;  // debug digits 0..9
    SpritePtr chainHead, chainBody;

    // Effects and screens.
    SpritePtr starGold, starBlue, starWhite, starShadow, starBig, starSlot, levelComplete;
    SpritePtr meterBar, meterMask, levelBox, sliderTrack, sliderKnob;
    SpritePtr sliderKnobOff, sliderFill;  // a switched-off sound's knob; the groove's filled part
    SpritePtr switchOn, switchOff;        // the settings' on/off switch
    SpritePtr menuPlate;                  // the menu's wide plate for Play and Endless
    std::vector<SpritePtr> plate;         // the pause and result screens' plate, by packnames::Plate
    std::vector<SpritePtr> buttons;       // by packnames::Button
    SpritePtr levelLock;                  // a padlock badge on a locked level's box
    SpritePtr levelTick;                  // a tick badge on a completed level's box
    SpritePtr levelGlow;                  // the halo round the next level's box
    SpritePtr chosenRing;                 // round a chosen button
    SpritePtr focusRing;                  // round what the keyboard's focus is on, cut in nine
    std::vector<SpritePtr> backgrounds;   // by BackImageType
    SpritePtr titleOverlay;
    std::vector<SpritePtr> glyphs;         // by packnames::kGlyphCodes
    std::vector<SpritePtr> glyphOutlines;  // index for index with glyphs; empty with stand-in art
    // The house adverts' pictures, without words: the game writes them over in the player's language.
    struct AdvertPictures {
        SpritePtr banner, card, playButton, installButton;
    };
    AdvertPictures adverts;

    // Sounds.
    AudioClipPtr buttonClick, lockedClick, warningTick, failShut1, failShut2, tilesBump, tileShift1,
        tileShift2, tileMismatch;
    std::vector<AudioClipPtr> tileComplete, bonusComplete;
    AudioClipPtr playStart, gameWin, gameLose, musicMenu, musicWork;

    const SpritePtr& Button(packnames::Button picture) const { return buttons[Index(picture)]; }
};

// Loads the pack from `assetDir`; anything missing is a stand-in.
Assets LoadAssets(const std::string& assetDir);

// The pack read on a helper thread while the display starts, with the
// pictures of the first frame (the start-up meter on its fade) decoded too.
// What the reading logs is held back and sent on by `Take`, so that the log
// reads as if the pack had been loaded at that moment.
class AssetsReadAhead {
  public:
    explicit AssetsReadAhead(const std::string& assetDir);
    // Waits for the reading to end.
    std::shared_ptr<Assets> Take();

  private:
    std::future<std::pair<std::shared_ptr<Assets>, HeldLog>> reading_;
};

}  // namespace inlay::content
