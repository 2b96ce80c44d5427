// The menu's answer to the back key where the program can quit (the desktop):
// the first press asks in a short line ("Press Esc again to quit"), a second
// press within `window` seconds quits; once the time is up the line goes, and
// the next press asks again.
#pragma once

#include <optional>

#include "platform/Math.h"
#include "platform/Scene.h"

namespace inlay {

class QuitQuestion {
  public:
    static constexpr double window = 2.0;  // seconds of game time
    // Under the row of Settings, Help and Exit, above the progress notice's line.
    static constexpr float y = -3.6f;
    static constexpr float scale = 1.0f;
    static constexpr Color color{1.0f, 0.93f, 0.7f, 1.0f};

    // A back key pressed at `now`: true when it quits, otherwise the question is asked.
    bool Press(Scene& scene, const PrefabRef& textBase, double now);
    // Takes the line away once its time is up.
    void Update(Scene& scene, double now);
    // The menu is left: no question stands.
    void Dismiss(Scene& scene);
    bool IsAsking() const { return askedAt_.has_value(); }
    ObjectRef GetLine() const { return line_; }

  private:
    std::optional<double> askedAt_;
    ObjectRef line_;
};

}  // namespace inlay
