/*
 * Turns a set of play records into a two-column page of text. Build picks one of two layouts by
 * the window's shape, spawns the title, then walks the pairs from Rows downwards and adds the back
 * button. Nothing is kept between calls, so new numbers appear only when the page is built again.
 */
#include "game/StatisticsScreen.h"

#include <algorithm>
#include <cstdio>

#include "platform/Engine.h"
#include "platform/PortraitViewport.h"
#include "ui/ButtonBeh.h"
#include "ui/Text2DBeh.h"

namespace inlay {
namespace {

// The numbers in the pale yellow of the result screen's best score, the names in white.
const Color kValueColor = Color32(250, 255, 205, 255).ToColor();

}  // namespace

std::string StatisticsScreen::PlayTime(int seconds) {
    // A negative time counts as zero, which keeps minus signs out of the fields. 3725 seconds give
    // 1:02:05, and even the largest int needs only 12 characters of the buffer.
    seconds = std::max(seconds, 0);
    char text[32];
    std::snprintf(text, sizeof text, "%d:%02d:%02d", seconds / 3600, seconds / 60 % 60, seconds % 60);
    return text;
}

std::vector<std::pair<std::string, std::string>> StatisticsScreen::Rows(const PlayStatistics& s) {
    std::vector<std::pair<std::string, std::string>> rows;
    auto add = [&rows](TextID name, const std::string& value) {
        rows.emplace_back(Text2DBeh::GetText(name), value);
    };
    // The order of these calls is the order on the page.
    add(TextID::StatLevels, std::to_string(s.levelsCompleted));
    // Without a stored value the row is left out rather than shown as 0, and the rows below it
    // move up.
    if (s.stars) add(TextID::StatStars, std::to_string(*s.stars));
    add(TextID::StatGames, std::to_string(s.gamesPlayed));
    add(TextID::StatTiles, std::to_string(s.tilesCompleted));
    add(TextID::StatBestEndless, std::to_string(s.bestEndlessScore));
    add(TextID::StatDailyBest, std::to_string(s.dailyBest));
    add(TextID::StatStreak, std::to_string(s.streak));
    add(TextID::StatPlayTime, PlayTime(s.playSeconds));
    return rows;
}

void StatisticsScreen::Build(Scene& scene, const Templates& t, const PlayStatistics& stats,
                             const PressButton& onPress, std::vector<ObjectRef>& out) {
    const Look& look = IsLandscape(Engine::Get().screen) ? landscape : upright;
    const float rowHalfWidth = look.rowHalfWidth;
    const float rowScale = look.rowScale;
    if (t.textBase) {
        out.push_back(Text2DBeh::Spawn(t.textBase, scene, Vec3(0.0f, look.titleY, 0.0f),
                                       Text2DBeh::GetText(TextID::StatisticsTitle), TextAlign::Center,
                                       look.titleScale, Color::White(), "InterLevel", 1));
        // Upright, eight rows run from 3.4 down to 3.4 - 7 * 0.85 = -2.55, above the back button
        // at -3.6. A ninth would stand at -3.4, almost on the button, so a new record needs a
        // smaller rowStep.
        float y = look.firstRowY;
        for (const auto& [name, value] : Rows(stats)) {
            // The name keeps clear of the number: it may take the row but for the number's room.
            const TextPlace namePlace{.maxWidth = 1.45f * rowHalfWidth, .maxLines = 1};
            // Upright, the name may take 1.45 * 2.6 = 3.77 of the row's 5.2 units, which leaves
            // 1.43 for the number.
            out.push_back(Text2DBeh::Spawn(t.textBase, scene, Vec3(-rowHalfWidth, y, 0.0f), name,
                                           TextAlign::Left, rowScale, Color::White(), namePlace, "InterLevel",
                                           1));
            out.push_back(Text2DBeh::Spawn(t.textBase, scene, Vec3(rowHalfWidth, y, 0.0f), value,
                                           TextAlign::Right, rowScale, kValueColor, "InterLevel", 1));
            y -= look.rowStep;
        }
    }
    // Kept outside the textBase check, so that a page without text still has its way back.
    if (ObjectRef back = ButtonBeh::Spawn(t.buttonBase, scene, ButtonType::BackFromStatistics,
                                          Vec3(0.0f, look.backY, 0.0f), onPress))
        out.push_back(back);
}

}  // namespace inlay
