// Shared set-up for the suites of the screens drawn over the play table (the
// level result, the pause screen, the score): text and button templates
// whose glyphs read back as the characters they show.
#pragma once

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "TestScene.h"
#include "game/GameConfig.h"
#include "pack/PackNames.h"
#include "ui/ButtonBeh.h"
#include "ui/PlateBeh.h"
#include "ui/Text2DBeh.h"
#include "ui/TextManager.h"

namespace inlay::testing {

constexpr float kGlyphWidth = 0.3f;

// A text as the player sees it, read back from its glyph objects.
struct ShownText {
    std::string str;
    Vec2 anchor;  // centre of the line on its baseline
    float scale = 0.0f;
    Color32 color;
    SortingLayer layer = SortingLayer::Default;
    int order = 0;
};

// Glyph sprites are named after their character; gaps between glyphs give the spaces.
inline ShownText ReadText(Scene& scene, ObjectRef ref) {
    ShownText t;
    auto* text = scene.Get<Text2DBeh>(ref);
    if (!text || text->GetGlyphs().empty()) return t;
    float left = 0.0f, right = 0.0f, prevX = 0.0f, prevY = 0.0f;
    for (ObjectRef g : text->GetGlyphs()) {
        GameObject* go = scene.Get(g);
        const float x = go->Position().x;
        if (t.str.empty()) {
            t.scale = go->LossyScale().x;
            t.color = Color32::FromColor(go->renderer->color);
            t.layer = go->renderer->layer;
            t.order = go->renderer->order;
            t.anchor.y = go->Position().y;
            left = x - kGlyphWidth * 0.5f * t.scale;
        } else if (std::fabs(go->Position().y - prevY) > 1e-4f) {
            t.str += '\n';  // a wrapped text's next line
        } else {
            const float gap = x - prevX - (kGlyphWidth + Text2DBeh::intercharWidth) * t.scale;
            t.str.append(static_cast<size_t>(std::lround(gap / (Text2DBeh::spaceWidth * t.scale))), ' ');
        }
        t.str += go->renderer->sprite->name;
        prevX = x;
        prevY = go->Position().y;
        right = x + (kGlyphWidth * 0.5f + Text2DBeh::intercharWidth) * t.scale;
    }
    t.anchor.x = (left + right) * 0.5f;
    return t;
}

// English texts, a readable text template, a button template with one
// picture for every slot, a plain curtain template and a plate.
class OverlayTest : public SceneTest {
  protected:
    OverlayTest() {
        GameConfig::textMng = std::make_shared<TextManager>();
        auto glyph = MakePrefab("Glyph", [](GameObject& go) { go.renderer.emplace(); });
        std::vector<SpritePtr> glyphs;
        for (int c = 33; c < 127; ++c) {
            glyphs.push_back(
                Sprite::Create(texture, {0, 0, 30, 40}, {0.5f, 0.5f}, 100, std::string(1, char(c))));
        }
        textBase = MakePrefab("Text", [glyphs, glyph](GameObject& go) {
            auto* text = go.AddComponent<Text2DBeh>();
            text->textSprites = glyphs;
            text->digitBase = glyph;
        });
        std::vector<SpritePtr> pictures(packnames::kButtonCount,
                                        Sprite::Create(texture, {0, 0, 30, 30}, {0.5f, 0.5f}, 30, "button"));
        buttonBase = MakePrefab("Button", [pictures](GameObject& go) {
            go.renderer.emplace();
            go.collider.emplace();
            go.tag = "Button";
            go.AddComponent<ButtonBeh>()->btnSprites = pictures;
        });
        curtainBase = MakePrefab("Curtain", [](GameObject& go) { go.renderer.emplace(); });
        // The pack's plate slices at a tenth of their pixels.
        auto slice = [](int h) {
            return Sprite::Create(std::make_shared<Texture>(60, h), {0, 0, 60, float(h)}, {0.5f, 0.5f}, 10);
        };
        plateBase = MakePrefab("Plate", [slice](GameObject& go) {
            auto* plate = go.AddComponent<PlateBeh>();
            plate->top = slice(8);
            plate->middle = slice(2);
            plate->bottom = slice(8);
        });
    }

    std::shared_ptr<Texture> texture = std::make_shared<Texture>(30, 40);
    PrefabRef textBase, buttonBase, curtainBase, plateBase;
};

}  // namespace inlay::testing
