// The settings screen's language row: the word for "language" and one button
// per language, both in their own colours, the one in use ringed in gold.
#pragma once

#include <vector>

#include "platform/Scene.h"
#include "ui/ButtonType.h"

namespace inlay {

struct LanguageRow {
    static constexpr float labelX = -1.7f;  // in the column of the other rows' switches
    static constexpr float englishX = 0.4f;
    static constexpr float russianX = 1.9f;
    static constexpr float labelScale = 1.0f;

    // Adds the row's objects at height y to `out`; the buttons report LangEn and LangRu to `onPress`.
    static void Add(Scene& scene, const PrefabRef& buttonBase, const PrefabRef& textBase, float y,
                    const PressButton& onPress, std::vector<ObjectRef>& out);
};

}  // namespace inlay
