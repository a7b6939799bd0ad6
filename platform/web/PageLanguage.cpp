#include "platform/web/PageLanguage.h"

#include <emscripten.h>

#include <string>

#include "platform/services/ShownLanguage.h"

namespace {

EM_JS(void, probetaShowLanguage, (const char* code), {
    if (Module.gameLanguage) Module.gameLanguage(UTF8ToString(code));
});

void tellPage(const std::string& code) {
    probetaShowLanguage(code.c_str());
}

}  // namespace

namespace eng {

void PageLanguage::follow() {
    ShownLanguage::listen(tellPage);
    if (!ShownLanguage::code().empty()) tellPage(ShownLanguage::code());
}

}  // namespace eng
