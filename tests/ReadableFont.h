// A text template for suites that check what a screen writes, not where.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/Scene.h"
#include "ui/Text2DBeh.h"

namespace inlay::testing {

// A text template whose glyphs are named after their characters, so that a
// drawn text can be read back from its glyph objects.
struct ReadableFont {
    ReadableFont() {
        auto tex = std::make_shared<Texture>(1, 1);
        for (int c = 33; c <= 126; ++c) {
            glyphs.push_back(
                Sprite::Create(tex, Rect{0, 0, 20, 40}, {0.5f, 0.5f}, 100.0f, std::string(1, char(c))));
        }
        PrefabRef glyph = MakePrefab("Glyph", [](GameObject& go) { go.renderer.emplace(); });
        textBase = MakePrefab("Text", [glyphs = glyphs, glyph](GameObject& go) {
            auto* t = go.AddComponent<Text2DBeh>();
            t->textSprites = glyphs;
            t->digitBase = glyph;
        });
    }
    // The characters drawn under a text object, spaces left out.
    static std::string Read(Scene& scene, ObjectRef text) {
        std::string out;
        GameObject* go = scene.Get(text);
        if (!go) return out;
        for (ObjectRef child : go->Children()) {
            GameObject* glyph = scene.Get(child);
            if (glyph && glyph->renderer && glyph->renderer->sprite) out += glyph->renderer->sprite->name;
        }
        return out;
    }
    std::vector<SpritePtr> glyphs;
    PrefabRef textBase;
};

}  // namespace inlay::testing
