// The settings screen's language row, and the list of languages it opens. The
// row shows the word for "language" and the language in use by its own name,
// in gold; a tap on the name opens the list: every language by its own name
// ("Deutsch", "Українська"), in two columns, the one in use in gold, and a
// back button to the settings. A tap on a language chooses it.
#pragma once

#include <functional>
#include <vector>

#include "platform/Scene.h"
#include "ui/ButtonType.h"
#include "ui/TextManager.h"
#include "ui/TouchDispatch.h"

namespace inlay {

// The tap area over a language's name: clicks as a button does, with its sound.
class LanguageNameBeh : public Behaviour, public TapTarget {
  public:
    GameLanguage language = GameLanguage::English;
    std::function<void()> onTap;
    void Click() override;
};

struct LanguageRow {
    static constexpr float labelX = -1.7f;  // in the column of the other rows' switches
    static constexpr float nameX = 1.0f;    // in the column of their sliders
    static constexpr float labelScale = 1.0f;
    static constexpr Color chosenColor = Color(1.0f, 0.82f, 0.3f, 1.0f);
    // The list: two columns of names, each with a tap area of a finger's size or more.
    static constexpr float columnX = 1.4f;
    static constexpr float firstRowY = 3.1f;
    static constexpr float rowStep = 1.15f;
    static constexpr float nameWidth = 2.6f;
    static constexpr float tapHeight = 1.0f;

    // Adds the row's objects at height y to `out`; a tap on the language's name calls `open`.
    static void Add(Scene& scene, const PrefabRef& textBase, float y, const std::function<void()>& open,
                    std::vector<ObjectRef>& out);
    // Adds the list's objects to `out`: its title at titleY, the names, the back button at backY,
    // which reports BackFromLanguages to `onPress`; a tap on a name calls `choose`.
    static void AddList(Scene& scene, const PrefabRef& buttonBase, const PrefabRef& textBase, float titleY,
                        float backY, const PressButton& onPress,
                        const std::function<void(GameLanguage)>& choose, std::vector<ObjectRef>& out);
    // Where a language's name stands in the list, by its place in TextManager::Languages().
    static Vec3 ListPlace(size_t index);
};

}  // namespace inlay
