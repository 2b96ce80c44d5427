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
    static constexpr float titleY = 4.6f;
    static constexpr float firstRowY = 3.4f;
    static constexpr float rowStep = 0.85f;
    static constexpr float rowHalfWidth = 2.6f;  // from the centre to a row's ends
    static constexpr float rowScale = 0.9f;
    static constexpr float backY = -3.6f;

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
