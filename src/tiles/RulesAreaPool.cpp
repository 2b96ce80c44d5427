/*
 * Keeps area indexes in the order they were added and, once a window is set, shows queries a
 * contiguous slice of them. The slice is worked out anew from the caller's units, so the wnd
 * fields hold just the latest result and askers with different progress can share one pool.
 */
#include "tiles/RulesAreaPool.h"

#include <algorithm>

#include "platform/Log.h"

namespace inlay {

void RulesAreaPool::Add(int newIndex) {
    if (!ContainsAreaIndex(newIndex)) areaIndexes.push_back(newIndex);
}

void RulesAreaPool::AddWindow(int size, float startChange, float endChange) {
    wndStartSize = size;
    wndStartChange = startChange;
    wndEndChange = endChange;
}

void RulesAreaPool::RefreshWindow(int units) {
    int last = Length() - 1;
    // With 10 areas, size 3 and changes 0.5 and 1.0, units = 4 gives start 2 and end 3 + 4 - 1 =
    // 6, so five entries; the casts drop fractions.
    wndStart = static_cast<int>(wndStartChange * static_cast<float>(units));
    if (wndStart > last) wndStart = last;
    wndEnd = wndStartSize + static_cast<int>(wndEndChange * static_cast<float>(units)) - 1;
    if (wndEnd > last) wndEnd = last;
    if (wndStart > wndEnd) wndStart = wndEnd;
    // Negative progress (or changes) must never point before the list.
    wndEnd = std::max(wndEnd, 0);
    wndStart = std::max(wndStart, 0);
    wndSize = wndEnd - wndStart + 1;
}

int RulesAreaPool::Count(int units) {
    if (!HasWindow()) return Length();
    RefreshWindow(units);
    return wndSize;
}

int RulesAreaPool::GetAreaIndex(int index, int units) {
    if (!HasWindow()) {
        if (index < 0 || index >= Length()) {
            Log::Error("Index of area is out of range.");
            return 0;
        }
        return areaIndexes[static_cast<size_t>(index)];
    }
    RefreshWindow(units);
    // An empty list still gets a window of size 1, so the Length() test keeps this read inside the
    // vector.
    if (index < 0 || index >= wndSize || wndStart + index >= Length()) {
        Log::Error("Index of area is out of window range.");
        return 0;
    }
    return areaIndexes[static_cast<size_t>(wndStart + index)];
}

void RulesAreaPool::CopyList(std::vector<int>& list, int units) {
    if (!HasWindow()) {
        list.insert(list.end(), areaIndexes.begin(), areaIndexes.end());
        return;
    }
    RefreshWindow(units);
    for (int i = wndStart; i <= wndEnd && i < Length(); ++i)
        list.push_back(areaIndexes[static_cast<size_t>(i)]);
}

bool RulesAreaPool::ContainsAreaIndex(int areaIndex) const {
    return std::find(areaIndexes.begin(), areaIndexes.end(), areaIndex) != areaIndexes.end();
}

}  // namespace inlay
