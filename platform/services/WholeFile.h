#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace eng {

// A file's bytes in one read, sized from the file (not a byte at a time through a stream),
// taken only from a regular file within a size limit: a FIFO would hang the reader, and a
// device or a padded file would fill the memory.
class WholeFile {
  public:
    // Text: profiles, imports, settings, data tables, scenes, catalogues. Assets: pictures,
    // sounds, fonts.
    static constexpr std::uintmax_t kTextLimit = 4u << 20;
    static constexpr std::uintmax_t kAssetLimit = 32u << 20;

    enum class Outcome { Read, Missing, Refused };
    struct Result {
        Outcome outcome = Outcome::Missing;
        std::string bytes;    // when Read
        std::string problem;  // why, when Refused
    };

    // Reads `file` whole if it is a regular file of at most `limit` bytes.
    static Result load(const std::filesystem::path& file, std::uintmax_t limit);
    // The bytes, or nothing: a missing file quietly, a refused one with a log line saying why.
    static std::optional<std::string> read(const std::filesystem::path& file, std::uintmax_t limit);
};

}  // namespace eng
