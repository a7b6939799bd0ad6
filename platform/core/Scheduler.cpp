#include "platform/core/Scheduler.h"

#include <algorithm>

#include "platform/core/Component.h"
#include "platform/services/Clock.h"

namespace eng {
namespace {
constexpr double kTimeEpsilon = 1e-6;
}

void Scheduler::add(const Component& owner, std::string name, std::function<void()> call,
                    double seconds) {
    entries_.push_back(
        {owner.handle().anchor(), std::move(name), std::move(call), clock_.time() + seconds});
}

void Scheduler::cancel(const Component& owner, std::string_view name) {
    const auto anchor = owner.handle().anchor();
    for (auto& e : entries_) {
        if (e.owner == anchor && e.name == name) e.done = true;
    }
}

void Scheduler::cancelOwner(const Component& owner) {
    const auto anchor = owner.handle().anchor();
    for (auto& e : entries_) {
        if (e.owner == anchor) e.done = true;
    }
}

bool Scheduler::has(const Component& owner, std::string_view name) const {
    const auto anchor = owner.handle().anchor();
    return std::any_of(entries_.begin(), entries_.end(), [&](const Entry& e) {
        return !e.done && e.owner == anchor && e.name == name;
    });
}

void Scheduler::tick() {
    std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (entries_[i].done) continue;
        if (!entries_[i].owner || !entries_[i].owner->target) {
            entries_[i].done = true;
            continue;
        }
        if (clock_.time() + kTimeEpsilon < entries_[i].due) continue;
        entries_[i].done = true;
        // The call may add entries: take it out before the vector can move.
        auto call = std::move(entries_[i].call);
        call();
    }
    std::erase_if(entries_, [](const Entry& e) { return e.done; });
}

std::size_t Scheduler::pendingCount() const {
    return static_cast<std::size_t>(
        std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.done; }));
}

}  // namespace eng
