#pragma once

#include <functional>

namespace eng {

// Runs work that must not hold up a frame: on an owned worker where the platform has threads
// (WorkerThread, on the desktop), at once where it has none (the browser).
class JobRunner {
  public:
    virtual ~JobRunner() = default;
    // The job owns what it captures; it may outlive the caller.
    virtual void start(std::function<void()> job) = 0;

    // The job runs inside start().
    static JobRunner& inlined();
};

}  // namespace eng
