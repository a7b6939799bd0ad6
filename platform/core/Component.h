#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/Handle.h"
#include "platform/core/PointerEvent.h"
#include "platform/core/Routine.h"

namespace eng {

class Engine;
class Node;
struct TypeInfo;

using RoutineId = std::uint64_t;

// A behaviour attached to a node. The engine calls the hooks below; game components override
// the ones they need. Components never delete themselves: they ask the engine to destroy.
class Component {
  public:
    Component();
    virtual ~Component();
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    Node& node() const { return *node_; }
    Engine& engine() const;
    const TypeInfo* type() const { return type_; }
    const std::string& typeName() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    // Enabled, on a node that is active in the tree, and not yet destroyed.
    bool isActiveAndEnabled() const;
    bool woken() const { return woken_; }
    bool started() const { return started_; }

    Handle<Component> handle() const { return Handle<Component>(anchor_); }
    template <class T>
    Handle<T> handleAs() const {
        return Handle<T>(anchor_);
    }

    // Routines: C++ coroutines owned by this component, run to their first wait at once and
    // ended when stopped or when the component is destroyed.
    RoutineId startRoutine(Routine routine);
    void stopRoutine(RoutineId id);
    void stopAllRoutines();

    // Runs a bindable method of this component (see TypeRegistry) after `seconds` of game time.
    void schedule(std::string_view method, float seconds);
    void cancelScheduled(std::string_view method);
    bool isScheduled(std::string_view method) const;

    // Runs a bindable method by name now; false (with a log line) when it does not exist.
    bool callMethod(std::string_view method, std::string_view argument = {});

    // --- Lifecycle hooks ---
    // Once, when the node is first active in the tree (scene load, instantiate, activation).
    virtual void onWake() {}
    // Once, at the start of the first frame after waking in which the component is enabled.
    virtual void onStart() {}
    // Every frame while active and enabled, after the start.
    virtual void onUpdate() {}
    // When the component becomes active and enabled, and when it stops being so.
    virtual void onEnable() {}
    virtual void onDisable() {}
    // Just before the component is freed: deferred destruction or scene unload.
    virtual void onDestroy() {}
    // The window gained or lost the focus.
    virtual void onFocusChanged(bool /*hasFocus*/) {}
    // The application went to the background (true) or came back (false).
    virtual void onBackgroundChanged(bool /*inBackground*/) {}

    // --- Input hooks: return true when handled; unhandled events bubble to the parent ---
    virtual bool onPress(const PointerEvent&) { return false; }
    // The pointer was released (or the press turned into a drag) after a handled press.
    virtual void onPressEnd(const PointerEvent&) {}
    virtual bool onClick(const PointerEvent&) { return false; }
    virtual bool onDragStart(const PointerEvent&) { return false; }
    virtual void onDrag(const PointerEvent&) {}
    virtual void onDragEnd(const PointerEvent&) {}

    // --- Hit-testing ---
    // A press inside the node's rectangle stops here (images and texts that are targets).
    virtual bool blocksPointer() const { return false; }
    // Children outside the node's rectangle are neither drawn nor hit (scroll views).
    virtual bool clipsChildren() const { return false; }

    // What the layout pass must look at on this node (LayoutTrait bits); nodes cache the
    // union so that a frame's layout does no type tests.
    enum LayoutTrait : unsigned { kLayoutGroup = 1, kFitter = 2, kLayoutElement = 4 };
    virtual unsigned layoutTraits() const { return 0; }

  private:
    friend class Node;
    friend class Engine;
    friend class TypeRegistry;
    friend class SceneLoader;

    Node* node_ = nullptr;
    const TypeInfo* type_ = nullptr;
    std::shared_ptr<ObjectAnchor> anchor_;
    bool enabled_ = true;
    bool woken_ = false;
    bool started_ = false;
    bool enableNotified_ = false;  // onEnable was called and onDisable not yet
};

}  // namespace eng
