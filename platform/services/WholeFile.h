#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace eng {

// A file's bytes in one read, sized from the file (not a byte at a time through a stream).
class WholeFile {
  public:
    // Nothing when the file cannot be opened or read to its end.
    static std::optional<std::string> read(const std::filesystem::path& file);
};

}  // namespace eng
