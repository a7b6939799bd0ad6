#include "platform/web/LoadingCard.h"

#include <emscripten.h>

namespace {

EM_JS(void, probetaCloseLoadingCard, (), {
    if (Module.firstFrameShown) Module.firstFrameShown();
});

}  // namespace

namespace eng {

void LoadingCard::close() {
    probetaCloseLoadingCard();
}

}  // namespace eng
