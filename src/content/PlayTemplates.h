// The play table as an editor would set it up: every template it clones for
// a level (tiles and their parts, board areas, curtains, hints, stars, the
// result, pause and fade screens, the score, texts and buttons), with their
// pictures, layers and hit boxes.
#pragma once

#include <memory>

#include "content/Assets.h"
#include "platform/Scene.h"

namespace inlay {
class Text2DBeh;
}

namespace inlay::content {

// Gives a text the pack's font: its glyphs and their outlines.
void UseFont(Text2DBeh& text, const Assets& assets);
// A sprite text whose glyphs come from the pack's font.
PrefabRef MakeTextTemplate(const std::shared_ptr<const Assets>& assets);
// A sprite button with its pictures and caption, tagged "Button".
PrefabRef MakeButtonTemplate(const std::shared_ptr<const Assets>& assets, PrefabRef textBase);

// Adds the TableBeh to `tableObject` and fills in its templates and scene references.
void SetUpTable(GameObject& tableObject, const std::shared_ptr<const Assets>& assets, ObjectRef soundMng,
                ObjectRef backImage);

}  // namespace inlay::content
