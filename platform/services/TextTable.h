#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace eng {

// The game's text tables: lines split on the line feed alone, fields on ";", no quoting; a
// leading byte-order mark is dropped. Each reader decides what it trims and which lines it
// skips.
class TextTable {
  public:
    static std::vector<std::string> lines(std::string_view text);
    static std::vector<std::string> fields(std::string_view line);
    // Without surrounding white space (spaces, tabs, carriage returns, line feeds).
    static std::string trim(std::string_view text);
};

}  // namespace eng
