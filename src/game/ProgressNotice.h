// The menu's small, quiet line that tells the player when progress is not
// being kept: the preference store could not read it, cannot write it, or
// found part of it damaged (it keeps a copy of what it could not read). Each new trouble is told once,
// on the menu, in the player's language; the store's own message goes to
// the error log.
#pragma once

#include <string>
#include <vector>

#include "platform/Math.h"
#include "platform/Scene.h"

namespace inlay {

struct PreferenceTrouble;

class ProgressNotice {
  public:
    // Under the row of Settings, Help and Exit, clear of the banner.
    static constexpr float y = -3.95f;
    static constexpr float scale = 1.0f;  // no smaller than any other text, so that it stays readable
    static constexpr Color color{1.0f, 0.93f, 0.7f, 1.0f};

    // "Progress cannot be saved: the disk is full"; empty for no trouble.
    static std::string Text(const PreferenceTrouble& trouble);

    // A trouble of the engine's store not told yet: its line, added to `objects`.
    void ShowIfNew(Scene& scene, const PrefabRef& textBase, std::vector<ObjectRef>& objects);

  private:
    int toldSerial_ = 0;
};

}  // namespace inlay
