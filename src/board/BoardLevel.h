// What a board area asks of the level it is filled for: the rules and their
// pool, whether it shows hints, and whether tiles run out (a numbered level)
// or come without end (the endless level). The level model implements it.
#pragma once

#include <memory>

namespace inlay {

class GameRules;

class BoardLevel {
  public:
    virtual ~BoardLevel() = default;
    virtual const std::shared_ptr<GameRules>& GetRules() const = 0;
    virtual int GetRulesPool() const = 0;
    virtual bool GetShowHint() const = 0;
    virtual bool IsTimeLevel() const = 0;
};

}  // namespace inlay
