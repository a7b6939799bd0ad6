#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Handle.h"
#include "platform/core/Input.h"
#include "platform/core/InputEvent.h"
#include "platform/core/Node.h"
#include "platform/core/RoutineRunner.h"
#include "platform/core/Scheduler.h"
#include "platform/core/WidgetLayer.h"
#include "platform/services/Clock.h"
#include "platform/services/Random.h"

namespace eng {

class AdNetwork;
class Backend;
class ConsentService;
class DateTimeSource;
class HttpClient;
class PreferenceStore;
class ResourceStore;
class ImmediateLabels;
struct Settings;

// What the engine is given by the application (or a test harness).
struct EngineServices {
    Backend* backend = nullptr;
    ResourceStore* resources = nullptr;
    PreferenceStore* prefs = nullptr;
    DateTimeSource* dateTime = nullptr;
    const Settings* settings = nullptr;
    std::uint64_t seed = 0;
    std::string phoneLanguage;          // ISO 639 code
    AdNetwork* ads = nullptr;           // none: the game shows no ads
    ConsentService* consent = nullptr;  // none: consent is never asked
    HttpClient* http = nullptr;         // none: no network requests
};

// The scene graph and its frame: owns the nodes, runs the lifecycle hooks, routines,
// scheduled calls and input dispatch, and performs deferred destruction and scene loads.
class Engine {
  public:
    explicit Engine(const EngineServices& services);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The engine that is running, for the game's static helpers; null when none.
    static Engine* current();

    // --- Services ---
    Clock& clock() { return clock_; }
    const Input& input() const { return input_; }
    // A screen's own use of a key this frame (once per press); focus navigation gets the rest.
    bool takeKey(std::string_view name) { return input_.takeKey(name); }
    // A full-screen layer keeps the Back key from the screens beneath (see Input::holdBack).
    void holdBack(bool held) { input_.holdBack(held); }
    Random& random() { return random_; }
    Backend& backend() { return *services_.backend; }
    ResourceStore& resources() { return *services_.resources; }
    PreferenceStore& prefs() { return *services_.prefs; }
    DateTimeSource& dateTime() { return *services_.dateTime; }
    const Settings& settings() const { return *services_.settings; }
    AdNetwork* ads() const { return services_.ads; }
    ConsentService* consent() const { return services_.consent; }
    HttpClient* http() const { return services_.http; }
    const std::string& phoneLanguage() const { return services_.phoneLanguage; }
    ImmediateLabels& labels() { return *labels_; }
    void requestQuit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }
    // For players who asked for less motion: animations rest instead of moving, and what
    // only comes in (a popup, an option) is there at once.
    void setReducedMotion(bool on) { reducedMotion_ = on; }
    bool reducedMotion() const { return reducedMotion_; }

    // --- The frame ---
    // Runs one frame of `delta` seconds with the given events (the backend's are added).
    void frame(double delta, std::vector<InputEvent> events = {});
    // Brings every rectangle up to date now (the game reads positions).
    void updateLayout();
    // Something that moves or sizes nodes changed outside the engine's own calls (tree
    // changes, activation and game hooks mark it themselves): input lays out before it is
    // hit-tested.
    void markLayoutDirty() { layoutDirty_ = true; }
    bool layoutDirty() const { return layoutDirty_; }

    // --- Tree ---
    // A new live node: a root of the scene, or the last child of `parent`.
    Node* createNode(std::string name, Node* parent = nullptr);
    // Moves a node under a new parent (nullptr: a root), as the last child or at `index`.
    void setParent(Node& node, Node* parent, int index = -1);
    // Builds a template and appends it as the last child of `parent` (nullptr: a root with
    // no canvas, so not visible). Its components wake before this returns; they start later.
    Node* instantiate(std::string_view templatePath, Node* parent);
    // Adopts a tree built outside the engine (see SceneLoader) and wakes it.
    Node* adopt(std::unique_ptr<Node> tree, Node* parent);
    // Destruction is deferred to the end of the frame (or `delay` seconds later).
    void destroy(Node& node, float delay = 0);
    void destroy(Component& component);
    // The node (a root, or moved to the root) survives scene loads.
    void keep(Node& node);

    const std::vector<std::unique_ptr<Node>>& sceneRoots() const { return sceneRoots_; }
    const std::vector<std::unique_ptr<Node>>& keptRoots() const { return keptRoots_; }
    template <class F>
    void forEachRoot(F&& f) const {
        for (const auto& r : sceneRoots_) f(*r);
        for (const auto& r : keptRoots_) f(*r);
    }

    // --- Scenes ---
    // Loads data/scenes/<name>.json at the end of this frame.
    void loadScene(std::string name);
    // Loads a scene at once, between frames only (start-up and tests). Asked for during a
    // frame or a scene's wake-up, it would free objects still in use: it is refused with a
    // log line and the scene loads at the end of the frame, as with loadScene. False when
    // refused or on a bad file.
    bool loadSceneNow(const std::string& name);
    // Between frames (start-up): starts what has woken, as the next frame would first do, so a
    // scene can set the game up for the one loaded after it without a frame being shown.
    void startNow();
    const std::string& activeScene() const { return activeScene_; }
    // Called after each scene load, once the new scene has woken; dropped with its owner.
    void addSceneChangedListener(const Component& owner, std::function<void()> listener);

    // --- Lookups (inactive nodes are skipped) ---
    Node* findByName(std::string_view name) const;
    Node* findByTag(std::string_view tag) const;
    // findByName as a handle (empty if none), for keeping across frames.
    Handle<Node> findHandleByName(std::string_view name) const;
    std::vector<Node*> findAllByTag(std::string_view tag) const;
    // "Canvas/Panel/Title": a root by name, then a relative path (inactive nodes included).
    Node* findPath(std::string_view path) const;
    template <class T>
    T* findComponent() const {
        T* found = nullptr;
        visitActive([&](Node& n) {
            for (const auto& c : n.components()) {
                if (auto* t = dynamic_cast<T*>(c.get()); t && t->enabled()) {
                    found = t;
                    return true;
                }
            }
            return false;
        });
        return found;
    }
    // The first enabled component of a type on an active node, as a handle (empty if none).
    template <class T>
    Handle<T> findHandle() const {
        T* c = findComponent<T>();
        return c ? c->template handleAs<T>() : Handle<T>();
    }
    template <class T>
    std::vector<T*> findComponents() const {
        std::vector<T*> out;
        visitActive([&](Node& n) {
            for (const auto& c : n.components()) {
                if (auto* t = dynamic_cast<T*>(c.get()); t && t->enabled()) out.push_back(t);
            }
            return false;
        });
        return out;
    }
    // Visits active nodes in hierarchy order until the visitor returns true.
    bool visitActive(const std::function<bool(Node&)>& visitor) const;
    // The first active node in hierarchy order that `match` accepts, or null.
    Node* findFirst(const std::function<bool(const Node&)>& match) const;

    // --- Used by components ---
    RoutineRunner& routines() { return routines_; }
    Scheduler& scheduler() { return scheduler_; }
    void notifyEnabledChanged(Component& component);
    void wakeSubtree(Node& node);
    void deactivateSubtree(Node& node);
    WidgetLayer& widgets() { return *widgets_; }

    // --- Statistics for tests and benchmarks ---
    std::size_t nodeCount() const;

  private:
    bool startPending();
    void dispatchPointer(const std::vector<InputEvent>& events);
    void dispatchKeys(const std::vector<InputEvent>& events);
    void updateComponents();
    void gatherUpdates(Node& node, unsigned& sequence);
    bool deliverNotifications(const std::vector<InputEvent>& events);
    void flushDestroyed();
    void destroyNow(Node& node);
    void destroyComponentNow(Component& component);
    void runDestroyHooks(Node& node);
    void performSceneLoad();
    bool replaceScene(const std::string& name);
    void markLive(Node& node);
    std::vector<std::unique_ptr<Node>>& siblingsOf(Node& node);
    std::unique_ptr<Node> detach(Node& node);
    void destroyAll();

    EngineServices services_;
    Clock clock_;
    Input input_;
    Random random_;
    RoutineRunner routines_;
    Scheduler scheduler_;
    std::unique_ptr<WidgetLayer> widgets_;
    std::unique_ptr<ImmediateLabels> labels_;

    std::vector<std::unique_ptr<Node>> sceneRoots_;
    std::vector<std::unique_ptr<Node>> keptRoots_;
    std::vector<Handle<Component>> pendingStart_;
    std::vector<Handle<Component>> startBatch_;  // the list being started, kept for reuse
    std::vector<Handle<Node>> pendingDestroy_;
    std::vector<Handle<Component>> pendingComponentDestroy_;
    struct DelayedDestroy {
        Handle<Node> node;
        double due;
    };
    std::vector<DelayedDestroy> delayedDestroy_;
    struct SceneListener {
        std::shared_ptr<ObjectAnchor> owner;
        std::function<void()> call;
    };
    std::vector<SceneListener> sceneListeners_;
    std::string activeScene_;
    std::string pendingScene_;
    bool quitRequested_ = false;
    bool reducedMotion_ = false;
    bool busy_ = false;        // inside frame() or a scene load: objects are in use
    bool layoutDirty_ = true;  // rectangles may be behind the tree since the last layout
    struct Scheduled {
        int order;
        unsigned sequence;
        Component* component;
    };
    std::vector<Scheduled> updateList_;  // reused every frame, so an idle frame allocates nothing
};

}  // namespace eng
