#include "platform/core/RoutineRunner.h"

#include <algorithm>

#include "platform/core/Component.h"
#include "platform/services/Clock.h"

namespace eng {
namespace {
constexpr double kTimeEpsilon = 1e-6;
}

RoutineRunner::~RoutineRunner() {
    for (auto& e : entries_) {
        if (e.handle) e.handle.destroy();
    }
}

std::uint64_t RoutineRunner::start(const Component& starter, Routine routine, Phase phase) {
    auto handle = routine.release();
    if (!handle) return 0;
    Entry e;
    e.id = nextId_++;
    e.starter = starter.handle().anchor();
    e.owner = handle.promise().owner;
    e.handle = handle;
    entries_.push_back(std::move(e));
    std::uint64_t id = entries_.back().id;
    resume(entries_.size() - 1, phase);
    return id;
}

void RoutineRunner::resume(std::size_t index, Phase phase) {
    std::uint64_t id = entries_[index].id;
    auto handle = entries_[index].handle;
    running_.push_back(id);
    ++tickDepth_;
    handle.resume();
    --tickDepth_;
    running_.pop_back();
    // The vector may have grown while the routine ran.
    Entry& e = entries_[index];
    if (e.stopped || handle.done()) {
        destroy(e);
        return;
    }
    const RoutineWait& wait = handle.promise().wait;
    e.suspendFrame = clock_.frameCount();
    e.suspendedAtEndOfFrame = phase == Phase::EndOfFrame;
    e.resumeAt = clock_.time() + wait.seconds;
}

bool RoutineRunner::due(const Entry& e, Phase phase) const {
    const RoutineWait& wait = e.handle.promise().wait;
    std::uint64_t frame = clock_.frameCount();
    switch (wait.kind) {
        case RoutineWait::Kind::EndOfFrame:
            return phase == Phase::EndOfFrame &&
                   (frame > e.suspendFrame || !e.suspendedAtEndOfFrame);
        case RoutineWait::Kind::NextFrame:
            return phase == Phase::Update && frame > e.suspendFrame;
        case RoutineWait::Kind::Seconds:
            return phase == Phase::Update && frame > e.suspendFrame &&
                   clock_.time() + kTimeEpsilon >= e.resumeAt;
        case RoutineWait::Kind::Until:
            return phase == Phase::Update && frame > e.suspendFrame &&
                   (!wait.condition || wait.condition());
        case RoutineWait::Kind::None:
            return phase == Phase::Update && frame > e.suspendFrame;
    }
    return false;
}

bool RoutineRunner::tick(Phase phase) {
    // Routines started during this pass wait for the next one.
    bool resumed = false;
    std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Entry& e = entries_[i];
        if (!e.handle || e.stopped) continue;
        if (orphaned(e)) {
            destroy(e);
            continue;
        }
        if (due(e, phase)) {
            resumed = true;
            resume(i, phase);
        }
    }
    if (tickDepth_ == 0) compact();
    return resumed;
}

void RoutineRunner::stop(std::uint64_t id) {
    for (auto& e : entries_) {
        if (e.id != id || !e.handle) continue;
        e.stopped = true;
        if (!isRunning(id)) destroy(e);
    }
}

bool RoutineRunner::orphaned(const Entry& e) {
    return !e.starter || !e.starter->target || (e.owner && !e.owner->target);
}

void RoutineRunner::stopOwner(const Component& component) {
    const auto anchor = component.handle().anchor();
    for (auto& e : entries_) {
        if ((e.starter != anchor && e.owner != anchor) || !e.handle) continue;
        e.stopped = true;
        if (!isRunning(e.id)) destroy(e);
    }
}

void RoutineRunner::destroy(Entry& e) {
    if (!e.handle) return;
    auto handle = e.handle;
    e.handle = {};
    e.stopped = true;
    handle.destroy();
}

bool RoutineRunner::isRunning(std::uint64_t id) const {
    return std::find(running_.begin(), running_.end(), id) != running_.end();
}

void RoutineRunner::compact() {
    std::erase_if(entries_, [](const Entry& e) { return !e.handle; });
}

std::size_t RoutineRunner::liveCount() const {
    return static_cast<std::size_t>(
        std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return e.handle; }));
}

}  // namespace eng
