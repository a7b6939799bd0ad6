#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/RectTransform.h"

namespace eng {

class Engine;

// An object of the tree: name, tag, active flag, rectangle, children and components.
// Create, reparent and destroy nodes through the Engine, which owns the roots.
class Node {
  public:
    Node(Engine& engine, std::string name);
    ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    std::string name;
    std::string tag;
    RectTransform rect;
    float opacity = 1;  // multiplies the alpha of everything drawn by this node and below

    Engine& engine() const { return *engine_; }
    Handle<Node> handle() const { return Handle<Node>(anchor_); }

    bool activeSelf() const { return active_; }
    bool activeInHierarchy() const;
    // Activation wakes components that have not woken yet; deactivation disables them.
    void setActive(bool active);
    bool destroyQueued() const { return anchor_->destroyQueued; }

    Node* parent() const { return parent_; }
    int childCount() const { return static_cast<int>(children_.size()); }
    Node* child(int index) const;
    const std::vector<std::unique_ptr<Node>>& children() const { return children_; }
    int siblingIndex() const;
    // Path of names from the root, joined by "/".
    std::string path() const;
    // A descendant by relative path ("Panel/Title"); inactive nodes are included.
    Node* find(std::string_view relativePath) const;

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    template <class T>
    T* getComponent() const {
        for (const auto& c : components_) {
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        }
        return nullptr;
    }
    // This node first, then its descendants in hierarchy order.
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (auto* t = getComponent<T>()) return t;
        for (const auto& child : children_) {
            if (!includeInactive && !child->activeSelf()) continue;
            if (auto* t = child->getComponentInChildren<T>(includeInactive)) return t;
        }
        return nullptr;
    }
    template <class T>
    void getComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return;
        for (const auto& c : components_) {
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        }
        for (const auto& child : children_) {
            if (!includeInactive && !child->activeSelf()) continue;
            child->getComponentsInChildren<T>(out, includeInactive);
        }
    }
    template <class T>
    T* addComponent() {
        return static_cast<T*>(addComponent(std::make_unique<T>()));
    }
    // Attaches a component; it wakes now when the node is active in a live tree.
    Component* addComponent(std::unique_ptr<Component> component);
    // Union of the layout traits of the node's components.
    unsigned layoutTraits() const { return layoutTraits_; }

  private:
    friend class Engine;
    friend class SceneLoader;

    Engine* engine_;
    std::shared_ptr<ObjectAnchor> anchor_;
    bool active_ = true;
    bool live_ = false;  // part of the engine's tree (not a template being built)
    unsigned layoutTraits_ = 0;
    void refreshLayoutTraits();
    Node* parent_ = nullptr;
    std::vector<std::unique_ptr<Node>> children_;
    std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace eng
