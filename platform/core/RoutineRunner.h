#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Handle.h"
#include "platform/core/Routine.h"

namespace eng {

class Clock;
class Component;

// Resumes routines when their wait is over. A routine never runs after the component that
// started it or the component it is a member of is gone, and may start or stop routines
// (itself included) while it runs.
class RoutineRunner {
  public:
    enum class Phase { Update, EndOfFrame };

    explicit RoutineRunner(const Clock& clock) : clock_(clock) {}
    ~RoutineRunner();
    RoutineRunner(const RoutineRunner&) = delete;
    RoutineRunner& operator=(const RoutineRunner&) = delete;

    std::uint64_t start(const Component& starter, Routine routine, Phase phase);
    void stop(std::uint64_t id);
    // Ends every routine the component started or is the owner of.
    void stopOwner(const Component& component);
    // True when a routine was resumed.
    bool tick(Phase phase);
    std::size_t liveCount() const;

  private:
    struct Entry {
        std::uint64_t id = 0;
        std::shared_ptr<ObjectAnchor> starter;
        std::shared_ptr<ObjectAnchor> owner;  // null for a free or static routine
        Routine::CoroutineHandle handle;
        double resumeAt = 0;
        std::uint64_t suspendFrame = 0;
        bool suspendedAtEndOfFrame = false;
        bool stopped = false;
    };

    void resume(std::size_t index, Phase phase);
    bool due(const Entry& e, Phase phase) const;
    static bool orphaned(const Entry& e);
    void destroy(Entry& e);
    void compact();
    bool isRunning(std::uint64_t id) const;

    const Clock& clock_;
    std::vector<Entry> entries_;
    std::uint64_t nextId_ = 1;
    std::vector<std::uint64_t> running_;  // routines inside resume(), innermost last
    int tickDepth_ = 0;
};

}  // namespace eng
