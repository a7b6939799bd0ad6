#include "platform/services/TextTable.h"

namespace eng {
namespace {

std::vector<std::string> split(std::string_view text, char separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (true) {
        std::size_t end = text.find(separator, start);
        if (end == std::string_view::npos) {
            parts.emplace_back(text.substr(start));
            return parts;
        }
        parts.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }
}

}  // namespace

std::vector<std::string> TextTable::lines(std::string_view text) {
    // Some editors start a file with a byte-order mark; it is not part of the first line.
    constexpr std::string_view kBom = "\xEF\xBB\xBF";
    if (text.starts_with(kBom)) text.remove_prefix(kBom.size());
    return split(text, '\n');
}

std::vector<std::string> TextTable::fields(std::string_view line) {
    return split(line, ';');
}

std::string TextTable::trim(std::string_view text) {
    const char* space = " \t\r\n\v\f";
    std::size_t b = text.find_first_not_of(space);
    if (b == std::string_view::npos) return {};
    std::size_t e = text.find_last_not_of(space);
    return std::string(text.substr(b, e - b + 1));
}

}  // namespace eng
