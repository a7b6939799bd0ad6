#pragma once

#include <memory>
#include <type_traits>

namespace eng {

class Node;
class Component;

// Stops the program with a message: a handle read as an object after it emptied is a bug.
[[noreturn]] void failEmptyHandle();

// Shared between an object of the tree and every handle to it. The object clears `target`
// when it is really destroyed, so a handle never reads a freed object as valid.
struct ObjectAnchor {
    void* target = nullptr;  // Node* or Component*
    bool destroyQueued = false;
};

// A reference that survives frames: reads as empty once its object is destroyed.
template <class T>
class Handle {
  public:
    Handle() = default;
    explicit Handle(std::shared_ptr<ObjectAnchor> anchor) : anchor_(std::move(anchor)) {}

    T* get() const {
        if (!anchor_ || !anchor_->target) return nullptr;
        if constexpr (std::is_same_v<T, Node>) {
            return static_cast<Node*>(anchor_->target);
        } else {
            return static_cast<T*>(static_cast<Component*>(anchor_->target));
        }
    }
    // Checked in every build: test for emptiness first.
    T* operator->() const { return checked(); }
    T& operator*() const { return *checked(); }
    explicit operator bool() const { return get() != nullptr; }
    bool empty() const { return get() == nullptr; }
    // Still alive for the rest of this frame, but on its way out.
    bool queuedForDestruction() const { return anchor_ && anchor_->destroyQueued; }
    void reset() { anchor_.reset(); }
    std::shared_ptr<ObjectAnchor> anchor() const { return anchor_; }
    friend bool operator==(const Handle& a, const Handle& b) { return a.get() == b.get(); }

  private:
    T* checked() const {
        T* p = get();
        if (!p) failEmptyHandle();
        return p;
    }
    std::shared_ptr<ObjectAnchor> anchor_;
};

}  // namespace eng
