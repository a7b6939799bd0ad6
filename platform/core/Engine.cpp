#include "platform/core/Engine.h"

#include <algorithm>
#include <cassert>

#include "platform/core/Backend.h"
#include "platform/core/ImmediateLabels.h"
#include "platform/core/SceneLoader.h"
#include "platform/core/TypeRegistry.h"
#include "platform/services/Log.h"
#include "platform/services/ResourceStore.h"

namespace eng {
namespace {

Engine* currentEngine = nullptr;
constexpr int kMaxDestroyRounds = 64;

int orderOf(const Component& c) {
    return c.type() ? c.type()->executionOrder : 0;
}

// Components of a subtree in hierarchy order, active nodes only.
void collectActive(Node& node, std::vector<Component*>& out) {
    if (!node.activeSelf()) return;
    for (const auto& c : node.components()) out.push_back(c.get());
    for (const auto& child : node.children()) collectActive(*child, out);
}

void collectAll(Node& node, std::vector<Component*>& out) {
    for (const auto& c : node.components()) out.push_back(c.get());
    for (const auto& child : node.children()) collectAll(*child, out);
}

// Execution order first, hierarchy order among equals. No allocation.
void sortByExecutionOrder(std::vector<Component*>& list) {
    bool anyOrder =
        std::any_of(list.begin(), list.end(), [](const Component* c) { return orderOf(*c) != 0; });
    if (!anyOrder) return;
    std::stable_sort(list.begin(), list.end(), [](const Component* a, const Component* b) {
        return orderOf(*a) < orderOf(*b);
    });
}

bool visitNode(Node& node, const std::function<bool(Node&)>& visitor) {
    if (!node.activeSelf()) return false;
    if (visitor(node)) return true;
    for (const auto& child : node.children()) {
        if (visitNode(*child, visitor)) return true;
    }
    return false;
}

void countNodes(const Node& node, std::size_t& n) {
    ++n;
    for (const auto& child : node.children()) countNodes(*child, n);
}

// Marks the engine busy for a scope; nests (a scene load at the end of a frame).
class BusyScope {
  public:
    explicit BusyScope(bool& flag) : flag_(flag), was_(flag) { flag_ = true; }
    ~BusyScope() { flag_ = was_; }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

  private:
    bool& flag_;
    bool was_;
};

void markQueued(Node& node) {
    node.handle().anchor()->destroyQueued = true;
    for (const auto& c : node.components()) c->handle().anchor()->destroyQueued = true;
    for (const auto& child : node.children()) markQueued(*child);
}

}  // namespace

Engine::Engine(const EngineServices& services)
    : services_(services),
      random_(services.seed),
      routines_(clock_),
      scheduler_(clock_),
      widgets_(WidgetLayer::make(*this)),
      labels_(std::make_unique<ImmediateLabels>()) {
    assert(services_.backend && services_.resources && services_.prefs && services_.dateTime &&
           services_.settings && "every engine service must be given");
    currentEngine = this;
}

Engine::~Engine() {
    destroyAll();
    if (currentEngine == this) currentEngine = nullptr;
}

Engine* Engine::current() {
    return currentEngine;
}

void Engine::destroyAll() {
    for (auto* roots : {&sceneRoots_, &keptRoots_}) {
        while (!roots->empty()) destroyNow(*roots->back());
    }
}

// ---------------------------------------------------------------------------------------------
// The frame

void Engine::frame(double delta, std::vector<InputEvent> events) {
    BusyScope busy(busy_);
    clock_.advance(delta);
    labels_->clear();
    services_.backend->pollEvents(events);
    input_.setScreen(services_.backend->screenSize());
    input_.beginFrame(events);
    if (deliverNotifications(events)) markLayoutDirty();
    if (startPending()) markLayoutDirty();
    dispatchPointer(events);
    updateComponents();
    dispatchKeys(events);
    scheduler_.tick();
    routines_.tick(RoutineRunner::Phase::Update);
    updateLayout();
    services_.backend->render(*this);
    if (routines_.tick(RoutineRunner::Phase::EndOfFrame)) markLayoutDirty();
    flushDestroyed();
    if (!pendingScene_.empty()) performSceneLoad();
}

// Each event is hit-tested against the tree as it is then: a tap that opened a popup puts its
// blocker in the way of the next tap of the same frame.
void Engine::dispatchPointer(const std::vector<InputEvent>& events) {
    for (const auto& e : events) {
        if (!e.isPointer()) continue;
        if (layoutDirty_) updateLayout();
        if (widgets_->dispatchPointer(e)) markLayoutDirty();
    }
}

// After the update, so that a screen's own keys (the carousel's arrows, the quiz's digits)
// come first; focus navigation gets the presses no screen took.
void Engine::dispatchKeys(const std::vector<InputEvent>& events) {
    for (const auto& e : events) {
        if (e.kind != InputEvent::Kind::Key || !input_.takeKey(e.key)) continue;
        if (layoutDirty_) updateLayout();
        widgets_->dispatchKey(e);
        markLayoutDirty();
    }
}

bool Engine::deliverNotifications(const std::vector<InputEvent>& events) {
    bool delivered = false;
    for (const auto& e : events) {
        using K = InputEvent::Kind;
        if (e.kind == K::Quit) requestQuit();
        if (e.kind != K::FocusGained && e.kind != K::FocusLost && e.kind != K::Background &&
            e.kind != K::Foreground) {
            continue;
        }
        std::vector<Component*> list;
        forEachRoot([&](Node& r) { collectActive(r, list); });
        for (Component* c : list) {
            if (!c->isActiveAndEnabled() || !c->woken()) continue;
            delivered = true;
            if (e.kind == K::FocusGained || e.kind == K::FocusLost) {
                c->onFocusChanged(e.kind == K::FocusGained);
            } else {
                c->onBackgroundChanged(e.kind == K::Background);
            }
        }
    }
    return delivered;
}

bool Engine::startPending() {
    if (pendingStart_.empty()) return false;
    bool started = false;
    // Components woken by a start wait for the next frame. The two lists trade places, so
    // inactive components that wait frame after frame cost no allocation.
    std::vector<Handle<Component>>& batch = startBatch_;
    batch.swap(pendingStart_);
    for (auto& h : batch) {
        Component* c = h.get();
        if (!c) continue;
        if (!c->isActiveAndEnabled()) {
            pendingStart_.push_back(h);
            continue;
        }
        c->started_ = true;
        started = true;
        c->onStart();
    }
    batch.clear();
    return started;
}

void Engine::updateComponents() {
    updateList_.clear();
    unsigned sequence = 0;
    forEachRoot([&](Node& r) { gatherUpdates(r, sequence); });
    bool ordered = std::all_of(updateList_.begin(), updateList_.end(),
                               [](const Scheduled& s) { return s.order == 0; });
    if (!ordered) {
        std::sort(updateList_.begin(), updateList_.end(),
                  [](const Scheduled& a, const Scheduled& b) {
                      return a.order != b.order ? a.order < b.order : a.sequence < b.sequence;
                  });
    }
    for (const Scheduled& s : updateList_) {
        Component* c = s.component;
        if (c->started_ && c->isActiveAndEnabled()) c->onUpdate();
    }
}

void Engine::gatherUpdates(Node& node, unsigned& sequence) {
    if (!node.activeSelf()) return;
    for (const auto& c : node.components()) {
        if (c->started_ && c->enabled()) updateList_.push_back({orderOf(*c), sequence++, c.get()});
    }
    for (const auto& child : node.children()) gatherUpdates(*child, sequence);
}

void Engine::updateLayout() {
    layoutDirty_ = false;
    widgets_->layout();
}

// ---------------------------------------------------------------------------------------------
// Tree

Node* Engine::createNode(std::string name, Node* parent) {
    auto node = std::make_unique<Node>(*this, std::move(name));
    return adopt(std::move(node), parent);
}

Node* Engine::adopt(std::unique_ptr<Node> tree, Node* parent) {
    Node* n = tree.get();
    n->parent_ = parent;
    if (parent) {
        parent->children_.push_back(std::move(tree));
    } else {
        sceneRoots_.push_back(std::move(tree));
    }
    markLive(*n);
    markLayoutDirty();
    if (n->activeInHierarchy()) wakeSubtree(*n);
    return n;
}

void Engine::markLive(Node& node) {
    node.live_ = true;
    for (const auto& child : node.children_) markLive(*child);
}

std::vector<std::unique_ptr<Node>>& Engine::siblingsOf(Node& node) {
    if (node.parent_) return node.parent_->children_;
    for (const auto& r : keptRoots_) {
        if (r.get() == &node) return keptRoots_;
    }
    return sceneRoots_;
}

std::unique_ptr<Node> Engine::detach(Node& node) {
    auto& siblings = siblingsOf(node);
    auto it = std::find_if(siblings.begin(), siblings.end(),
                           [&](const std::unique_ptr<Node>& p) { return p.get() == &node; });
    if (it == siblings.end()) return nullptr;
    std::unique_ptr<Node> owned = std::move(*it);
    siblings.erase(it);
    node.parent_ = nullptr;
    return owned;
}

void Engine::setParent(Node& node, Node* parent, int index) {
    for (Node* p = parent; p; p = p->parent_) {
        if (p == &node) {
            Log::error("cannot move " + node.path() + " under its own descendant");
            return;
        }
    }
    bool wasActive = node.activeInHierarchy();
    std::unique_ptr<Node> owned = detach(node);
    if (!owned) return;
    auto& target = parent ? parent->children_ : sceneRoots_;
    std::size_t at = index < 0 || static_cast<std::size_t>(index) > target.size()
                         ? target.size()
                         : static_cast<std::size_t>(index);
    node.parent_ = parent;
    target.insert(target.begin() + static_cast<std::ptrdiff_t>(at), std::move(owned));
    markLayoutDirty();
    bool isActive = node.activeInHierarchy();
    if (isActive && !wasActive) wakeSubtree(node);
    if (!isActive && wasActive) deactivateSubtree(node);
}

Node* Engine::instantiate(std::string_view templatePath, Node* parent) {
    SceneLoader loader(*this);
    std::unique_ptr<Node> tree = loader.buildTemplate(templatePath);
    if (!tree) return nullptr;
    return adopt(std::move(tree), parent);
}

void Engine::wakeSubtree(Node& node) {
    if (!node.live_ || !node.activeInHierarchy()) return;
    std::vector<Component*> list;
    collectActive(node, list);
    sortByExecutionOrder(list);
    for (Component* c : list) {
        if (c->woken_ || c->handle().queuedForDestruction()) continue;
        c->woken_ = true;
        pendingStart_.push_back(c->handle());
        c->onWake();
    }
    for (Component* c : list) notifyEnabledChanged(*c);
}

void Engine::deactivateSubtree(Node& node) {
    std::vector<Component*> list;
    collectAll(node, list);
    for (Component* c : list) notifyEnabledChanged(*c);
}

void Engine::notifyEnabledChanged(Component& c) {
    markLayoutDirty();
    if (!c.woken_) {
        // Enabling a component of an active node that never woke (added disabled) wakes it.
        if (c.isActiveAndEnabled() && c.node_->live_) wakeSubtree(*c.node_);
        return;
    }
    bool now = c.isActiveAndEnabled();
    if (now && !c.enableNotified_) {
        c.enableNotified_ = true;
        c.onEnable();
    } else if (!now && c.enableNotified_) {
        c.enableNotified_ = false;
        c.onDisable();
    }
}

void Engine::keep(Node& node) {
    for (const auto& r : keptRoots_) {
        if (r.get() == &node) return;
    }
    std::unique_ptr<Node> owned = detach(node);
    if (!owned) return;
    keptRoots_.push_back(std::move(owned));
}

// ---------------------------------------------------------------------------------------------
// Destruction

void Engine::destroy(Node& node, float delay) {
    if (delay > 0) {
        delayedDestroy_.push_back({node.handle(), clock_.time() + delay});
        return;
    }
    if (node.destroyQueued()) return;
    markQueued(node);
    pendingDestroy_.push_back(node.handle());
}

void Engine::destroy(Component& component) {
    if (component.handle().queuedForDestruction()) return;
    component.handle().anchor()->destroyQueued = true;
    pendingComponentDestroy_.push_back(component.handle());
}

void Engine::flushDestroyed() {
    for (auto& d : delayedDestroy_) {
        if (Node* n = d.node.get(); n && clock_.time() + 1e-6 >= d.due) {
            destroy(*n);
            d.node.reset();
        }
    }
    std::erase_if(delayedDestroy_, [](const DelayedDestroy& d) { return d.node.empty(); });
    // Destroy hooks may destroy more; they are handled in the same frame.
    for (int round = 0; round < kMaxDestroyRounds; ++round) {
        if (pendingDestroy_.empty() && pendingComponentDestroy_.empty()) return;
        std::vector<Handle<Component>> components;
        components.swap(pendingComponentDestroy_);
        for (auto& h : components) {
            if (Component* c = h.get()) destroyComponentNow(*c);
        }
        std::vector<Handle<Node>> nodes;
        nodes.swap(pendingDestroy_);
        for (auto& h : nodes) {
            if (Node* n = h.get()) destroyNow(*n);
        }
    }
    Log::error("destroy hooks keep destroying objects; the rest waits for the next frame");
}

void Engine::runDestroyHooks(Node& node) {
    std::vector<Component*> list;
    collectAll(node, list);
    for (Component* c : list) {
        c->handle().anchor()->destroyQueued = true;
        if (c->enableNotified_) {
            c->enableNotified_ = false;
            c->onDisable();
        }
        if (c->woken_) c->onDestroy();
        routines_.stopOwner(*c);
        scheduler_.cancelOwner(*c);
    }
}

void Engine::destroyNow(Node& node) {
    markLayoutDirty();
    runDestroyHooks(node);
    std::unique_ptr<Node> owned = detach(node);
    // Freed here: anchors are cleared by the destructors, so handles read empty.
}

void Engine::destroyComponentNow(Component& c) {
    markLayoutDirty();
    if (c.enableNotified_) {
        c.enableNotified_ = false;
        c.onDisable();
    }
    if (c.woken_) c.onDestroy();
    routines_.stopOwner(c);
    scheduler_.cancelOwner(c);
    auto& list = c.node_->components_;
    Node* owner = c.node_;
    std::erase_if(list, [&](const std::unique_ptr<Component>& p) { return p.get() == &c; });
    owner->refreshLayoutTraits();
}

// ---------------------------------------------------------------------------------------------
// Scenes

void Engine::loadScene(std::string name) {
    pendingScene_ = std::move(name);
}

void Engine::performSceneLoad() {
    std::string name = std::move(pendingScene_);
    pendingScene_.clear();
    replaceScene(name);
}

bool Engine::loadSceneNow(const std::string& name) {
    if (busy_) {
        Log::warning("loadSceneNow(\"" + name +
                     "\") inside a frame or a scene load: it loads at the end of the frame");
        loadScene(name);
        return false;
    }
    return replaceScene(name);
}

void Engine::startNow() {
    if (busy_) {
        Log::warning("startNow() inside a frame or a scene load: the frame starts them");
        return;
    }
    BusyScope busy(busy_);
    startPending();
    flushDestroyed();
}

bool Engine::replaceScene(const std::string& name) {
    BusyScope busy(busy_);
    SceneLoader loader(*this);
    std::vector<std::unique_ptr<Node>> roots;
    if (!loader.buildScene(name, roots)) return false;
    // The old scene goes before the new one wakes; kept nodes stay.
    while (!sceneRoots_.empty()) destroyNow(*sceneRoots_.back());
    activeScene_ = name;
    markLayoutDirty();
    std::vector<Node*> added;
    for (auto& r : roots) {
        Node* n = r.get();
        n->parent_ = nullptr;
        sceneRoots_.push_back(std::move(r));
        markLive(*n);
        added.push_back(n);
    }
    // One wake pass over the whole scene, so the execution order spans every root.
    std::vector<Component*> list;
    for (Node* n : added) collectActive(*n, list);
    sortByExecutionOrder(list);
    std::vector<Handle<Component>> woken;
    woken.reserve(list.size());
    for (Component* c : list) woken.push_back(c->handle());
    for (const auto& h : woken) {
        Component* c = h.get();
        if (!c || c->woken_ || h.queuedForDestruction()) continue;
        c->woken_ = true;
        pendingStart_.push_back(h);
        c->onWake();
    }
    for (const auto& h : woken) {
        if (Component* c = h.get()) notifyEnabledChanged(*c);
    }
    std::erase_if(sceneListeners_,
                  [](const SceneListener& l) { return !l.owner || !l.owner->target; });
    auto listeners = sceneListeners_;
    for (auto& l : listeners) {
        if (l.owner->target) l.call();
    }
    Log::info("scene loaded: " + name);
    return true;
}

void Engine::addSceneChangedListener(const Component& owner, std::function<void()> listener) {
    sceneListeners_.push_back({owner.handle().anchor(), std::move(listener)});
}

// ---------------------------------------------------------------------------------------------
// Lookups

bool Engine::visitActive(const std::function<bool(Node&)>& visitor) const {
    for (const auto& r : sceneRoots_) {
        if (visitNode(*r, visitor)) return true;
    }
    for (const auto& r : keptRoots_) {
        if (visitNode(*r, visitor)) return true;
    }
    return false;
}

Node* Engine::findFirst(const std::function<bool(const Node&)>& match) const {
    Node* found = nullptr;
    visitActive([&](Node& n) {
        if (!match(n)) return false;
        found = &n;
        return true;
    });
    return found;
}

Node* Engine::findByName(std::string_view name) const {
    return findFirst([name](const Node& n) { return n.name == name; });
}

Node* Engine::findByTag(std::string_view tag) const {
    return findFirst([tag](const Node& n) { return n.tag == tag; });
}

Handle<Node> Engine::findHandleByName(std::string_view name) const {
    Node* n = findByName(name);
    return n ? n->handle() : Handle<Node>();
}

std::vector<Node*> Engine::findAllByTag(std::string_view tag) const {
    std::vector<Node*> out;
    visitActive([&](Node& n) {
        if (n.tag == tag) out.push_back(&n);
        return false;
    });
    return out;
}

Node* Engine::findPath(std::string_view path) const {
    std::size_t slash = path.find('/');
    std::string_view rootName = path.substr(0, slash);
    Node* found = nullptr;
    forEachRoot([&](Node& r) {
        if (found || r.name != rootName) return;
        found = slash == std::string_view::npos ? &r : r.find(path.substr(slash + 1));
    });
    return found;
}

std::size_t Engine::nodeCount() const {
    std::size_t n = 0;
    forEachRoot([&](Node& r) { countNodes(r, n); });
    return n;
}

}  // namespace eng
