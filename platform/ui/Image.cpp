#include "platform/ui/Image.h"

#include "platform/core/Backend.h"
#include "platform/core/Engine.h"

namespace eng {

void Image::setNativeSize() {
    if (sprite.empty()) return;
    if (auto size = engine().backend().spriteSize(sprite)) node().rect.sizeDelta = *size;
}

}  // namespace eng
