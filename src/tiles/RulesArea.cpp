/*
 * Holds one area's drawing data and its conflict indexes. The indexes act as group labels, not as
 * numbers of other areas: two areas clash when their lists share one.
 */
#include "tiles/RulesArea.h"

#include <algorithm>
#include <string>

#include "platform/Log.h"

namespace inlay {

RulesArea::RulesArea(PartType _partType, int _iSprite, Vec2 _coords)
    : coords(_coords), iSprite(_iSprite), partType(_partType) {}

void RulesArea::AddConflict(int index) {
    if (HasConflict(index)) {
        Log::Error("Rules area has already an index of conflict " + std::to_string(index));
        return;
    }
    conflicts.push_back(index);
}

bool RulesArea::HasConflict(int index) const {
    return std::find(conflicts.begin(), conflicts.end(), index) != conflicts.end();
}

bool RulesArea::HasConflictWithArea(const RulesArea& other) const {
    // Lists {0, 2} and {2, 5} clash through the 2; an area with an empty list clashes with none.
    return std::any_of(conflicts.begin(), conflicts.end(), [&](int c) { return other.HasConflict(c); });
}

int RulesArea::GetConflict(int i) const {
    if (i < 0 || i >= CountConflicts()) {
        Log::Error("Conflict index " + std::to_string(i) + " is out of range (0 - " +
                   std::to_string(CountConflicts()) + ")");
        return 0;
    }
    return conflicts[static_cast<size_t>(i)];
}

}  // namespace inlay
