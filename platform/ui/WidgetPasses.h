#pragma once

#include "platform/core/WidgetLayer.h"
#include "platform/ui/FocusNavigator.h"
#include "platform/ui/PointerDispatcher.h"

namespace eng {

// The widget layer of the frame: the layout pass over canvases and groups, and pointer
// dispatch to buttons, drag handlers and press listeners, and key focus over the buttons.
class WidgetPasses final : public WidgetLayer {
  public:
    explicit WidgetPasses(Engine& engine)
        : engine_(engine), pointer_(engine), focus_(engine, pointer_) {}

    static std::unique_ptr<WidgetLayer> create(Engine& engine);

    void layout() override;
    bool dispatchPointer(const InputEvent& event) override;
    Node* hitTest(Vec2 position) const override { return pointer_.hitTest(position); }
    void dispatchKey(const InputEvent& event) override { focus_.dispatch(event); }
    Node* focused() const override { return focus_.focused(); }
    void setFocus(Node* node) override { focus_.setFocus(node); }
    bool reachable(const Node& node) const override { return focus_.reachable(node); }
    bool press(Node& node) override { return focus_.press(node); }

  private:
    Engine& engine_;
    PointerDispatcher pointer_;
    FocusNavigator focus_;
};

}  // namespace eng
