#pragma once

#include <coroutine>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "platform/core/Handle.h"

namespace eng {

class Component;

// What a suspended routine waits for.
struct RoutineWait {
    enum class Kind { None, Seconds, NextFrame, EndOfFrame, Until };
    Kind kind = Kind::None;
    double seconds = 0;
    std::function<bool()> condition;
};

// A C++20 coroutine run by the engine on behalf of a component. Write routines as member
// functions (their parameters are copied into the frame), never as capturing lambdas.
// A member routine of one component may be started by another: it ends when either dies.
class Routine {
  public:
    struct promise_type {
        RoutineWait wait;
        std::shared_ptr<ObjectAnchor> owner;  // the component whose member this is, if any

        promise_type() = default;
        // The compiler passes a member routine's object first (GCC deduces it as a reference).
        template <class Self, class... Args>
        requires std::is_base_of_v<Component, std::remove_cvref_t<Self>>
        explicit promise_type(Self& self, Args&&...) : owner(anchorOf(self)) {}

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept;

      private:
        static std::shared_ptr<ObjectAnchor> anchorOf(const Component& component);
    };
    using CoroutineHandle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(CoroutineHandle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            reset();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    ~Routine() { reset(); }

    // Hands the coroutine over to the runner.
    CoroutineHandle release() { return std::exchange(handle_, {}); }

  private:
    void reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    CoroutineHandle handle_;
};

namespace detail {
struct WaitAwaiter {
    RoutineWait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::CoroutineHandle h) { h.promise().wait = std::move(wait); }
    void await_resume() const noexcept {}
};
}  // namespace detail

// co_await waitSeconds(0.2f): game time, so it follows the time scale.
inline detail::WaitAwaiter waitSeconds(double seconds) {
    return {{RoutineWait::Kind::Seconds, seconds, {}}};
}
inline detail::WaitAwaiter nextFrame() {
    return {{RoutineWait::Kind::NextFrame, 0, {}}};
}
inline detail::WaitAwaiter endOfFrame() {
    return {{RoutineWait::Kind::EndOfFrame, 0, {}}};
}
// Checked once a frame, from the next frame on.
inline detail::WaitAwaiter waitUntil(std::function<bool()> condition) {
    return {{RoutineWait::Kind::Until, 0, std::move(condition)}};
}

}  // namespace eng
