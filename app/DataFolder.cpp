#include "app/DataFolder.h"

#include <system_error>

std::filesystem::path DataFolder::besideBinary(const std::filesystem::path& binary) {
    // The install rules' data folder relative to their binary folder ("../share/probeta").
    return (binary.parent_path() / PROBETA_DATA_FROM_BINARY).lexically_normal();
}

std::string DataFolder::problem(const std::filesystem::path& folder) {
    std::error_code ec;
    if (std::filesystem::is_directory(folder, ec)) return {};
    std::string text = "no data folder at " + folder.string();
    return ec ? text + " (" + ec.message() + ")" : text;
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
