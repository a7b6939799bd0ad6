#include "platform/core/WidgetLayer.h"

namespace eng {

namespace {

WidgetLayer::Factory installedFactory = nullptr;

class NoWidgets final : public WidgetLayer {
  public:
    void layout() override {}
    bool dispatchPointer(const InputEvent&) override { return false; }
    Node* hitTest(Vec2) const override { return nullptr; }
};

}  // namespace

void WidgetLayer::install(Factory factory) {
    installedFactory = factory;
}

std::unique_ptr<WidgetLayer> WidgetLayer::make(Engine& engine) {
    if (installedFactory) return installedFactory(engine);
    return std::make_unique<NoWidgets>();
}

}  // namespace eng
