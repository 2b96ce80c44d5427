// Button pictures: a glossy round badge with a white icon; the level select's lock badge too.

#include <array>
#include <string>

#include "artgen/art.h"
#include "draw.h"
#include "util.h"

namespace artgen {

namespace {

using sd::Box;
using sd::Circle;
using sd::Polygon;
using sd::Segment;
using sd::Subtract;
using sd::Union;

constexpr int kSize = 256;
// Icons are described in badge units with y upwards and the origin at the badge centre. One unit
// is 112 pixels, so the badge spans rows 10 to 234 and leaves 22 below for the shadow.
const Frame kFrame{128.0, 122.0, 112.0};  // badge radius 1, lifted for its shadow

// Like the other icons, this returns a signed distance in badge units, negative inside the shape.
// The two strokes share an end point, so they join without a notch.
double Check(Vec2 p) {
    return Union(Segment(p, {-0.44, 0.02}, {-0.12, -0.32}, 0.11),
                 Segment(p, {-0.12, -0.32}, {0.48, 0.36}, 0.11));
}

// A U-turn arrow (as on an "undo" key): the head points left at the top, the shaft runs right,
// bends down round a half circle and comes back left along the bottom.
double BackArrow(Vec2 p) {
    constexpr double w = 0.075, top = 0.2, bottom = -0.34, bendX = 0.12;
    static const std::array<Vec2, 3> head = {Vec2{-0.5, top}, {-0.2, top + 0.26}, {-0.2, top - 0.26}};
    // The centre is at y = -0.07 and the radius is 0.27, so the half circle ends exactly on the
    // two shafts, at y = 0.2 and y = -0.34.
    const Vec2 bend{bendX, (top + bottom) / 2};
    const double radius = (top - bottom) / 2;
    // Subtracting a constant from a distance grows the shape by that much and rounds its corners;
    // other icons use the same trick.
    double d = Polygon(p, head) - 0.03;
    d = Union(d, Segment(p, {-0.24, top}, {bendX, top}, w));
    d = Union(d, sd::Arc(p, bend, radius, -kPi / 2, kPi / 2, w));
    return Union(d, Segment(p, {bendX, bottom}, {-0.3, bottom}, w));
}

double Flag(Vec2 p) {
    static const std::array<Vec2, 6> cloth = {Vec2{-0.3, 0.56}, {0.05, 0.6}, {0.52, 0.46},
                                              {0.5, -0.04},     {0.1, 0.06}, {-0.3, 0.0}};
    return Union(Segment(p, {-0.36, -0.6}, {-0.36, 0.6}, 0.07), Polygon(p, cloth) - 0.03);
}

double LevelGrid(Vec2 p) {
    // Starts far outside everything, so the first box replaces it.
    double d = 1e9;
    for (int j = -1; j <= 1; ++j)
        for (int i = -1; i <= 1; ++i) d = Union(d, Box(p, {i * 0.38, j * 0.38}, {0.14, 0.14}, 0.05));
    return d;
}

double GearIcon(Vec2 p) {
    const double r = Length(p);
    const double cell = 2 * kPi / 8;
    // Folds the angle into one of eight equal cells and measures from the cell's middle; the pi /
    // 8 puts a tooth on the x axis. Adding 100 cells keeps the argument positive, because fmod
    // keeps the sign of its input.
    const double rel = std::abs(std::fmod(std::atan2(p.y, p.x) + kPi / 8 + 100 * cell, cell) - cell / 2);
    double d = Circle(p, {0, 0}, 0.42);
    // Dividing by r keeps the teeth about equally wide along their length, and the max avoids a
    // division by zero at the centre. The -1 only marks the inside and is no true distance, so
    // nothing should grow or outline this shape by an offset.
    if (rel < 0.12 / std::max(r, 0.2) && r < 0.62) d = -1.0;
    return Subtract(d, Circle(p, {0, 0}, 0.17));
}

double Speaker(Vec2 p) {
    static const std::array<Vec2, 4> cone = {Vec2{-0.28, 0.16}, {0.0, 0.42}, {0.0, -0.42}, {-0.28, -0.16}};
    return Union(Box(p, {-0.36, 0}, {0.14, 0.16}, 0.04), Polygon(p, cone) - 0.02);
}

double SoundOn(Vec2 p) {
    // Adding to the sample point moves the drawing the other way: the speaker shifts left by 0.14
    // to make room for the waves.
    const Vec2 q = p + Vec2{0.14, 0};
    double d = Speaker(q);
    d = Union(d, sd::Arc(q, {0.02, 0}, 0.26, -0.8, 0.8, 0.055));
    return Union(d, sd::Arc(q, {0.02, 0}, 0.46, -0.85, 0.85, 0.055));
}

double Cross(Vec2 p, Vec2 c, double size, double width) {
    return Union(Segment(p, c + Vec2{-size, -size}, c + Vec2{size, size}, width),
                 Segment(p, c + Vec2{-size, size}, c + Vec2{size, -size}, width));
}

double SoundOff(Vec2 p) {
    return Union(Speaker(p + Vec2{0.2, 0}), Cross(p, {0.36, 0}, 0.15, 0.06));
}

double Note(Vec2 p) {
    auto head = [&](Vec2 c) {
        // Turning the sample point tilts the ellipse in the opposite direction, which gives the
        // slanted note head.
        const Vec2 q = Rotated(p - c, Radians(-25));
        return sd::Ellipse(q, {0, 0}, {0.17, 0.12});
    };
    static const std::array<Vec2, 4> beam = {Vec2{-0.2, 0.44}, {0.42, 0.56}, {0.42, 0.4}, {-0.2, 0.28}};
    double d = Union(head({-0.35, -0.34}), head({0.27, -0.22}));
    // The stem runs from y = -0.34, the centre of its head, to 0.44, the corner of the beam.
    // Moving a head or the beam means moving the stems too.
    d = Union(d, Box(p, {-0.215, 0.05}, {0.04, 0.39}, 0.0));
    d = Union(d, Box(p, {0.405, 0.17}, {0.04, 0.37}, 0.0));
    return Union(d, Polygon(p, beam));
}

double NoteOff(Vec2 p) {
    const double slash = Segment(p, {-0.55, 0.55}, {0.55, -0.55}, 0.055);
    // The gap follows the slash but is wider, 0.13 against 0.055, and is cut out before the slash
    // is added. That leaves a clear margin of 0.075 on both sides, without which white would merge
    // with white.
    const double gap = Segment(p, {-0.55, 0.55}, {0.55, -0.55}, 0.13);
    return Union(Subtract(Note(p), gap), slash);
}

// A phone seen from the front: a hollow rounded body with a dot for its button.
double Phone(Vec2 p) {
    // The absolute value turns the solid body into its outline, a line reaching 0.055 to each side
    // of the edge.
    const double body = std::abs(Box(p, {0, 0}, {0.2, 0.36}, 0.08)) - 0.055;
    return Union(body, Circle(p, {0, -0.24}, 0.045));
}

// The phone shaking: two short arcs on either side.
double VibrationOn(Vec2 p) {
    double d = Phone(p);
    // Both radii are drawn twice, about angle 0 and about pi, so the arcs mirror each other. Each
    // spans 0.42 radians, about 24 degrees, either way.
    for (const double radius : {0.36, 0.5}) {
        d = Union(d, sd::Arc(p, {0, 0}, radius, -0.42, 0.42, 0.05));
        d = Union(d, sd::Arc(p, {0, 0}, radius, kPi - 0.42, kPi + 0.42, 0.05));
    }
    return d;
}

double VibrationOff(Vec2 p) {
    const double slash = Segment(p, {-0.5, 0.5}, {0.5, -0.5}, 0.055);
    const double gap = Segment(p, {-0.5, 0.5}, {0.5, -0.5}, 0.13);
    return Union(Subtract(Phone(p), gap), slash);
}

double Person(Vec2 p, Vec2 at, double s) {
    // The sample is brought into the figure's own space, and the result is multiplied by s on
    // return. Without that the distance would be in the figure's units, and the margin TwoPlayers
    // takes from it would change with the scale.
    const Vec2 q = (p - at) * (1.0 / s);
    const double head = Circle(q, {0, 0.3}, 0.2);
    // The half-plane keeps the circle only above y = -0.3, which leaves shoulders with a flat
    // base. They peak at 0.06, just under the head's lower edge at 0.1.
    const double body = sd::Intersect(Circle(q, {0, -0.32}, 0.38), -(q.y + 0.3));
    return Union(head, body) * s;
}

double TwoPlayers(Vec2 p) {
    const double front = Person(p, {0.16, -0.12}, 1.0);
    const double back = Person(p, {-0.2, 0.06}, 0.86);
    // The front figure grown by 0.07 is cut from the back one, so a gap separates the two white
    // shapes where they overlap.
    return Union(Subtract(back, front - 0.07), front);
}

double Floppy(Vec2 p) {
    static const std::array<Vec2, 5> outline = {
        Vec2{-0.48, 0.5}, {0.32, 0.5}, {0.5, 0.32}, {0.5, -0.5}, {-0.48, -0.5}};
    double d = Polygon(p, outline) - 0.04;
    return Subtract(d, Box(p, {-0.02, 0.38}, {0.24, 0.14}, 0.02));
}

double Power(Vec2 p) {
    // The arc runs 300 degrees, from 120 round to 420, and leaves the 60 degrees centred on the
    // top open for the upright bar.
    return Union(sd::Arc(p, {0, -0.04}, 0.42, Radians(120), Radians(420), 0.075),
                 Segment(p, {0, 0.08}, {0, 0.56}, 0.075));
}

double Trash(Vec2 p) {
    static const std::array<Vec2, 4> body = {Vec2{-0.36, 0.26}, {0.36, 0.26}, {0.28, -0.56}, {-0.28, -0.56}};
    double can = Polygon(p, body) - 0.03;
    for (int i = -1; i <= 1; ++i) can = Subtract(can, Box(p, {i * 0.15, -0.15}, {0.035, 0.26}, 0.03));
    double d = Union(can, Box(p, {0, 0.38}, {0.46, 0.06}, 0.03));
    // The handle is a box with a smaller one cut out, leaving a hoop above the lid.
    return Union(d, Subtract(Box(p, {0, 0.48}, {0.14, 0.09}, 0.04), Box(p, {0, 0.44}, {0.07, 0.06}, 0.0)));
}

double PlayArrow(Vec2 p) {
    // The vector is static so that it is built on the first call and not again for each sample.
    static const std::vector<Vec2> tri = RegularPolygon(3, 0.44, 0.0, {0.07, 0});
    return Polygon(p, tri) - 0.08;
}

// An open circle arrow turning clockwise (as on a "reload" key): the level begins again.
double RestartArrow(Vec2 p) {
    constexpr double r = 0.38, w = 0.085;
    const Vec2 c{0, -0.04};
    // The stroke runs clockwise from the upper right round to the top, where its head points right.
    double d = sd::Arc(p, c, r, Radians(104), Radians(395), w);
    static const std::array<Vec2, 3> head = {Vec2{0.25, r - 0.04}, {-0.05, r + 0.22}, {-0.05, r - 0.3}};
    return Union(d, Polygon(p, head) - 0.025);
}

// A plain arrow pointing right: on to the next level. Its shaft sets it apart from Play's triangle.
double NextArrow(Vec2 p) {
    static const std::array<Vec2, 3> head = {Vec2{0.52, 0}, {0.06, 0.42}, {0.06, -0.42}};
    return Union(Segment(p, {-0.46, 0}, {0.12, 0}, 0.11), Polygon(p, head) - 0.04);
}

// A desk calendar's page: two rings over its top edge and one day marked among the others.
double CalendarPage(Vec2 p) {
    double page = Subtract(Box(p, {0, -0.06}, {0.5, 0.48}, 0.08), Box(p, {0, -0.14}, {0.41, 0.31}, 0.02));
    for (double x : {-0.24, 0.24}) page = Union(page, Box(p, {x, 0.46}, {0.06, 0.14}, 0.04));
    for (int row = 0; row < 2; ++row)
        for (int col = -1; col <= 1; ++col) {
            const Vec2 at{col * 0.26, -0.02 - row * 0.24};
            page = Union(page, Box(p, at, row == 1 && col == 0 ? Vec2{0.1, 0.09} : Vec2{0.06, 0.05}, 0.02));
        }
    return page;
}

// Three bars rising from a base line: the player's numbers.
double BarChart(Vec2 p) {
    double d = Segment(p, {-0.5, -0.46}, {0.5, -0.46}, 0.06);
    const double heights[] = {0.36, 0.62, 0.9};
    for (int i = 0; i < 3; ++i) {
        const double x = -0.3 + i * 0.3, h = heights[i];
        d = Union(d, Box(p, {x, -0.4 + h / 2}, {0.1, h / 2}, 0.03));
    }
    return d;
}

double Pause(Vec2 p) {
    return Union(Box(p, {-0.2, 0}, {0.12, 0.44}, 0.06), Box(p, {0.2, 0}, {0.12, 0.44}, 0.06));
}

double Home(Vec2 p) {
    static const std::array<Vec2, 3> roof = {Vec2{0, 0.58}, {0.6, 0.06}, {-0.6, 0.06}};
    double d = Union(Polygon(p, roof) - 0.04, Box(p, {0, -0.22}, {0.4, 0.3}, 0.04));
    d = Union(d, Box(p, {0.32, 0.4}, {0.07, 0.14}, 0.0));
    return Subtract(d, Box(p, {0, -0.3}, {0.11, 0.22}, 0.04));
}

// A lemniscate drawn as a stroke: its implicit function over its gradient's length is close to
// the distance from the curve.
double Infinity(Vec2 p) {
    constexpr double a = 0.56, w = 0.085;
    const double r2 = p.x * p.x + p.y * p.y;
    const double f = r2 * r2 - a * a * (p.x * p.x - p.y * p.y);
    const Vec2 grad{4 * p.x * r2 - 2 * a * a * p.x, 4 * p.y * r2 + 2 * a * a * p.y};
    // At the crossing in the middle the gradient is zero; the floor of 0.05 avoids dividing by it.
    // There f is 0 too, so the result is -0.085, inside the stroke.
    return std::abs(f) / std::max(Length(grad), 0.05) - w;
}

// A padlock: a round-cornered body with a keyhole, under a shackle arched over its top.
double Padlock(Vec2 p) {
    constexpr double shackleW = 0.085, shackleR = 0.25, bodyTop = 0.06;
    const Vec2 arch{0, 0.2};
    double shackle = sd::Arc(p, arch, shackleR, 0.0, kPi, shackleW);
    // The legs end at y = 0.06 while the body's top is at 0.1, so shackle and body overlap and no
    // gap can show between them.
    shackle = Union(shackle, Segment(p, arch + Vec2{-shackleR, 0}, {-shackleR, bodyTop}, shackleW));
    shackle = Union(shackle, Segment(p, arch + Vec2{shackleR, 0}, {shackleR, bodyTop}, shackleW));
    const double body = Box(p, {0, -0.22}, {0.42, 0.32}, 0.08);
    static const std::array<Vec2, 3> slot = {Vec2{0, -0.2}, {0.075, -0.4}, {-0.075, -0.4}};
    const double keyhole = Union(Circle(p, {0, -0.16}, 0.09), Polygon(p, slot));
    // The keyhole is cut last, from the joined shape, so the badge shows through it.
    return Subtract(Union(shackle, body), keyhole);
}

// Being outside everywhere, it rasterizes to an empty mask. Its address also serves as a marker:
// DrawButton compares against it to tell text buttons from save slots.
double NoIcon(Vec2) {
    return 1.0;
}

// Three combinations are drawn: an icon alone, a text with NoIcon, and a text over a real icon.
// The icon must never be null, since DrawButton rasterizes it in each case.
struct ButtonLook {
    Rgba colour;
    double (*icon)(Vec2);
    const char32_t* text;  // drawn with the font instead of (or on top of) the icon
};

// In the order of packnames::Button, the pack's names for the buttons' pictures.
const std::array<ButtonLook, kButtonCount> kButtons = {{
    {Rgb8(60, 176, 82), Flag, nullptr},            // 0 campaign
    {Rgb8(48, 128, 222), LevelGrid, nullptr},      // 1 levels
    {Rgb8(92, 112, 156), GearIcon, nullptr},       // 2 settings
    {Rgb8(50, 172, 92), BackArrow, nullptr},       // 3 OK / back
    {Rgb8(22, 160, 172), SoundOn, nullptr},        // 4 sound on
    {Rgb8(128, 136, 150), SoundOff, nullptr},      // 5 sound off
    {Rgb8(142, 82, 212), Note, nullptr},           // 6 music on
    {Rgb8(128, 136, 150), NoteOff, nullptr},       // 7 music off
    {Rgb8(242, 140, 40), TwoPlayers, nullptr},     // 8 two players
    {Rgb8(40, 120, 210), Floppy, U"1"},            // 9 save slot 1
    {Rgb8(40, 120, 210), Floppy, U"2"},            // 10 save slot 2
    {Rgb8(40, 120, 210), Floppy, U"3"},            // 11 save slot 3
    {Rgb8(242, 170, 30), NoIcon, U"?"},            // 12 help
    {Rgb8(212, 56, 56), Power, nullptr},           // 13 exit
    {Rgb8(212, 56, 56), Trash, nullptr},           // 14 clear
    {Rgb8(226, 84, 40), Check, nullptr},           // 15 confirm
    {Rgb8(40, 84, 176), NoIcon, U"EN"},            // 16 English
    {Rgb8(200, 48, 64), NoIcon, U"RU"},            // 17 Russian
    {Rgb8(64, 122, 204), Infinity, nullptr},       // 18 endless (the menu's; no button type shows it)
    {Rgb8(58, 184, 70), PlayArrow, nullptr},       // 19 play
    {Rgb8(48, 128, 222), Pause, nullptr},          // 20 pause
    {Rgb8(104, 92, 212), Home, nullptr},           // 21 menu
    {Rgb8(226, 112, 56), VibrationOn, nullptr},    // 22 vibration on
    {Rgb8(128, 136, 150), VibrationOff, nullptr},  // 23 vibration off
    {Rgb8(232, 118, 48), RestartArrow, nullptr},   // 24 restart, retry
    {Rgb8(226, 160, 28), NextArrow, nullptr},      // 25 next level
    {Rgb8(214, 72, 120), CalendarPage, nullptr},   // 26 the day's puzzle
    {Rgb8(36, 150, 140), BarChart, nullptr},       // 27 statistics
}};

Mask BadgeMask(double radius) {
    return RasterizeSmooth(kSize, kSize, kFrame, [radius](Vec2 p) { return Circle(p, {0, 0}, radius); });
}

void PaintBadge(Canvas& c, Rgba colour) {
    const Mask outer = BadgeMask(1.0);
    PaintShadow(c, outer, 0, 7, 10, Grey(0.0f, 0.38f));
    // The full disc in a darker shade is laid down first; the face has radius 0.92, so about 9
    // pixels of it stay visible as a rim.
    c.BlendMask(outer, Scaled(colour, 0.55));
    const Shape body = [](Vec2 p) { return Circle(p, {0, 0}, 0.92); };
    Canvas face(kSize, kSize);
    PaintBevel(face, kFrame, body, Mix(colour, Grey(1.0f), 0.1), 16.0, 0.7);
    // Darken the face towards the bottom for a rounded look.
    const Mask bodyMask = RasterizeSmooth(kSize, kSize, kFrame, body);
    // Rows are counted downwards in pixels, so the top is the smaller number: about 19, against
    // 225 for the bottom.
    const double top = kFrame.cy - 0.92 * kFrame.scale, bottom = kFrame.cy + 0.92 * kFrame.scale;
    c.Draw(face, 0, 0);
    PaintGradient(c, bodyMask, Grey(1.0f, 0.0f), Grey(0.0f, 0.18f), top, bottom);
    // Gloss on the upper half.
    const Mask gloss = RasterizeSmooth(kSize, kSize, kFrame, [](Vec2 p) {
        // The ellipse is clipped to a circle of 0.86, smaller than the face's 0.92, so the gloss
        // never touches the rim.
        return sd::Intersect(sd::Ellipse(p, {0, 0.42}, {0.74, 0.46}), Circle(p, {0, 0}, 0.86));
    });
    PaintGradient(c, gloss, Grey(1.0f, 0.42f), Grey(1.0f, 0.04f), top, kFrame.cy);
}

void PaintIcon(Canvas& c, const Mask& icon, Rgba badge) {
    // The shadow is a dark shade of the badge's own colour rather than black, and is painted first
    // so that the icon lies over it.
    PaintShadow(c, icon, 0, 5, 6, WithAlpha(Scaled(badge, 0.35), 0.55));
    PaintGradient(c, icon, Grey(1.0f), Grey(0.9f), kFrame.cy - 0.6 * kFrame.scale,
                  kFrame.cy + 0.6 * kFrame.scale);
}

const Rgba kLockBadgeColour = Rgb8(70, 80, 104);  // slate: quieter than the buttons, clear on a grey box
// A fresh green that reads as done on the light-blue box of an open level, never as a warning.
const Rgba kTickBadgeColour = Rgb8(40, 168, 84);

}  // namespace

Image DrawButton(int index, const Font& font) {
    // An index outside the table makes at() throw; a negative one becomes a huge size_t and is
    // caught the same way.
    const ButtonLook& look = kButtons.at(static_cast<size_t>(index));
    Canvas c(kSize, kSize);
    PaintBadge(c, look.colour);
    const Mask icon = Rasterize(kSize, kSize, kFrame, look.icon, 3);
    // Only the save slots have both a text and a real icon. For the other texts the mask made
    // above is empty and is not painted.
    const bool isSlot = look.text != nullptr && look.icon != NoIcon;
    if (look.text == nullptr || isSlot) PaintIcon(c, icon, look.colour);
    if (isSlot) {
        // The slot number sits on the disk's label, in the badge colour.
        const Mask digit =
            TextMask(font, kSize, kSize, look.text, 92, kFrame.cx + 2, kFrame.cy + 0.4 * kFrame.scale);
        // This has to follow PaintIcon, because the digit is written in colour on the white disk.
        c.BlendMask(digit, Scaled(look.colour, 0.9));
    } else if (look.text != nullptr) {
        const std::u32string text = look.text;
        // A single character can be large; two, as in "EN", need the smaller size to fit across
        // the badge.
        const double em = text.size() == 1 ? 170 : 112;
        // Putting the baseline half a capital's height below the centre centres the letters
        // vertically, as rows grow downwards.
        const double baseline = kFrame.cy + font.CapHeight(em) * 0.5;
        PaintIcon(c, TextMask(font, kSize, kSize, text, em, kFrame.cx, baseline), look.colour);
    }
    return c.ToImage();
}

// Goes through the same badge and icon steps as DrawButton, so changes to either helper reach the
// lock as well.
Image DrawLockBadge() {
    Canvas c(kSize, kSize);
    PaintBadge(c, kLockBadgeColour);
    PaintIcon(c, Rasterize(kSize, kSize, kFrame, Padlock, 3), kLockBadgeColour);
    return c.ToImage();
}

Image DrawTickBadge() {
    Canvas c(kSize, kSize);
    PaintBadge(c, kTickBadgeColour);
    PaintIcon(c, Rasterize(kSize, kSize, kFrame, Check, 3), kTickBadgeColour);
    return c.ToImage();
}

// A gold ring round a badge: the same centre as the badge's picture, a little larger all round,
// so that a chosen button is marked without a change to its own colours.
Image DrawChosenRing() {
    constexpr int size = kChosenRingSize;
    const double margin = (size - kSize) / 2.0;
    const Frame frame{kFrame.cx + margin, kFrame.cy + margin, kFrame.scale};
    const Shape ring = [](Vec2 p) { return std::abs(Length(p) - 1.13) - 0.065; };
    const Mask band = RasterizeSmooth(size, size, frame, ring);
    Canvas c(size, size);
    c.BlendMask(Blurred(band, 6), Rgb8(255, 214, 90, 0.55f));
    PaintGradient(c, band, Rgb8(255, 240, 150), Rgb8(236, 160, 24), frame.cy - 1.2 * frame.scale,
                  frame.cy + 1.2 * frame.scale);
    return c.ToImage();
}

// The keyboard's focus ring: a rounded frame of light with a dark edge on both sides, so that it
// stands out on the pale tile frames and on dark plates alike, glowing outwards. Its corners are
// kFocusRingCorner pixels square and its edges straight, so that the game can cut it in nine and
// lay it round a box of any shape.
Image DrawFocusRing() {
    constexpr int size = kFocusRingSize;
    const Frame frame{size / 2.0, size / 2.0, size / 2.0};
    const double corner = static_cast<double>(kFocusRingCorner) / (size / 2.0);
    const auto band = [corner](double halfWidth) -> Shape {
        return [corner, halfWidth](Vec2 p) {
            return std::abs(Box(p, {0, 0}, {1.0 - 0.45 * corner, 1.0 - 0.45 * corner}, 0.5 * corner)) -
                   halfWidth;
        };
    };
    const Mask line = RasterizeSmooth(size, size, frame, band(0.07));
    const Mask edge = RasterizeSmooth(size, size, frame, band(0.13));
    Canvas c(size, size);
    c.BlendMask(Blurred(edge, 5), Rgb8(90, 220, 255, 0.8f));
    c.BlendMask(edge, Rgb8(10, 30, 60, 0.85f));
    c.BlendMask(line, Rgb8(200, 250, 255));
    return c.ToImage();
}

}  // namespace artgen
