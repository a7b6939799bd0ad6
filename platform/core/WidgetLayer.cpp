#include "platform/core/WidgetLayer.h"

#include "platform/services/Log.h"

namespace eng {

namespace {

WidgetLayer::Factory installedFactory = nullptr;

class NoWidgets final : public WidgetLayer {
  public:
    void layout() override {}
    bool dispatchPointer(const InputEvent&) override { return false; }
    Node* hitTest(Vec2) const override { return nullptr; }
    void dispatchKey(const InputEvent&) override {}
    Node* focused() const override { return nullptr; }
    void setFocus(Node*) override {}
    bool reachable(const Node&) const override { return false; }
    bool press(Node&) override { return false; }
};

}  // namespace

void WidgetLayer::install(Factory factory) {
    installedFactory = factory;
}

std::unique_ptr<WidgetLayer> WidgetLayer::make(Engine& engine) {
    if (installedFactory) return installedFactory(engine);
    Log::error(
        "an engine was made before the widget types were registered: it lays out nothing and "
        "nothing in it can be tapped");
    return std::make_unique<NoWidgets>();
}

}  // namespace eng
