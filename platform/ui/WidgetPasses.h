#pragma once

#include "platform/core/WidgetLayer.h"
#include "platform/ui/PointerDispatcher.h"

namespace eng {

// The widget layer of the frame: the layout pass over canvases and groups, and pointer
// dispatch to buttons, drag handlers and press listeners.
class WidgetPasses final : public WidgetLayer {
  public:
    explicit WidgetPasses(Engine& engine) : engine_(engine), pointer_(engine) {}

    static std::unique_ptr<WidgetLayer> create(Engine& engine);

    void layout() override;
    bool dispatchPointer(const InputEvent& event) override { return pointer_.dispatch(event); }
    Node* hitTest(Vec2 position) const override { return pointer_.hitTest(position); }

  private:
    Engine& engine_;
    PointerDispatcher pointer_;
};

}  // namespace eng
