#include "platform/services/LocaleName.h"

#include <cstdlib>

namespace eng {
namespace {

bool isLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool isLocaleTail(char c) {
    return isLetter(c) || (c >= '0' && c <= '9') || c == '_' || c == '-' || c == '.' || c == '@' ||
           c == '=';
}

std::string_view variable(const char* name) {
    const char* v = std::getenv(name);
    return v ? std::string_view(v) : std::string_view();
}

}  // namespace

std::optional<std::string> LocaleName::language(std::string_view locale) {
    const std::size_t end = locale.find_first_of("_-.@");
    const std::string_view head = locale.substr(0, end);
    const std::string_view tail = end == std::string_view::npos ? "" : locale.substr(end + 1);
    for (char c : tail) {
        if (!isLocaleTail(c)) return std::nullopt;
    }
    if (head == "C" || head == "POSIX") return std::string();
    if (head.size() < 2 || head.size() > 3) return std::nullopt;
    std::string code;
    for (char c : head) {
        if (!isLetter(c)) return std::nullopt;
        code += static_cast<char>(c | 0x20);  // ASCII lower case
    }
    return code;
}

std::string LocaleName::fromEnvironment() {
    std::string_view locale;
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        locale = variable(name);
        if (!locale.empty()) break;
    }
    const std::string code = language(locale).value_or("");
    if (code.empty()) return code;  // the C locale ignores LANGUAGE, as gettext does
    std::string_view list = variable("LANGUAGE");
    while (!list.empty()) {
        const std::size_t colon = list.find(':');
        const std::string first = language(list.substr(0, colon)).value_or("");
        if (!first.empty()) return first;
        list = colon == std::string_view::npos ? std::string_view() : list.substr(colon + 1);
    }
    return code;
}

}  // namespace eng
