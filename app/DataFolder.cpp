#include "app/DataFolder.h"

#include <system_error>

std::filesystem::path DataFolder::besideBinary(const std::filesystem::path& binary) {
    // The install rules' data folder relative to their binary folder ("../share/probeta").
    return (binary.parent_path() / PROBETA_DATA_FROM_BINARY).lexically_normal();
}

std::filesystem::path DataFolder::find(const std::string& flag,
                                       const std::filesystem::path& builtIn) {
    if (!flag.empty()) return flag;
    std::error_code ec;
    const auto binary = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        auto installed = besideBinary(binary);
        if (std::filesystem::is_directory(installed, ec)) return installed;
    }
    return builtIn;
}
