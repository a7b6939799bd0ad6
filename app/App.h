#pragma once

#include "app/CommandLine.h"

// Wires the services, the backend and the engine together and runs the main loop.
// Returns the process exit code: 0 done, 1 a run-time failure (bad script, missing scene,
// a profile that could not be saved, a fault in the checked data), 2 a profile folder that
// cannot be used.
class App {
  public:
    int run(const CommandLine& cl);
};
