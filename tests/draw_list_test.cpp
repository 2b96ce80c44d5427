// Two draw lists show the same picture exactly when every item draws the
// same pixels at the same place: what lets a host skip a frame that would
// show what is on screen already.
#include <gtest/gtest.h>

#include <functional>

#include "platform/DrawList.h"

namespace inlay {
namespace {

// Starts each case from two equal one-quad lists around the same texture, changes one thing in the
// second and compares SameDrawList's verdict with the expected one. The quad takes the texture's
// version when it is built, so two lists made from an untouched texture agree on it. Both lists
// are built anew for each case, so no change carries over into the next.
DrawList OneQuad(const TexturePtr& texture) {
    DrawList list;
    DrawItem item;
    item.texture = texture;
    item.textureVersion = texture->Version();
    for (Vec2 p : {Vec2{0, 0}, Vec2{1, 0}, Vec2{1, 1}, Vec2{0, 1}})
        item.vertices.push_back({p, p, Color::White()});
    list.items.push_back(item);
    return list;
}

TEST(DrawList, ListsAreTheSamePictureOnlyWhenNothingDrawnDiffers) {
    auto texture = std::make_shared<Texture>(2, 2);
    auto other = std::make_shared<Texture>(2, 2);
    struct Case {
        const char* change;
        std::function<void(DrawList&)> apply;
        bool same;
    };
    // `other` has the same 2 x 2 size as `texture`, so that case passes only if the textures
    // themselves are told apart, not just their sizes.
    const Case cases[] = {
        {"nothing", [](DrawList&) {}, true},
        {"the order and serial numbers", [](DrawList& l) { l.items[0].order = 5, l.items[0].serial = 9; },
         true},
        {"a position", [](DrawList& l) { l.items[0].vertices[2].position.x += 0.001f; }, false},
        {"a colour", [](DrawList& l) { l.items[0].vertices[0].color.a = 0.5f; }, false},
        {"texture coordinates", [](DrawList& l) { l.items[0].vertices[1].uv.y = 0.5f; }, false},
        {"the texture", [&](DrawList& l) { l.items[0].texture = other; }, false},
        {"the texture's pixels", [](DrawList& l) { ++l.items[0].textureVersion; }, false},
        {"clipping", [](DrawList& l) { l.items[0].clipped = true; }, false},
        {"a strip for a quad", [](DrawList& l) { l.items[0].kind = DrawItem::Kind::Strip; }, false},
        {"the clear colour", [](DrawList& l) { l.clearColor = Color::White(); }, false},
        {"one more item", [](DrawList& l) { l.items.push_back(l.items[0]); }, false},
        {"no item", [](DrawList& l) { l.items.clear(); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        DrawList changed = OneQuad(texture);
        c.apply(changed);
        EXPECT_EQ(SameDrawList(OneQuad(texture), changed), c.same);
    }
    // Clip boxes count only when clipping.
    DrawList a = OneQuad(texture), b = OneQuad(texture);
    a.items[0].clipped = b.items[0].clipped = true;
    b.items[0].clipMax = {2, 2};
    EXPECT_FALSE(SameDrawList(a, b));
    // The boxes still differ here, since b keeps its clipMax of (2, 2); the lists match again only
    // because neither item clips.
    a.items[0].clipped = b.items[0].clipped = false;
    EXPECT_TRUE(SameDrawList(a, b));
}

}  // namespace
}  // namespace inlay
