#pragma once

#include <functional>

namespace eng {

// Runs work that must not hold up a frame: on a thread of its own where the platform has
// threads (the desktop), at once where it has none (the browser without its thread headers).
class JobRunner {
  public:
    virtual ~JobRunner() = default;
    // The job owns what it captures; it may outlive the caller.
    virtual void start(std::function<void()> job) = 0;

    // A detached thread per job.
    static JobRunner& threads();
    // The job runs inside start().
    static JobRunner& inlined();
};

}  // namespace eng
