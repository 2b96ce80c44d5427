// The play table: runs one level at a time from set-up to result.
#pragma once

#include "platform/Scene.h"

namespace inlay {

enum class TableState : int {
    NotActive = 0,
    Starting = 1,
    Playing = 2,
    Finishing = 3,
    Failing = 4,
    Completed = 5,
    ResultScreen = 6,
    ResultScreenDone = 7,
    Pause = 8,
};

enum class LevelResult : int {
    Exited = 0,
    Failed = 1,
    Completed = 2,
    Completed2 = 3,
    Completed3 = 4,
    FailedExit = 5,
    FailedRestart = 6,
};

class TableBeh : public Behaviour {
public:
    void StartLevel();
    void StopPlaying();
    TableState GetState() const { return state; }
    LevelResult GetLevelResult() const { return levelResult; }

    TableState state = TableState::NotActive;
    LevelResult levelResult = LevelResult::Exited;
};

}  // namespace inlay
