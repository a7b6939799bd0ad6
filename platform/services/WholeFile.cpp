#include "platform/services/WholeFile.h"

#include <fstream>
#include <system_error>

namespace eng {

std::optional<std::string> WholeFile::read(const std::filesystem::path& file) {
    // A folder opens as a stream too, with a size of no meaning: only files are read.
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(file, error);
    if (error) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::string bytes(static_cast<std::size_t>(size), '\0');
    if (!in.read(bytes.data(), static_cast<std::streamsize>(size))) return std::nullopt;
    return bytes;
}

}  // namespace eng
