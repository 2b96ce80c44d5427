// The timed state machine used by animations.
#include <gtest/gtest.h>

#include "effects/StatesManager.h"
#include "platform/Log.h"

namespace inlay {
namespace {

// Records which callbacks a StatesManager runs and in what order. A Calls object hands out
// closures that append a label to its log, and each test compares that log with an exact list. The
// closures hold a pointer to the Calls object, so it is declared before the manager and outlives
// it.
struct Calls {
    std::vector<std::string> log;
    StatesManager::Action Note(std::string s) {
        return [this, s] { log.push_back(s); };
    }
    StatesManager::UpdateAction NoteUpdate(std::string s) {
        return [this, s](float) { log.push_back(s); };
    }
};

TEST(StatesManager, TimedStateUpdatesUntilStrictlyPastItsTimeThenSwitches) {
    Calls c;
    StatesManager m;
    m.AddState(1, 0.5f, 2, c.Note("start1"), c.NoteUpdate("upd1"), c.Note("finish1"));
    m.AddState(2, c.Note("start2"), c.NoteUpdate("upd2"), c.Note("finish2"));
    m.SetState(1, false);
    m.Update(0.25f);
    m.Update(0.25f);  // exactly 0.5: not beyond
    EXPECT_FLOAT_EQ(m.GetTimeProgress(), 1.0f);
    m.Update(0.25f);  // 0.75: switches, no update callback this frame
    EXPECT_EQ(m.GetState(), 2);
    m.Update(10.0f);  // untimed: stays
    EXPECT_EQ(m.GetState(), 2);
    // The two quarter-second frames give the two upd1 entries, and the frame at 0.75 gives finish1
    // and start2 but no update. The single upd2 comes from the ten-second frame, which shows that
    // state 2 is updated from the frame after the switch.
    EXPECT_EQ(c.log, (std::vector<std::string>{"start1", "upd1", "upd1", "finish1", "start2", "upd2"}));
}

TEST(StatesManager, TerminalNextStateEndsWithoutCallbacks) {
    Calls c;
    StatesManager m;
    m.AddState(1, 0.1f, -1, c.Note("start"), c.NoteUpdate("upd"), c.Note("finish"));
    m.SetState(1, false);
    m.Update(0.2f);
    EXPECT_EQ(m.GetState(), -1);
    m.Update(0.2f);
    EXPECT_EQ(m.GetState(), -1);
    EXPECT_FLOAT_EQ(m.GetTimeProgress(), 0.0f);
    EXPECT_EQ(c.log, std::vector<std::string>{"start"});
}

TEST(StatesManager, FaultsFallBackToIdleWithTheirMessages) {
    LogCapture log;
    Calls c;
    StatesManager m;
    m.AddState(0, c.Note("x"), nullptr, nullptr);
    m.AddState(3, c.Note("first"), nullptr, c.Note("finish3"));
    // The first registration of a number wins: the log checked below holds "first" and "finish3",
    // so the rejected duplicate replaced neither callback. The state numbered 0 was refused as
    // well, since 0 is what GetState reports when idle, and its "x" does not appear.
    m.AddState(3, c.Note("second"), nullptr, nullptr);
    EXPECT_EQ(log.InfoCount("State number must be more than zero."), 1);
    EXPECT_EQ(log.InfoCount("States has already a state with given number."), 1);

    m.SetState(3, false);
    m.SetState(7, true);  // finishes 3, then finds no 7
    EXPECT_EQ(m.GetState(), 0);
    EXPECT_EQ(log.InfoCount("Setting state doesn't exist."), 1);
    EXPECT_EQ(c.log, (std::vector<std::string>{"first", "finish3"}));

    m.Stop();
    m.Update(1.0f);  // idle: nothing
    EXPECT_EQ(m.GetState(), 0);
    EXPECT_FLOAT_EQ(m.GetTimeProgress(), 0.0f);
}

TEST(StatesManager, UntimedStateNeverChangesByItselfAndHasNoProgress) {
    StatesManager m;
    m.AddState(1, nullptr, nullptr, nullptr);
    m.SetState(1, false);
    for (int i = 0; i < 100; ++i) m.Update(1.0f);
    EXPECT_EQ(m.GetState(), 1);
    EXPECT_FLOAT_EQ(m.GetTimeProgress(), 0.0f);
}

}  // namespace
}  // namespace inlay
