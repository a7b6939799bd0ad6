#pragma once

#include <filesystem>
#include <string>

// Where the game's data is: the --data-dir flag when given; else share/probeta beside the
// installed binary (<prefix>/bin/probeta), so an installed or moved game finds its own; else
// the data folder of the source tree it was built from.
class DataFolder {
  public:
    // `flag` is the --data-dir value (empty when absent); `builtIn` the source tree's folder.
    static std::filesystem::path find(const std::string& flag,
                                      const std::filesystem::path& builtIn);
    // share/probeta relative to a binary in <prefix>/bin.
    static std::filesystem::path besideBinary(const std::filesystem::path& binary);
};
