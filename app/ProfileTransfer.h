#pragma once

#include <filesystem>

// Moves a whole saved profile (every preference key) in and out as one JSON file. Returns
// the process exit code: 0 done, 1 a file that cannot be read or written, 2 a refused
// import (the profile is left as it was).
class ProfileTransfer {
  public:
    static int exportTo(const std::filesystem::path& prefsFile, const std::filesystem::path& file);
    static int importFrom(const std::filesystem::path& prefsFile,
                          const std::filesystem::path& file);
};
