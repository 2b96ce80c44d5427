/*
 * Builds the plate from up to three sprite objects, children of this one: Create settles the
 * edges, then hands AddSlice each picture with its centre and vertical stretch. A missing picture
 * counts as zero high and gets no object.
 */
#include "ui/PlateBeh.h"

#include <algorithm>

namespace inlay {

namespace {
float HeightOf(const SpritePtr& sprite) {
    return sprite ? sprite->WorldSize().y : 0.0f;
}
}  // namespace

void PlateBeh::Create(float plateTop, float plateBottom, const std::string& layer, int order) {
    const float endTop = HeightOf(top), endBottom = HeightOf(bottom);
    // A plate shorter than its two ends keeps their height, about its middle.
    const float least = endTop + endBottom - topMargin - bottomMargin;
    // With ends 1 high, least is 1 + 1 - 0.1 - 0.24 = 1.66, so edges asked for at 1 and 0 become
    // 1.33 and -0.33.
    const float mid = (plateTop + plateBottom) / 2.0f;
    const float half = std::max(plateTop - plateBottom, least) / 2.0f;
    topY = mid + half;
    bottomY = mid - half;
    const float pictureTop = topY + topMargin, pictureBottom = bottomY - bottomMargin;
    AddSlice(top, pictureTop - endTop / 2.0f, 1.0f, layer, order);
    AddSlice(bottom, pictureBottom + endBottom / 2.0f, 1.0f, layer, order);
    const float middleTop = pictureTop - endTop, middleBottom = pictureBottom + endBottom;
    // With edges at 2 and -2 and ends 1 high, the gap runs from 1.1 to -1.24, and a middle picture
    // 0.5 high is stretched 2.34 / 0.5 = 4.68 times. The height test also keeps a missing picture
    // out of the division.
    if (middleTop - middleBottom > 0.0f && HeightOf(middle) > 0.0f) {
        AddSlice(middle, (middleTop + middleBottom) / 2.0f, (middleTop - middleBottom) / HeightOf(middle),
                 layer, order);
    }
}

void PlateBeh::AddSlice(const SpritePtr& sprite, float centreY, float scaleY, const std::string& layer,
                        int order) {
    if (!sprite) return;
    GameObject* go = scene().Get(scene().CreateObject("PlateSlice"));
    go->renderer.emplace();
    go->renderer->sprite = sprite;
    go->renderer->SetLayer(layer);
    go->renderer->order = order;
    go->SetLocalScale({1.0f, scaleY, 1.0f});
    go->SetPosition({0.0f, centreY, 0.0f});
    go->SetParent(gameObject()->ref());
}

}  // namespace inlay
