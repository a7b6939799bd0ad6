#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace eng {

// Read-only game data under one folder. Paths are resource paths without extension
// ("TxtIdiomas/TxtSpanish", "imgPr&Op/lab 12"); the kind picks the extensions. Folder and
// file names match without regard to letter case. Paths with "..", a leading "/", a
// backslash or a NUL are refused: parts of them come from the saved profile.
class ResourceStore {
  public:
    enum class Kind { Text, Template, Scene, Sprite, Sound };

    explicit ResourceStore(std::filesystem::path root);

    const std::filesystem::path& root() const { return root_; }
    static bool isSafePath(std::string_view path);

    // The file for a resource path, or nothing when missing or refused.
    std::optional<std::filesystem::path> locate(std::string_view path, Kind kind) const;
    bool exists(std::string_view path, Kind kind) const { return locate(path, kind).has_value(); }

    // A text resource (cached), or nothing.
    const std::string* text(std::string_view path);
    // Reads a file of a given kind whole (templates and scenes; not cached).
    std::optional<std::string> readFile(std::string_view path, Kind kind) const;
    // Every text resource directly in a folder: (name without extension, content), by name.
    std::vector<std::pair<std::string, std::string>> textsInFolder(std::string_view folder);

  private:
    void index();
    std::string lowerKey(std::string_view path) const;

    std::filesystem::path root_;
    // lower-case relative path with extension -> real relative path
    std::unordered_map<std::string, std::string> files_;
    std::map<std::string, std::string, std::less<>> textCache_;
};

}  // namespace eng
