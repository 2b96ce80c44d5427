/*
 * Shows the help as pages of sprites and text, one page at a time. ShowPage destroys the objects
 * of the page before and builds the next from nothing; whatever a page makes goes into objects_,
 * which is how ClearPage finds it. Palette and onBack have to be set before Create, which builds
 * the first page at once. After that Update turns a tap into a page number through PageForTap,
 * while the back button only reports through onBack. The layout is picked by screen orientation as
 * a page is built, so a rotated screen shows in the next page.
 */
#include "game/HelpPagesBeh.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "game/GameConfig.h"
#include "platform/Ads.h"
#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/PortraitViewport.h"
#include "sprites/HSVColor.h"
#include "sprites/Palette.h"
#include "sprites/PartSpritesManager.h"
#include "sprites/TileMaterial.h"
#include "ui/ButtonBeh.h"
#include "ui/Text2DBeh.h"
#include "ui/TextFit.h"

namespace inlay {
namespace {

constexpr const char* kLayer = "InterLevel";
constexpr int kTileOrder = 10;  // the gem at +1, its flare at +2
// Stars and the red frame bars use kTileOrder + 3, which is 13, so they lie over a tile's three
// layers and still under the text.
constexpr int kTextOrder = 20;
constexpr float kTileSprite = 1.28f;  // a tile picture's side at scale 1, world units
const Color kDotOff{1.0f, 1.0f, 1.0f, 0.35f};
const Color kWarning{1.0f, 0.3f, 0.25f, 1.0f};

// Gem shapes the pictures show (indices into the part registry).
constexpr int kShapeA = 0;
constexpr int kShapeB = 4;
constexpr int kShapeC = 9;
// Colours of the first palette: places are grey on the boards, figures bright.
constexpr int kGrey = 0;
constexpr int kGold = 2;
constexpr int kBlue = 3;
constexpr int kPink = 4;
constexpr int kGreen = 5;

}  // namespace

void HelpPagesBeh::Create() {
    // The tiles ask this material for the palette's empty sprite, so the palette is handed over
    // before the first page is built.
    if (GameConfig::materials.empty() == false && palette && GameConfig::materials[0])
        GameConfig::materials[0]->AddPalette(palette);
    ShowPage(0);
}

void HelpPagesBeh::ShowPage(int page) {
    ClearPage();
    // Wraps in both directions, since % keeps the sign of its left side in C++. With four pages, 4
    // gives 0 and -1 gives (-1 + 4) % 4 = 3.
    page_ = ((page % pageCount) + pageCount) % pageCount;
    // In force only while the page's own pictures are built; AddPlain adds it to every position it
    // is given.
    pictureShift_ = CurrentLook().pictureShift;
    switch (page_) {
        case 0:
            MatchingPage();
            break;
        case 1:
            SpringsPage();
            break;
        case 2:
            StaticPage();
            break;
        default:
            EndlessPage();
            break;
    }
    // The dots are drawn by AddPlain too, but PageForTap tests them at the plain DotPosition. A
    // shift left in place would draw them away from where they answer taps.
    pictureShift_ = {};
    AddDots();
    AddBackButton();
}

const HelpPagesBeh::Look& HelpPagesBeh::CurrentLook() {
    return IsLandscape(Engine::Get().screen) ? landscape : upright;
}

void HelpPagesBeh::ClearPage() {
    // With no engine there is no scene to destroy anything in, so the list is left as it is.
    if (!Engine::Exists()) return;
    for (ObjectRef ref : objects_) scene().Destroy(ref);
    objects_.clear();
}

Vec3 HelpPagesBeh::DotPosition(int page) {
    // Centres the row on x = 0: four pages start at -1.5 gaps and end at 1.5 gaps.
    const float first = -0.5f * dotGap * static_cast<float>(pageCount - 1);
    return {first + dotGap * static_cast<float>(page), dotsY, 0.0f};
}

// ---------------------------------------------------------------- the pages

// A figure and a place of the same shape, twice, in other colours each time.
void HelpPagesBeh::MatchingPage() {
    AddTitle(TextID::HelpMatching);
    AddTile({-1.3f, 2.8f, 0.0f}, kShapeA, false, kPink);
    AddTile({1.3f, 2.8f, 0.0f}, kShapeA, true, kGrey);
    AddTile({-1.3f, 1.3f, 0.0f}, kShapeB, true, kGrey);
    AddTile({1.3f, 1.3f, 0.0f}, kShapeB, false, kGreen);
    for (float y : {2.8f, 1.3f}) {
        // Three dots at x = -0.4, 0 and 0.4 link the figure to its place.
        for (int i = 0; i < 3; ++i)
            AddPlain(dotSprite, {-0.4f + 0.4f * static_cast<float>(i), y, 0.0f}, {0.16f, 0.16f},
                     Color::White(), kTileOrder);
    }
    AddLines({TextID::Help1_str1, TextID::Help1_str3});
}

// A spring sunk deep, its border red, beside the same spring sprung back; the floor it must not reach.
void HelpPagesBeh::SpringsPage() {
    AddTitle(TextID::HelpSprings);
    const float floorY = 0.35f;
    for (float x : {-1.3f, 1.3f}) AddPlain(barSprite, {x, floorY, 0.0f}, {1.4f, 0.08f}, kWarning, kTileOrder);
    const int shapes[] = {kShapeA, kShapeB, kShapeC};
    const int colours[] = {kGold, kBlue, kGreen};
    // The left stack stands at y = 0.9, 1.85 and 2.8, the right one 0.8 higher at 1.7, 2.65 and
    // 3.6, so the same spring is seen both near the floor and clear of it.
    for (int i = 0; i < 3; ++i) {
        AddTile({-1.3f, 0.9f + 0.95f * static_cast<float>(i), 0.0f}, shapes[i], false, colours[i]);
        AddTile({1.3f, 1.7f + 0.95f * static_cast<float>(i), 0.0f}, shapes[i], false, colours[i]);
    }
    // The warning frame of the sunken one.
    for (float side : {-1.0f, 1.0f})
        AddPlain(barSprite, {-1.3f + side * 0.55f, 1.8f, 0.0f}, {0.06f, 2.9f}, kWarning, kTileOrder + 3);
    AddLines({TextID::HelpSpring1, TextID::HelpSpring2, TextID::HelpSpring3, TextID::HelpSpring4});
}

// A row of places with a gap closing up and a new place coming in from the edge.
void HelpPagesBeh::StaticPage() {
    AddTitle(TextID::HelpStatic);
    const float y = 2.0f;
    // The places are 1.05 apart and the one at x = 0 is left out, which makes the gap.
    AddTile({-2.1f, y, 0.0f}, kShapeA, true, kGrey);
    AddTile({-1.05f, y, 0.0f}, kShapeB, true, kGrey);
    AddTile({1.05f, y, 0.0f}, kShapeC, true, kGrey);
    AddTile({2.1f, y, 0.0f}, kShapeA, true, kGrey, 0.45f);  // still coming in
    // The dots run leftwards over the gap, at x = 0.45, 0.15 and -0.15.
    for (int i = 0; i < 3; ++i)
        AddPlain(dotSprite, {0.45f - 0.3f * static_cast<float>(i), y, 0.0f}, {0.14f, 0.14f}, Color::White(),
                 kTileOrder);
    AddLines({TextID::HelpStatic1, TextID::HelpStatic2, TextID::HelpStatic3});
}

// A completed pair bursting into stars under a running score and the speed-bonus banner.
void HelpPagesBeh::EndlessPage() {
    AddTitle(TextID::Endless);
    AddTile({-0.6f, 1.4f, 0.0f}, kShapeB, false, kBlue);
    AddTile({0.6f, 1.4f, 0.0f}, kShapeB, true, kGrey);
    const Vec3 stars[] = {{-1.5f, 2.1f, 0.0f}, {1.5f, 2.1f, 0.0f}, {-1.7f, 1.0f, 0.0f}, {1.7f, 0.9f, 0.0f}};
    for (const Vec3& p : stars) AddPlain(starSprite, p, {0.45f, 0.45f}, Color::White(), kTileOrder + 3);
    if (textBase) {
        // Text does not pass through AddPlain, so the picture shift is added by hand here and for
        // the banner below; without it both would part from the tiles and stars. Titles and help
        // lines take no shift.
        objects_.push_back(Text2DBeh::Spawn(textBase, scene(), Vec3(0.0f, 3.3f, 0.0f) + pictureShift_, "123",
                                            TextAlign::Center, 1.6f, Color::White(), kLayer, kTextOrder));
    }
    AddText(Vec3(0.0f, 2.6f, 0.0f) + pictureShift_, TextID::SpeedBonus, CurrentLook().textGrowth,
            Color32(255, 205, 35, 255).ToColor());
    AddLines({TextID::HelpEndless1, TextID::HelpEndless2, TextID::HelpEndless3});
}

// ---------------------------------------------------------------- parts of a page

void HelpPagesBeh::AddTitle(TextID id) {
    AddText({0.0f, titleY, 0.0f}, id, CurrentLook().titleScale, Color::White());
}

// One under the other: a line that wraps pushes the next ones down.
void HelpPagesBeh::AddLines(std::initializer_list<TextID> ids) {
    const Look& look = CurrentLook();
    const float scale = GameConfig::helpScale * look.textGrowth;
    float y = look.linesAt.y;
    for (TextID id : ids) {
        const int lines =
            AddText({look.linesAt.x, y, 0.0f}, id, scale, GameConfig::helpColor, look.linesWidth);
        // A line that fits moves the next one down by lineGap alone; one wrapped into three adds
        // two line steps at the text's scale.
        y -= lineGap + static_cast<float>(lines - 1) * TextFit::lineStep * scale;
    }
}

int HelpPagesBeh::AddText(Vec3 pos, TextID id, float scale, Color color, float maxWidth) {
    // Counts as one line even when nothing can be drawn, so AddLines keeps its spacing.
    if (!textBase) return 1;
    const ObjectRef ref = Text2DBeh::Spawn(textBase, scene(), pos, Text2DBeh::GetText(id), TextAlign::Center,
                                           scale, color, TextPlace{.maxWidth = maxWidth}, kLayer, kTextOrder);
    objects_.push_back(ref);
    const auto* text = scene().Get<Text2DBeh>(ref);
    // At least 1, because a count of 0 would make AddLines subtract a line step and pull the next
    // line up.
    return text ? std::max(text->GetLineCount(), 1) : 1;
}

void HelpPagesBeh::AddDots() {
    for (int i = 0; i < pageCount; ++i)
        AddPlain(dotSprite, DotPosition(i), {dotSize, dotSize}, i == page_ ? Color::White() : kDotOff,
                 kTextOrder);
}

void HelpPagesBeh::AddBackButton() {
    if (!buttonBase) return;
    // The button keeps its own copy of the callback rather than a pointer to this object. A change
    // to onBack therefore reaches the button when the next page is built.
    PressButton report = onBack;
    objects_.push_back(ButtonBeh::Spawn(buttonBase, scene(), ButtonType::BackFromHelp, {0.0f, backY, 0.0f},
                                        [report](ButtonType t) {
                                            if (report) report(t);
                                        }));
}

void HelpPagesBeh::AddPlain(const SpritePtr& sprite, Vec3 pos, Vec2 size, Color color, int order) {
    ObjectRef ref = scene().CreateObject("HelpPicture");
    GameObject* go = scene().Get(ref);
    go->SetPosition(pos + pictureShift_);
    go->renderer.emplace();
    go->renderer->sprite = sprite;
    go->renderer->color = color;
    go->renderer->SetLayer(kLayer);
    go->renderer->order = order;
    // The scale is the wanted size over the sprite's own: a sprite 2 units wide asked to be 0.5
    // wide gets 0.25. A missing or zero-sized sprite keeps its scale, which avoids dividing by
    // zero.
    const Vec2 drawn = sprite ? sprite->WorldSize() : Vec2(0.0f, 0.0f);
    if (drawn.x > 0.0f && drawn.y > 0.0f) go->SetLocalScale({size.x / drawn.x, size.y / drawn.y, 1.0f});
    objects_.push_back(ref);
}

void HelpPagesBeh::AddTile(Vec3 pos, int shape, bool hole, int colour, float alpha) {
    const auto& materials = GameConfig::materials;
    PartSpritesManager* sprites = GameConfig::sprites.get();
    // Without these a tile is left out, and the page still gets its text, dots and back button.
    if (materials.empty() || !materials[0] || !sprites || !palette) return;
    // The remainder keeps the index inside a short palette: colour 5 of three becomes 2. The max
    // guards against a remainder by zero when the palette is empty.
    const HSVColor* hsv = palette->GetHSVColor(colour % std::max(1, palette->Count()));
    Color partColour = hsv ? hsv->GetColor() : Color::White();
    // The same alpha goes on each layer of the tile, so a place still coming in fades as a whole.
    partColour.a *= alpha;
    const float world = tileScale;
    AddPlain(materials[0]->GetEmptySprite(palette), pos, {world, world}, Color(1.0f, 1.0f, 1.0f, alpha),
             kTileOrder);
    // The gem and hole pictures are drawn at the scale of a board cell: 1.28 tile sprites to a cell.
    const float partScale = world / (kTileSprite * GameConfig::spriteScale);
    // Draws one layer centred on the tile, or nothing when the registry has no such sprite. The
    // spriteScale here cancels the one divided out in partScale, so a part 1.28 units wide comes
    // out exactly tileScale wide and others in proportion.
    auto addPart = [&](const SpritePtr& sprite, Color color, int order) {
        if (!sprite) return;
        const Vec2 size = sprite->WorldSize() * partScale * GameConfig::spriteScale;
        AddPlain(sprite, pos, size, color, order);
    };
    addPart(sprites->GetSprite(shape, 0, palette, colour, hole), partColour, kTileOrder + 1);
    if (hole) {
        // A place gets a darker inner picture only if the palette asks for inner volume; a figure
        // gets a flare at the same order instead.
        if (palette->GetInnerVolume() >= 1 && hsv) {
            Color dark = hsv->GetDarkColor();
            dark.a *= alpha;
            addPart(sprites->GetInVolumeSprite(shape), dark, kTileOrder + 2);
        }
    } else {
        Color flare = palette->UsePartColor() ? partColour : palette->GetFlareColor();
        flare.a *= alpha;
        addPart(sprites->GetFlare(shape), flare, kTileOrder + 2);
    }
}

// ---------------------------------------------------------------- taps

int HelpPagesBeh::PageForTap(Vec2 screenPos) const {
    // The dots are laid out in world units, so the tap is converted before it is compared with
    // them.
    const Vec3 world = Engine::Get().camera.ScreenToWorldPoint(screenPos);
    for (int i = 0; i < pageCount; ++i) {
        const Vec3 d = world - DotPosition(i);
        // Each dot answers in a square one gap wide, so neighbouring squares meet with no dead
        // strip between them; on a shared edge the lower page wins.
        if (std::fabs(d.x) <= dotGap * 0.5f && std::fabs(d.y) <= dotGap * 0.5f) return i;
    }
    // The back button answers its own taps.
    if (const GameObject* hit = scene().Get(GameConfig::ClickRay(screenPos)); hit && hit->tag == "Button")
        return -1;
    // A tap anywhere else turns to the next page. On the last one this is pageCount, which
    // ShowPage wraps to page 0.
    return page_ + 1;
}

void HelpPagesBeh::Update(float /*deltaTime*/) {
    Engine& e = Engine::Get();
    // Taps made while a full-screen advert is up must not turn the page beneath it.
    if (e.Ads() && e.Ads()->IsShowingFullScreen()) return;
    std::optional<Vec2> tap;
    for (const Touch& touch : e.input.Touches()) {
        // The first new touch is enough: two fingers landing together turn one page, and a finger
        // held down turns no more.
        if (touch.phase == TouchPhase::Began) {
            tap = touch.position;
            break;
        }
    }
    // The pointer is asked only when no touch began, so a tap reported as both counts once.
    if (!tap && e.input.PointerPressedThisFrame()) tap = e.input.PointerPosition();
    if (!tap) return;
    const int page = PageForTap(*tap);
    // A page of -1 means the back button was hit; rebuilding the page then would destroy that
    // button during its own tap.
    if (page >= 0) ShowPage(page);
}

}  // namespace inlay
