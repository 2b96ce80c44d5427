// How big the camera's view must be for the game's screens to fit a screen
// of any shape. The screen's own table gives a size for its shape.
// - Where the widest board with its border takes less than `fillBelow` of
//   the width there (tablets, square and wide windows), the view shrinks
//   until what the play table shows (the boards with their borders, the
//   labels over them, the labels and pause button along the top edge) fills
//   `fillShare` of the side that reaches it first, and no further than the
//   rules below allow.
// - Everywhere the view grows from there, as far as needed, until
//   - the widest board with its border and the longest label over a board
//     fit the width with a margin on both sides, and
//   - the boards keep clear of the banner strip along the bottom edge.
//   A shrunk view also keeps the labels along its top edge clear of the
//   highest label over a board.
// A landscape screen (see PortraitViewport.h) shows the menus at the 16:9
// phone's view, centred; a level fits the view to its own boards (see
// TableBeh::FitCamera).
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
    // The top of the highest label over a board (the tutorial's hint on two
    // lines), and how far the labels along the view's top edge (the level's
    // number, the tutorial's label under it) reach down from that edge.
    static constexpr float highestHintTop = 4.47f;
    static constexpr float topLabelsDepth = 1.03f;
    // Kept free between those and the view's edges (and the banner), world units.
    static constexpr float margin = 0.1f;
    // Half the view's height for the menus of a landscape screen.
    static constexpr float landscapeMenuSize = 4.9f;
    // The widest board under this share of the view's width makes the view shrink ...
    static constexpr float fillBelow = 0.8f;
    // ... until what the table shows fills this share of one side.
    static constexpr float fillShare = 0.9f;

    // The orthographic size (half the view's height) for a size from the
    // table, the screen's aspect (width / height) and the banner's share of
    // the screen's height.
    static float FitSize(float tableSize, float aspect, float bannerShare);
    // The share of a screen's height kept clear for the banner along its
    // bottom edge: none where no adverts are shown, nor on a landscape
    // screen, whose banner stands in a column beside the board.
    static float BannerShare(const Screen& screen);
};

}  // namespace inlay
