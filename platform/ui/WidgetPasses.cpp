#include "platform/ui/WidgetPasses.h"

#include "platform/ui/LayoutPass.h"

namespace eng {

std::unique_ptr<WidgetLayer> WidgetPasses::create(Engine& engine) {
    return std::make_unique<WidgetPasses>(engine);
}

bool WidgetPasses::dispatchPointer(const InputEvent& event) {
    // The pointer takes over from the keys: the focus ring goes.
    if (event.kind == InputEvent::Kind::PointerDown) focus_.setFocus(nullptr);
    return pointer_.dispatch(event);
}

void WidgetPasses::layout() {
    LayoutPass::run(engine_);
}

}  // namespace eng
