// The statistics page, built by the controller into its list of screen
// objects: the title, one row for each of the player's records (its name on
// the left, its number on the right) and the back button.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "config/PlayRecords.h"
#include "platform/Scene.h"
#include "ui/ButtonType.h"

namespace inlay {

class StatisticsScreen {
  public:
    // Where the page stands: upright, and in a short landscape window, where the rows and the
    // title grow to stay readable and the rows take more of the width.
    struct Look {
        float titleY, titleScale;
        float firstRowY, rowStep;
        float rowHalfWidth;  // from the centre to a row's ends
        float rowScale;
        float backY;
    };
    static constexpr Look upright{4.6f, 1.0f, 3.4f, 0.85f, 2.6f, 0.9f, -3.6f};
    static constexpr Look landscape{4.5f, 1.35f, 3.45f, 0.85f, 3.4f, 1.12f, -3.6f};

    struct Templates {
        PrefabRef textBase, buttonBase;
    };

    // The rows shown for `stats`: name and number, in the current language. Stars only once
    // they are stored.
    static std::vector<std::pair<std::string, std::string>> Rows(const PlayStatistics& stats);
    // "H:MM:SS" (hours as many as there are).
    static std::string PlayTime(int seconds);

    // Adds the screen's objects to `out`; its back button reports to `onPress`.
    static void Build(Scene& scene, const Templates& templates, const PlayStatistics& stats,
                      const PressButton& onPress, std::vector<ObjectRef>& out);
};

}  // namespace inlay
