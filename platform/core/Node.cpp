#include "platform/core/Node.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/TypeRegistry.h"

namespace eng {

Node::Node(Engine& engine, std::string n)
    : name(std::move(n)), engine_(&engine), anchor_(std::make_shared<ObjectAnchor>()) {
    anchor_->target = this;
}

Node::~Node() {
    anchor_->target = nullptr;
    // Children go first so that nothing below sees a half-destroyed parent.
    children_.clear();
    components_.clear();
}

bool Node::activeInHierarchy() const {
    for (const Node* n = this; n; n = n->parent_) {
        if (!n->active_) return false;
    }
    return true;
}

void Node::setActive(bool active) {
    if (active_ == active) return;
    bool wasActive = activeInHierarchy();
    active_ = active;
    if (!live_) return;
    engine_->markLayoutDirty();
    if (active && !wasActive && activeInHierarchy()) engine_->wakeSubtree(*this);
    if (!active && wasActive) engine_->deactivateSubtree(*this);
}

Node* Node::child(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[static_cast<std::size_t>(index)].get();
}

int Node::siblingIndex() const {
    if (!parent_) return 0;
    const auto& siblings = parent_->children_;
    for (std::size_t i = 0; i < siblings.size(); ++i) {
        if (siblings[i].get() == this) return static_cast<int>(i);
    }
    return 0;
}

std::string Node::path() const {
    std::string p = name;
    for (const Node* n = parent_; n; n = n->parent_) p = n->name + "/" + p;
    return p;
}

Node* Node::find(std::string_view relativePath) const {
    const Node* current = this;
    std::size_t start = 0;
    while (current && start <= relativePath.size()) {
        std::size_t end = relativePath.find('/', start);
        if (end == std::string_view::npos) end = relativePath.size();
        std::string_view part = relativePath.substr(start, end - start);
        const Node* next = nullptr;
        for (const auto& c : current->children_) {
            if (c->name == part) {
                next = c.get();
                break;
            }
        }
        current = next;
        start = end + 1;
    }
    return const_cast<Node*>(current);
}

void Node::refreshLayoutTraits() {
    layoutTraits_ = 0;
    for (const auto& c : components_) layoutTraits_ |= c->layoutTraits();
}

Component* Node::addComponent(std::unique_ptr<Component> component) {
    Component* c = component.get();
    c->node_ = this;
    if (!c->type_) {
        TypeRegistry::global().stamp(*c, TypeRegistry::global().find(typeid(*c)));
    }
    components_.push_back(std::move(component));
    layoutTraits_ |= c->layoutTraits();
    if (live_ && activeInHierarchy()) engine_->wakeSubtree(*this);
    return c;
}

}  // namespace eng
