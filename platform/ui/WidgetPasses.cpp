#include "platform/ui/WidgetPasses.h"

#include "platform/ui/LayoutPass.h"

namespace eng {

std::unique_ptr<WidgetLayer> WidgetPasses::create(Engine& engine) {
    return std::make_unique<WidgetPasses>(engine);
}

void WidgetPasses::layout() {
    LayoutPass::run(engine_);
}

}  // namespace eng
