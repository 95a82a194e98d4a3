// Driven tests of a whole program: the program's own main runs, and once its application and state
// exist the tests take it over from inside its event loop. Every program of the suite gets them.
#pragma once

#include "appstate.h"

// Given by the program's wrapper: its key and its main, renamed.
extern const char* const pimDrivenKey;
int pimProgramMain(int argc, char** argv);

namespace pim::driven {

// The program state as the program's own start left it (its window factories included).
AppState& startState();
// True for the activities of the table of programs (not the launcher, the manager, the reward).
bool isActivity();

}  // namespace pim::driven
