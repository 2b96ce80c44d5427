/*
 * Keeps numbered states in a map and runs the callbacks of the current one. Real states start at
 * 1; a current value of 0 or below means that nothing runs. SetState finishes the old state if
 * asked, switches and starts the new one, and Update calls it when a timed state has run out. An
 * unknown number is logged and leaves the machine stopped at 0.
 */
#include "effects/StatesManager.h"

#include "platform/Log.h"

namespace inlay {

void StatesManager::AddState(int num, Action funcStart, UpdateAction funcUpdate, Action funcFinish) {
    Register({num, 0.0f, num, std::move(funcStart), std::move(funcUpdate), std::move(funcFinish)});
}

void StatesManager::AddState(int num, float time, int nextState, Action funcStart, UpdateAction funcUpdate,
                             Action funcFinish) {
    Register({num, time, nextState, std::move(funcStart), std::move(funcUpdate), std::move(funcFinish)});
}

void StatesManager::Register(SingleState state) {
    if (state.number <= 0) {
        Log::Info("State number must be more than zero.");
        return;
    }
    // On a duplicate number the first registration stays in force.
    if (states_.count(state.number)) {
        Log::Info("States has already a state with given number.");
        return;
    }
    // Copied out first, because the move in the next call could otherwise empty the state before
    // its number is read.
    int num = state.number;
    states_.emplace(num, std::move(state));
}

const SingleState* StatesManager::Find(int num) const {
    auto it = states_.find(num);
    return it == states_.end() ? nullptr : &it->second;
}

void StatesManager::SetState(int newState, bool finishPrev) {
    if (finishPrev && stateNow_ > 0) {
        const SingleState* prev = Find(stateNow_);
        if (!prev) {
            Log::Info("Previous state doesn't exist.");
            stateNow_ = 0;
            return;
        }
        // Copy: the callback may register or change states.
        if (auto finish = prev->funcFinish) finish();
    }
    // Switched before the start callback runs, so that GetState already reports the new state
    // there.
    stateNow_ = newState;
    if (const SingleState* next = Find(newState)) {
        if (auto start = next->funcStart) start();
        timeSpent_ = 0.0f;
    } else {
        Log::Info("Setting state doesn't exist.");
        stateNow_ = 0;
    }
}

float StatesManager::GetTimeProgress() {
    if (stateNow_ <= 0) return 0.0f;
    const SingleState* s = Find(stateNow_);
    if (!s) {
        Log::Info("Current state doesn't exist.");
        stateNow_ = 0;
        return 0.0f;
    }
    // Untimed states have no progress to report.
    return s->stateTime > 0.0f ? timeSpent_ / s->stateTime : 0.0f;
}

void StatesManager::Update(float deltaTime) {
    if (stateNow_ < 1) return;
    const SingleState* s = Find(stateNow_);
    if (!s) {
        Log::Info("Current state doesn't exist.");
        stateNow_ = 0;
        return;
    }
    const bool timed = s->stateTime > 0.0f;
    if (timed) timeSpent_ += deltaTime;
    if (timed && timeSpent_ > s->stateTime) {
        // A terminal value such as -1 is stored directly for GetState to report, without a finish
        // callback. SetState would find no such state and leave 0.
        if (s->nextState < 1) {
            stateNow_ = s->nextState;
        } else {
            SetState(s->nextState, true);
        }
        // The frame that ends a state calls no update callback, neither the old state's nor the
        // next one's.
        return;
    }
    if (auto update = s->funcUpdate) update(deltaTime);
}

}  // namespace inlay
