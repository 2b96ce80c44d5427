/*
 * Builds two separate rule objects with the same areas, one per shape image, and gives the level
 * pools to the first alone. They are appended in a fixed order, so with an empty list the pooled
 * set lands at 0 and the other at 1.
 */
#include "tiles/RulesCatalogue.h"

#include <string>

#include "platform/Log.h"
#include "tiles/GameRulesGeometry.h"

namespace inlay {
namespace {

// Shape indexes of the area pools of rule set 0, in pool order.
const std::vector<std::vector<int>> kLevelPools = {
    {0, 1, 2, 27},
    {0, 1, 2, 23, 27},
    {0, 1, 2, 12, 23, 27},
    {3, 17, 21, 25, 28, 29},
    {0, 1, 2, 3, 17, 23, 25, 27, 28},
    {4, 6, 7, 9, 10, 15, 18, 19, 22},
    {0, 1, 2, 11, 21, 25, 27, 28, 29},
    {4, 5, 6, 7, 9, 10, 13, 14, 15, 16, 18, 19, 20, 22},
    {0, 1, 2, 3, 8, 11, 12, 17, 21, 23, 25, 27, 28, 29},
    {0, 1, 2, 4, 5, 6, 7, 8, 12, 15, 16, 17, 18, 19, 20, 21, 22, 23, 25, 27},
    {5, 6, 7, 15, 17, 21, 26, 29},
    {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 17, 18, 20, 21, 22, 23, 25, 28},
    {5, 6, 15, 17, 21, 22, 26, 28},
    {4, 9, 15, 19, 22},
    {0, 1, 4, 8, 16, 17, 20, 24, 25, 29},
    {2, 3, 11, 12, 13, 18, 23, 27},
    {4, 6, 10, 14, 15, 19, 21, 22, 24, 28},
    {2, 3, 5, 7, 9, 11, 17, 23, 26, 27},
    {1, 2, 3, 8, 12, 16, 21, 24},
};

// One area per shape, each with conflict index 0 so that any two areas
// conflict and every tile carries exactly one shape.
std::shared_ptr<GameRulesGeometry> MakeShapeRules(int shapeCount) {
    auto rules = std::make_shared<GameRulesGeometry>(true, 2);
    for (int i = 0; i < shapeCount; ++i) {
        // The image number doubles as the sprite index, and areas are added in that order, which
        // the numbers in the pools rely on.
        auto area = std::make_unique<RulesArea>(PartType::Normal, i, Vec2{0.0f, 0.0f});
        area->AddConflict(0);
        rules->AddArea(std::move(area));
    }
    auto oneArea = std::make_shared<TileTemplate>(1);
    rules->AddHoleTemplate(oneArea);
    rules->AddPartTemplate(oneArea);
    return rules;
}

}  // namespace

void AddAllRules(std::vector<std::shared_ptr<GameRules>>& rules, int shapeImageCount,
                 int registrySpriteCount) {
    // Tested before anything is built, so `rules` stays unchanged on failure: with 30 images and
    // 29 sprites, area 29 would name a sprite that is not registered.
    if (registrySpriteCount < shapeImageCount) {
        Log::Error("Added less sprites (" + std::to_string(registrySpriteCount) + ") than images (" +
                   std::to_string(shapeImageCount) + ")");
        return;
    }
    auto levelRules = MakeShapeRules(shapeImageCount);
    // The pools name shapes up to 29, so they presume at least 30 images.
    for (const auto& pool : kLevelPools) levelRules->AddAreaPool(pool);
    rules.push_back(levelRules);
    // A second build, not the same pointer again, so pools added to one set do not show up in the
    // other.
    rules.push_back(MakeShapeRules(shapeImageCount));
}

}  // namespace inlay
