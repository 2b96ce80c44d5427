// How big the camera's view must be for the game's screens to fit a screen
// of any shape. The screen's own table gives a size for its shape; the view
// grows from there, never shrinks, until
// - the widest board with its border and the longest label over a board fit
//   the width with a margin on both sides, and
// - the boards keep clear of the banner strip along the bottom edge.
#pragma once

namespace inlay {

struct Screen;

struct CameraFit {
    // The widest board: five cells (±2.5) and the drawn part of its border.
    static constexpr float widestBoardHalfWidth = 2.91f;
    // The longest text shown over a board (the first tutorial's hint).
    static constexpr float longestLabelHalfWidth = 2.39f;
    // The lowest board's border bottom, over every level.
    static constexpr float lowestBoardBottom = -4.41f;
    // Kept free between those and the view's edges (and the banner), world units.
    static constexpr float margin = 0.1f;

    // The orthographic size (half the view's height) for a size from the
    // table, the screen's aspect (width / height) and the banner's share of
    // the screen's height.
    static float FitSize(float tableSize, float aspect, float bannerShare);
    // The banner's share of a screen's height.
    static float BannerShare(const Screen& screen);
};

}  // namespace inlay
