// A small timed state machine for animations: numbered states with start,
// per-frame and finish callbacks, and an optional duration after which it
// moves on to a given next state by itself.
#pragma once

#include <functional>
#include <map>

namespace inlay {

struct SingleState {
    int number = 0;
    float stateTime = 0.0f;  // 0 or less: untimed
    int nextState = 0;       // below 1: a terminal value
    std::function<void()> funcStart;
    std::function<void(float)> funcUpdate;
    std::function<void()> funcFinish;
};

class StatesManager {
  public:
    using Action = std::function<void()>;
    using UpdateAction = std::function<void(float)>;

    // An untimed state.
    void AddState(int num, Action funcStart, UpdateAction funcUpdate, Action funcFinish);
    // A state that lasts `time` seconds and then enters `nextState`.
    void AddState(int num, float time, int nextState, Action funcStart, UpdateAction funcUpdate,
                  Action funcFinish);

    void SetState(int newState, bool finishPrev);
    int GetState() const { return stateNow_; }
    float GetTimeProgress();
    void Update(float deltaTime);
    void Stop() { stateNow_ = 0; }

  private:
    void Register(SingleState state);
    const SingleState* Find(int num) const;

    std::map<int, SingleState> states_;
    int stateNow_ = 0;
    float timeSpent_ = 0.0f;
};

}  // namespace inlay
