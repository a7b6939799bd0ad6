#pragma once

#include <filesystem>
#include <string>

// Where the game's data is: the --data-dir flag when given; else the installed data beside the
// installed binary (share/probeta from <prefix>/bin/probeta, share/games/probeta from
// <prefix>/games/probeta: whatever layout the build was installed with), so an installed or
// moved game finds its own; else the data folder of the source tree it was built from.
class DataFolder {
  public:
    // `flag` is the --data-dir value (empty when absent); `builtIn` the source tree's folder.
    static std::filesystem::path find(const std::string& flag,
                                      const std::filesystem::path& builtIn);
    // Why `folder` cannot be the data folder (it names the folder), or empty when it can. A
    // path from outside may be anything, too long included: probing it never throws.
    static std::string problem(const std::filesystem::path& folder);
    // The data folder of a binary installed with this build's layout.
    static std::filesystem::path besideBinary(const std::filesystem::path& binary);
};
