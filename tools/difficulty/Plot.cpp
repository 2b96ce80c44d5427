/*
 * Draws a line chart into an in-memory RGB image and writes it out as a PNG. WritePlot maps level
 * indexes and percentages to pixels, then paints in layers: title and grid first, then ticks and
 * axes, then each series with its legend entry, so later layers cover earlier ones. Lines, markers
 * and glyphs are all built from filled rectangles, and every pixel passes through the one
 * bounds-checked setter, so shapes may run over the edge. Nothing reaches the disk until the final
 * save, whose result is the return value.
 */
#include "Plot.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace difficulty {
namespace {

struct Rgb {
    uint8_t r, g, b;
};

constexpr Rgb kWhite{255, 255, 255};
constexpr Rgb kInk{40, 40, 48};
constexpr Rgb kGrid{222, 222, 228};
// Series take these in order and wrap round, so a sixth series would share the first one's colour.
constexpr Rgb kLines[] = {{38, 110, 190}, {230, 130, 30}, {200, 40, 60}, {60, 160, 80}, {120, 80, 170}};

// 5 x 7 pixel glyphs, top row first.
const std::map<char, const char*>& Font() {
    // Each glyph is 35 characters, '#' for ink, and the pixel at (row, col) is character row * 5 +
    // col. A new glyph must keep that length, since the drawing loop reads all 35 without
    // checking. The map is built once, on first use.
    static const std::map<char, const char*> font = {
        {'0', ".###.#...##..###.#.###..##...#.###."}, {'1', "..#...##....#....#....#....#...###."},
        {'2', ".###.#...#....#...#...#...#...#####"}, {'3', "####.....#....#.###.....#....#####."},
        {'4', "...#...##..#.#.#..#.#####...#....#."}, {'5', "#####....#####.....#....##...#.###."},
        {'6', "..##..#...#....####.#...##...#.###."}, {'7', "#####....#...#...#...#....#....#..."},
        {'8', ".###.#...##...#.###.#...##...#.###."}, {'9', ".###.#...##...#.####....#...#..##.."},
        {'A', ".###.#...##...#######...##...##...#"}, {'B', "####.#...##...#####.#...##...#####."},
        {'C', ".###.#...##....#....#....#...#.###."}, {'D', "###..#..#.#...##...##...##..#.###.."},
        {'E', "######....#....####.#....#....#####"}, {'F', "######....#....####.#....#....#...."},
        {'G', ".###.#...##....#.####...##...#.####"}, {'H', "#...##...##...#######...##...##...#"},
        {'I', ".###...#....#....#....#....#...###."}, {'L', "#....#....#....#....#....#....#####"},
        {'M', "#...###.###.#.##...##...##...##...#"}, {'N', "#...##...###..##.#.##..###...##...#"},
        {'O', ".###.#...##...##...##...##...#.###."}, {'P', "####.#...##...#####.#....#....#...."},
        {'R', "####.#...##...#####.#.#..#..#.#...#"}, {'S', ".#####....#.....###.....#....#####."},
        {'T', "#####..#....#....#....#....#....#.."}, {'U', "#...##...##...##...##...##...#.###."},
        {'V', "#...##...##...##...##...#.#.#...#.."}, {'W', "#...##...##...##.#.##.#.##.#.#.#.#."},
        {'Y', "#...##...#.#.#...#....#....#....#.."}, {'%', "##...##..#...#...#...#...#..##...##"},
        {'.', "..............................##..."}, {'-', "...............#####..............."},
        {':', "......##...##.........##...##......"}, {'/', "....#....#...#...#...#...#....#...."},
        {'(', "...#...#...#....#....#.....#.....#."}, {')', ".#.....#.....#....#....#...#...#..."},
        {' ', "..................................."},
    };
    return font;
}

class Canvas {
  public:
    // Filling with 255 makes the whole canvas white. Widening w before multiplying keeps the size
    // calculation out of int.
    Canvas(int w, int h) : width(w), height(h), px(static_cast<size_t>(w) * h * 3, 255) {}

    void Set(int x, int y, Rgb c) {
        // Clips silently, which lets the other drawing methods skip bounds checks of their own.
        if (x < 0 || y < 0 || x >= width || y >= height) return;
        // Pixels are stored row by row, three bytes each, so on a 1000-wide canvas (2, 1) starts
        // at byte 3006.
        uint8_t* p = &px[(static_cast<size_t>(y) * width + x) * 3];
        p[0] = c.r;
        p[1] = c.g;
        p[2] = c.b;
    }
    void Rect(int x0, int y0, int x1, int y1, Rgb c) {
        for (int y = std::min(y0, y1); y <= std::max(y0, y1); ++y)
            for (int x = std::min(x0, x1); x <= std::max(x0, x1); ++x) Set(x, y, c);
    }
    // A line `thick` pixels wide.
    void Line(float x0, float y0, float x1, float y1, Rgb c, int thick) {
        // One step per pixel along the longer axis leaves no gaps. The extra 1 keeps the divisor
        // below above zero when both ends coincide, in which case a single dot is drawn.
        const int steps = static_cast<int>(std::max(std::fabs(x1 - x0), std::fabs(y1 - y0))) + 1;
        for (int i = 0; i <= steps; ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(steps);
            const int x = static_cast<int>(std::lround(x0 + (x1 - x0) * t));
            const int y = static_cast<int>(std::lround(y0 + (y1 - y0) * t));
            // Stamps a square at each step. A thickness of 3 covers x - 1 to x + 1, 2 covers x - 1
            // to x, and 1 covers x alone.
            Rect(x - thick / 2, y - thick / 2, x + (thick - 1) / 2, y + (thick - 1) / 2, c);
        }
    }
    // Text with its top-left corner at (x, y), `scale` pixels per font pixel.
    void Text(int x, int y, const std::string& s, Rgb c, int scale = 2) {
        for (char ch : s) {
            const auto found = Font().find(ch);
            // A character without a glyph, such as any lower-case letter, draws nothing but still
            // advances the cursor and leaves a gap.
            if (found != Font().end()) {
                for (int row = 0; row < 7; ++row)
                    for (int col = 0; col < 5; ++col)
                        if (found->second[row * 5 + col] == '#')
                            Rect(x + col * scale, y + row * scale, x + col * scale + scale - 1,
                                 y + row * scale + scale - 1, c);
            }
            // Five columns of glyph plus one of spacing, the same 6 that TextWidth uses; change
            // both together or centred and right-aligned labels drift.
            x += 6 * scale;
        }
    }
    static int TextWidth(const std::string& s, int scale = 2) {
        return static_cast<int>(s.size()) * 6 * scale;
    }

    bool Save(const std::string& path) const {
        // The last argument is the length of a row in bytes; rows are packed with no padding. stb
        // returns 0 on failure.
        return stbi_write_png(path.c_str(), width, height, 3, px.data(), width * 3) != 0;
    }

    const int width, height;

  private:
    std::vector<uint8_t> px;
};

}  // namespace

bool WritePlot(const std::string& path, int firstLevel, const std::vector<Series>& series) {
    // The longest series sets the horizontal scale, so a shorter one simply ends early. With no
    // values at all the function returns false and writes no file.
    size_t levels = 0;
    for (const Series& s : series) levels = std::max(levels, s.values.size());
    if (levels == 0) return false;
    Canvas c(1000, 460);
    const int left = 80, right = c.width - 30, top = 50, bottom = c.height - 70;
    // Spreads the levels evenly from left to right: with 40 levels, index 0 lands on 80 and index
    // 39 on 970. A single level is centred, because levels - 1 would be a zero divisor.
    auto xAt = [&](size_t i) {
        return levels == 1
                   ? 0.5f * static_cast<float>(left + right)
                   : static_cast<float>(left) + static_cast<float>(right - left) * static_cast<float>(i) /
                                                    static_cast<float>(levels - 1);
    };
    // Image rows grow downwards, so higher rates subtract from bottom: 0 gives 390, 50 gives 220
    // and 100 gives 50.
    auto yAt = [&](float v) {
        return static_cast<float>(bottom) - static_cast<float>(bottom - top) * v / 100.0f;
    };

    c.Text(left, 14, "WIN RATE OF THE BUILT-IN PLAYER PER LEVEL", kInk);
    for (int v = 0; v <= 100; v += 25) {
        c.Line(static_cast<float>(left), yAt(static_cast<float>(v)), static_cast<float>(right),
               yAt(static_cast<float>(v)), kGrid, 1);
        const std::string label = std::to_string(v) + "%";
        // Right-aligned to end 10 pixels before the axis: "100%" is 48 wide and starts at 22.
        // Subtracting 7, half the glyph height at scale 2, centres it on its grid line.
        c.Text(left - 10 - Canvas::TextWidth(label), static_cast<int>(yAt(static_cast<float>(v))) - 7, label,
               kInk);
    }
    for (size_t i = 0; i < levels; ++i) {
        const int level = firstLevel + static_cast<int>(i);
        const float x = xAt(i);
        c.Line(x, static_cast<float>(bottom), x, static_cast<float>(bottom + 5), kInk, 1);
        // Every level gets a tick, but only the first and multiples of five get a number, so
        // labels don't collide. Starting at 3, the labels read 3, 5, 10 and so on.
        if (level == firstLevel || level % 5 == 0) {
            const std::string label = std::to_string(level);
            c.Text(static_cast<int>(x) - Canvas::TextWidth(label) / 2, bottom + 10, label, kInk);
        }
    }
    c.Line(static_cast<float>(left), static_cast<float>(top), static_cast<float>(left),
           static_cast<float>(bottom), kInk, 2);
    c.Line(static_cast<float>(left), static_cast<float>(bottom), static_cast<float>(right),
           static_cast<float>(bottom), kInk, 2);
    c.Text((left + right) / 2 - Canvas::TextWidth("LEVEL") / 2, bottom + 34, "LEVEL", kInk);

    for (size_t s = 0; s < series.size(); ++s) {
        const Rgb colour = kLines[s % (sizeof kLines / sizeof kLines[0])];
        const std::vector<float>& v = series[s].values;
        // Written as i + 1 < size because size - 1 would wrap round for an empty series. A single
        // value gets no line, only its marker.
        for (size_t i = 0; i + 1 < v.size(); ++i)
            c.Line(xAt(i), yAt(v[i]), xAt(i + 1), yAt(v[i + 1]), colour, 3);
        for (size_t i = 0; i < v.size(); ++i) {
            const int x = static_cast<int>(xAt(i)), y = static_cast<int>(yAt(v[i]));
            c.Rect(x - 3, y - 3, x + 3, y + 3, colour);
        }
        // Legend, bottom-left above the axis.
        const int ly = bottom - 24 - static_cast<int>(series.size() - 1 - s) * 20;
        c.Rect(left + 16, ly + 4, left + 40, ly + 8, colour);
        c.Text(left + 48, ly, series[s].label, kInk);
    }
    (void)kWhite;
    return c.Save(path);
}

}  // namespace difficulty
