#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Handle.h"
#include "platform/core/Routine.h"

namespace eng {

class Clock;
class Component;

// Resumes routines when their wait is over. A routine never runs after its owner is gone,
// and may start or stop routines (itself included) while it runs.
class RoutineRunner {
  public:
    enum class Phase { Update, EndOfFrame };

    explicit RoutineRunner(const Clock& clock) : clock_(clock) {}
    ~RoutineRunner();
    RoutineRunner(const RoutineRunner&) = delete;
    RoutineRunner& operator=(const RoutineRunner&) = delete;

    std::uint64_t start(const Component& owner, Routine routine, Phase phase);
    void stop(std::uint64_t id);
    void stopOwner(const Component& owner);
    void tick(Phase phase);
    std::size_t liveCount() const;

  private:
    struct Entry {
        std::uint64_t id = 0;
        std::shared_ptr<ObjectAnchor> owner;
        Routine::CoroutineHandle handle;
        double resumeAt = 0;
        std::uint64_t suspendFrame = 0;
        bool suspendedAtEndOfFrame = false;
        bool stopped = false;
    };

    void resume(std::size_t index, Phase phase);
    bool due(const Entry& e, Phase phase) const;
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
