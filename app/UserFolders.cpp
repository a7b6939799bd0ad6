#include "app/UserFolders.h"

#include <cstdlib>

namespace {

std::filesystem::path base(const char* variable, const char* fallback) {
    const char* v = std::getenv(variable);
    if (v && *v == '/') return v;
    const char* home = std::getenv("HOME");
    return std::filesystem::path(home && *home ? home : ".") / fallback;
}

}  // namespace

std::filesystem::path UserFolders::data() {
    return base("XDG_DATA_HOME", ".local/share") / "probeta";
}

std::filesystem::path UserFolders::config() {
    return base("XDG_CONFIG_HOME", ".config") / "probeta";
}

std::filesystem::path UserFolders::cache() {
    return base("XDG_CACHE_HOME", ".cache") / "probeta";
}
