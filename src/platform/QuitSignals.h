// SIGINT, SIGTERM and SIGHUP as a request to quit: the host's loop ends as it
// does when the game quits, so that what the game has just set is written
// before the program ends. Another one, two seconds or more after the first,
// ends the program at once.
#pragma once

namespace inlay::QuitSignals {

// Once, at the program's start (not in tests: they keep the default).
void Install();
// One of them has come.
bool Received();

}  // namespace inlay::QuitSignals
