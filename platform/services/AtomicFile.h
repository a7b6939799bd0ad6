#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace eng {

// Replaces a file whole or not at all: a crash, a full disk or a link planted beside it
// leaves either the old file or the new one, never a part nor a file elsewhere.
class AtomicFile {
  public:
    // Writes `text` to "<path>.tmp" (created fresh, never through a link, mode 0644 less the
    // umask), checks every write, syncs it, runs `beforeReplace`, renames it over `path` and
    // syncs the folder. Returns what failed, or an empty string; on failure the file at
    // `path` is as it was and the temporary is gone.
    static std::string write(const std::filesystem::path& path, std::string_view text,
                             const std::function<void()>& beforeReplace = {});

    // The temporary a write of `path` goes through.
    static std::filesystem::path temporaryFor(const std::filesystem::path& path);
};

}  // namespace eng
