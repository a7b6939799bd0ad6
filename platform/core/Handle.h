#pragma once

#include <memory>
#include <type_traits>

namespace eng {

class Node;
class Component;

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
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool empty() const { return get() == nullptr; }
    // Still alive for the rest of this frame, but on its way out.
    bool queuedForDestruction() const { return anchor_ && anchor_->destroyQueued; }
    void reset() { anchor_.reset(); }
    std::shared_ptr<ObjectAnchor> anchor() const { return anchor_; }
    friend bool operator==(const Handle& a, const Handle& b) { return a.get() == b.get(); }

  private:
    std::shared_ptr<ObjectAnchor> anchor_;
};

}  // namespace eng
