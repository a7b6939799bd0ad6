#pragma once

#include "app/CommandLine.h"

// Wires the services, the backend and the engine together and runs the main loop.
// Returns the process exit code: 0 done, 1 a run-time failure (bad script, missing scene,
// a fault in the checked data).
class App {
  public:
    int run(const CommandLine& cl);
};
