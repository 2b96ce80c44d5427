// An ordered subset of area indexes that a level may use, optionally seen
// through a window that widens (and may slide) as the asking area's progress
// units grow.
#pragma once

#include <vector>

namespace inlay {

class RulesAreaPool {
  public:
    // An index already present is ignored.
    void Add(int newIndex);
    // size 0 means no window.
    void AddWindow(int size, float startChange, float endChange);
    bool HasWindow() const { return wndStartSize > 0; }

    // Every query below recomputes the window from `units`; without a window
    // they use the whole list and ignore `units`.
    int Count(int units);
    // 0, with an error, for an index outside the window (or the list).
    int GetAreaIndex(int index, int units);
    // Appends the window's entries (or all) to `list`, in order.
    void CopyList(std::vector<int>& list, int units);
    // Membership in the whole list, ignoring the window.
    bool ContainsAreaIndex(int areaIndex) const;

    int Length() const { return static_cast<int>(areaIndexes.size()); }
    const std::vector<int>& GetAreaIndexes() const { return areaIndexes; }
    int GetWindowStart() const { return wndStart; }
    int GetWindowEnd() const { return wndEnd; }
    int GetWindowSize() const { return wndSize; }

    void RefreshWindow(int units);

  private:
    std::vector<int> areaIndexes;
    int wndStartSize = 0;
    float wndStartChange = 0.0f;
    float wndEndChange = 0.0f;
    int wndStart = 0;
    int wndEnd = 0;
    int wndSize = 0;
};

}  // namespace inlay
