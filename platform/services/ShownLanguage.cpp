#include "platform/services/ShownLanguage.h"

namespace eng {
namespace {

// The main loop's thread only.
std::string& current() {
    static std::string code;
    return code;
}

ShownLanguage::Listener listener = nullptr;

}  // namespace

const std::string& ShownLanguage::code() {
    return current();
}

void ShownLanguage::set(const std::string& code) {
    if (code == current()) return;
    current() = code;
    if (listener) listener(code);
}

void ShownLanguage::listen(Listener l) {
    listener = l;
}

}  // namespace eng
