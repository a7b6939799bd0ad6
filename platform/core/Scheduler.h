#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Handle.h"

namespace eng {

class Clock;
class Component;

// Calls due after a number of seconds of game time, cancelled with their component. Calls
// added while the list is walked wait for the next walk.
class Scheduler {
  public:
    explicit Scheduler(const Clock& clock) : clock_(clock) {}

    void add(const Component& owner, std::string name, std::function<void()> call, double seconds);
    void cancel(const Component& owner, std::string_view name);
    void cancelOwner(const Component& owner);
    bool has(const Component& owner, std::string_view name) const;
    void tick();
    std::size_t pendingCount() const;

  private:
    struct Entry {
        std::shared_ptr<ObjectAnchor> owner;
        std::string name;
        std::function<void()> call;
        double due = 0;
        bool done = false;
    };

    const Clock& clock_;
    std::vector<Entry> entries_;
};

}  // namespace eng
