#include "platform/web/UserGesture.h"

#include <emscripten.h>

namespace {

EM_JS(int, probetaGestured, (), { return Module.gestured ? 1 : 0; });

}  // namespace

namespace eng {

bool UserGesture::seen() {
    return probetaGestured() != 0;
}

}  // namespace eng
