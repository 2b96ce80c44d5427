/*
 * Builds the templates a level clones and hands them to the play table's TableBeh. Each Make
 * function wraps a lambda that dresses an object with its renderer, collider and component, and
 * copies into that lambda the pack pointer and the smaller templates it needs. Templates are
 * therefore made from the inside out: a part before its tile, a text before its button, a star and
 * a plate before the result screen. SetUpTable ties them together and makes the text, button, star
 * and plate once, so that the table and its screens share them.
 */
#include "content/PlayTemplates.h"

#include <string>

#include "board/BoardAreaBeh.h"
#include "board/HinterBeh.h"
#include "effects/BigStarBeh.h"
#include "effects/LevelResultFastBeh.h"
#include "effects/StarBeh.h"
#include "effects/StickyStarsBeh.h"
#include "play/PauseScrBeh.h"
#include "play/ScoreBeh.h"
#include "play/TableBeh.h"
#include "tiles/DebugCoordsBeh.h"
#include "tiles/PartBeh.h"
#include "tiles/TileBeh.h"
#include "ui/ButtonBeh.h"
#include "ui/FadeScreenBeh.h"
#include "ui/PlateBeh.h"
#include "ui/Text2DBeh.h"

namespace inlay::content {
namespace {

using AssetsPtr = std::shared_ptr<const Assets>;

// Drawing order of everything a level shows, back to front. The background
// picture sits at -1000 on the default layer (BackImageBeh).
namespace Order {
constexpr int areaBackground = -10;  // Default
constexpr int tile = 0;              // TilePart; parts draw at 1, clipped to the tile
constexpr int glow = 3;              // TilePart, over the selected tile's gem
constexpr int areaCurtain = 5;       // TileBorder, over the area's frame
constexpr int hintMarker = 15;       // TileBorder; flying gems draw at 10
// The star's shadow takes this value less one, 19, which still keeps it above the hint marker at
// 15.
constexpr int star = 20;             // TileBorder; the shadow one below
constexpr int label = 50;            // TileBorder: texts over the board
constexpr int failCurtain = 0;       // InterLevel, under the result screen
constexpr int levelComplete = 1;     // InterLevel, under the star shower
constexpr int button = 2;            // InterLevel
constexpr int debugChain = 4;        // InterLevel
constexpr int fade = 30000;          // InterLevel, over everything
}  // namespace Order

// The art pack's hit box of a tile and of a button, in their own units.
constexpr float kTileBox = 1.28f;   // a 128-pixel tile at 100 pixels per unit
// Leaves 0.1 unit of the picture untouchable on each side.
constexpr float kButtonBox = 1.8f;  // the 2-unit button picture less its soft edge

// Starts a fresh renderer, so anything set on an earlier one is lost: callers that need a mask
// interaction set it after this call. A null sprite leaves the renderer without a picture, as the
// part, flare, glyph and button templates do.
void AddSprite(GameObject& go, const SpritePtr& sprite, const char* layer, int order,
               Color color = Color::White()) {
    go.renderer.emplace();
    go.renderer->sprite = sprite;
    go.renderer->color = color;
    go.renderer->SetLayer(layer);
    go.renderer->order = order;
}

// One world unit square: full-screen curtains and the area background are
// scaled in world units.
SpritePtr UnitSquare(const AssetsPtr& assets) {
    // The sprite's own width serves as its pixels per unit, so the picture comes out one unit wide
    // whatever its resolution: 64 pixels at 64 pixels per unit make 1 unit. The height is one unit
    // too only when the rectangle is square. Without a texture there is nothing to cut from, and
    // the pack's sprite is returned as it is, possibly null.
    if (!assets->white || !assets->white->texture) return assets->white;
    const SpritePtr& w = assets->white;
    return Sprite::Create(w->texture, w->rect, {0.5f, 0.5f}, w->rect.width, "unit_square");
}

// A template with nothing but a picture. The lambda keeps the `layer` pointer, not a copy of its
// text, so callers must pass a string that outlives the template, such as a literal.
PrefabRef MakeSprite(const std::string& name, SpritePtr sprite, const char* layer, int order,
                     Color color = Color::White()) {
    return MakePrefab(
        name, [sprite, layer, order, color](GameObject& go) { AddSprite(go, sprite, layer, order, color); });
}

// Templates nest here: the tile holds the part, and the part holds the flare. Part and flare share
// a layer and a starting order, and both are drawn only inside a mask, which the tile itself
// supplies. The glow gets no mask setting, so this code does not clip it to the tile.
PrefabRef MakeTile(const AssetsPtr& assets) {
    PrefabRef flare = MakePrefab("Flare", [](GameObject& go) {
        AddSprite(go, nullptr, "TilePart", PartBeh::defaultPartOrder);
        go.renderer->maskInteraction = MaskInteraction::VisibleInsideMask;
    });
    // The picture stays null because one template serves the gem parts in general, not one
    // particular gem.
    PrefabRef part = MakePrefab("TilePart", [flare](GameObject& go) {
        AddSprite(go, nullptr, "TilePart", PartBeh::defaultPartOrder);
        go.renderer->maskInteraction = MaskInteraction::VisibleInsideMask;
        go.trail.emplace();
        go.AddComponent<PartBeh>()->flareBase = flare;
    });
    PrefabRef glow = MakeSprite("TileGlow", assets->glow, "TilePart", Order::glow);
    PrefabRef debugCoords = MakePrefab("DebugCoords", [assets](GameObject& go) {
        go.AddComponent<DebugCoordsBeh>()->digitSprites = assets->digits;
    });
    return MakePrefab("Tile", [assets, part, glow, debugCoords](GameObject& go) {
        AddSprite(go, assets->tileEmpty, "TilePart", Order::tile);
        go.mask.emplace();  // clips the parts to the tile's own picture
        go.tag = "BaseTile";
        go.collider.emplace();
        go.collider->size = {kTileBox, kTileBox};
        auto* tile = go.AddComponent<TileBeh>();
        tile->tilePart = part;
        tile->tileGlow = glow;
        tile->DebugCoordsBase = debugCoords;
    });
}

// The area reaches its hint markers through the hinter: the marker template is given to HinterBeh
// and only the hinter to BoardAreaBeh. A new picture for the hints therefore belongs in the
// marker, not in the area.
PrefabRef MakeBoardArea(const AssetsPtr& assets, const SpritePtr& unit) {
    PrefabRef curtain = MakeSprite("AreaCurtain", assets->curtain, "TileBorder", Order::areaCurtain);
    PrefabRef marker = MakeSprite("HintMarker", assets->hintMarker, "TileBorder", Order::hintMarker);
    PrefabRef hinter =
        MakePrefab("Hinter", [marker](GameObject& go) { go.AddComponent<HinterBeh>()->hintBase = marker; });
    PrefabRef chainHead = MakeSprite("ChainHead", assets->chainHead, "InterLevel", Order::debugChain);
    PrefabRef chainBody = MakeSprite("ChainBody", assets->chainBody, "InterLevel", Order::debugChain);
    return MakePrefab("BoardArea", [=](GameObject& go) {
        // The white unit square is tinted black at a quarter opacity, so it darkens the background
        // picture under the area without hiding it. Its scale is then its size in world units.
        AddSprite(go, unit, "Default", Order::areaBackground, Color(0.0f, 0.0f, 0.0f, 0.25f));
        auto* area = go.AddComponent<BoardAreaBeh>();
        area->curtainBase = curtain;
        area->hinterBase = hinter;
        area->debugChainHeadBase = chainHead;
        area->debugChainBodyBase = chainBody;
    });
}

// The shadow is a template of its own, not a second picture on the star. At order 19 against the
// star's 20, a shadow lies under neighbouring stars as well as under its own. The object starts
// with the gold picture, and StarBeh receives all three colours.
PrefabRef MakeStar(const AssetsPtr& assets) {
    PrefabRef shadow = MakeSprite("StarShadow", assets->starShadow, "TileBorder", Order::star - 1,
                                  Color(0.0f, 0.0f, 0.0f, 0.5f));
    return MakePrefab("Star", [assets, shadow](GameObject& go) {
        AddSprite(go, assets->starGold, "TileBorder", Order::star);
        go.trail.emplace();
        auto* star = go.AddComponent<StarBeh>();
        star->shadowBase = shadow;
        star->goldStarSprite = assets->starGold;
        star->blueStarSprite = assets->starBlue;
        star->whiteStarSprite = assets->starWhite;
    });
}

// The pause and result screens' plate; the screen gives its layer and order.
PrefabRef MakePlate(const AssetsPtr& assets) {
    // The object gets no renderer here: PlateBeh holds the three slices and is told the plate's
    // top and bottom when a screen creates it.
    return MakePrefab("Plate", [assets](GameObject& go) {
        auto* plate = go.AddComponent<PlateBeh>();
        const auto slice = [&](packnames::Plate s) {
            return assets->plate.at(static_cast<size_t>(Index(s)));
        };
        plate->top = slice(packnames::Plate::Top);
        plate->middle = slice(packnames::Plate::Middle);
        plate->bottom = slice(packnames::Plate::Bottom);
    });
}

// Everything the result screen clones is passed in or made here, then copied into the lambda.
// LevelResultFastBeh skips a missing plate, curtain, shower or emblem, so forgetting one of those
// fields shows up as an absent piece, not as an error.
PrefabRef MakeResultScreen(const AssetsPtr& assets, PrefabRef textBase, PrefabRef buttonBase, PrefabRef star,
                           PrefabRef plate, const SpritePtr& unit) {
    PrefabRef bigStar = MakePrefab("BigStar", [assets](GameObject& go) {
        AddSprite(go, assets->starBig, "InterLevel", StickyStarsBeh::topOrder);
        go.AddComponent<BigStarBeh>();
    });
    // The big star is reached only through the shower, which clones it; the result screen itself
    // knows the shower alone.
    PrefabRef shower = MakePrefab(
        "StickyStars", [bigStar](GameObject& go) { go.AddComponent<StickyStarsBeh>()->starBase = bigStar; });
    PrefabRef emblem = MakeSprite("LevelComplete", assets->levelComplete, "InterLevel", Order::levelComplete);
    // Order 0 is only a starting value: LevelResultFastBeh sets the curtain's colour, layer and
    // order, and scales it to the camera's view. That scaling relies on the unit square: with an
    // orthographic size of 5 and an aspect of 0.5 the scale is 5 by 10, exactly the visible area.
    PrefabRef curtain = MakeSprite("ResultCurtain", unit, "InterLevel", 0);
    return MakePrefab("ResultScreen", [=](GameObject& go) {
        auto* screen = go.AddComponent<LevelResultFastBeh>();
        screen->buttonBase = buttonBase;
        screen->textBase = textBase;
        screen->stickyStarsBase = shower;
        screen->levelCompleteBase = emblem;
        screen->curtainBase = curtain;
        screen->baseStar = star;
        screen->plateBase = plate;
        screen->starSprite = assets->starGold;
        screen->starSlotSprite = assets->starSlot;
    });
}

}  // namespace

void UseFont(Text2DBeh& text, const Assets& assets) {
    text.textSprites = assets.glyphs;
    text.textOutlines = assets.glyphOutlines;
}

// The glyph's layer and order are where a text starts. Texts on the result screen or the adverts
// are moved to InterLevel after being cloned.
PrefabRef MakeTextTemplate(const AssetsPtr& assets) {
    PrefabRef glyph = MakeSprite("Glyph", nullptr, "TileBorder", Order::label);
    return MakePrefab("Text", [assets, glyph](GameObject& go) {
        auto* text = go.AddComponent<Text2DBeh>();
        UseFont(*text, *assets);
        text->digitBase = glyph;
    });
}

// The button's type is known only when one is spawned, so the picture stays null and the component
// receives the whole set of button pictures.
PrefabRef MakeButtonTemplate(const AssetsPtr& assets, PrefabRef textBase) {
    return MakePrefab("Button", [assets, textBase](GameObject& go) {
        AddSprite(go, nullptr, "InterLevel", Order::button);
        // The same size as a beating button at rest, like the menu-side buttons.
        go.SetLocalScale({ButtonBeh::buttonScale, ButtonBeh::buttonScale, 1.0f});
        go.tag = "Button";
        go.collider.emplace();
        go.collider->size = {kButtonBox, kButtonBox};
        auto* button = go.AddComponent<ButtonBeh>();
        button->btnSprites = assets->buttons;
        button->text2Dbase = textBase;
    });
}

// The two scene references are stored as given, so the caller creates the sound manager and
// background objects first. The text template must come before the button, which captures it, and
// all four shared templates before the screens that use them.
void SetUpTable(GameObject& tableObject, const AssetsPtr& assets, ObjectRef soundMng, ObjectRef backImage) {
    const SpritePtr unit = UnitSquare(assets);
    PrefabRef textBase = MakeTextTemplate(assets);
    PrefabRef buttonBase = MakeButtonTemplate(assets, textBase);
    PrefabRef star = MakeStar(assets);
    PrefabRef plate = MakePlate(assets);

    auto* table = tableObject.AddComponent<TableBeh>();
    table->soundMng = soundMng;
    table->backImage = backImage;
    table->gameTile = MakeTile(assets);
    table->boardArea = MakeBoardArea(assets, unit);
    table->fadeScreenBase = MakePrefab("FadeScreen", [assets](GameObject& go) {
        AddSprite(go, assets->fade, "InterLevel", Order::fade);
        go.AddComponent<FadeScreenBeh>();
    });
    table->resultScreenFastBase = MakeResultScreen(assets, textBase, buttonBase, star, plate, unit);
    table->textBase = textBase;
    table->buttonBase = buttonBase;
    // Built on the unit square like the result curtain, so that its scale reads as world units.
    PrefabRef pauseCurtain = MakeSprite("PauseCurtain", unit, "InterLevel", 0);
    table->pauseScrBase = MakePrefab("PauseScreen", [=](GameObject& go) {
        auto* pause = go.AddComponent<PauseScrBeh>();
        pause->buttonBase = buttonBase;
        pause->textBase = textBase;
        pause->curtainBase = pauseCurtain;
        pause->plateBase = plate;
    });
    table->scoreBase =
        MakePrefab("Score", [textBase](GameObject& go) { go.AddComponent<ScoreBeh>()->textBase = textBase; });
    // Uses the pack's curtain picture, the same one as the board area's curtain, and not the unit
    // square: a scale here multiplies that picture's own size.
    table->curtainBase = MakeSprite("FailCurtain", assets->curtain, "InterLevel", Order::failCurtain);
    table->baseStar = star;
}

}  // namespace inlay::content
