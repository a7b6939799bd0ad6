#include "platform/services/ResourceStore.h"

#include <algorithm>

#include "platform/services/Log.h"
#include "platform/services/WholeFile.h"

namespace eng {
namespace {

std::string toLower(std::string_view s) {
    std::string out(s);
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return out;
}

const std::vector<std::string>& extensionsOf(ResourceStore::Kind kind) {
    static const std::vector<std::string> text{".txt"};
    static const std::vector<std::string> json{".json"};
    static const std::vector<std::string> sprite{".svg", ".png"};
    static const std::vector<std::string> sound{".wav", ".ogg"};
    switch (kind) {
        case ResourceStore::Kind::Text:
            return text;
        case ResourceStore::Kind::Template:
        case ResourceStore::Kind::Scene:
            return json;
        case ResourceStore::Kind::Sprite:
            return sprite;
        case ResourceStore::Kind::Sound:
            return sound;
    }
    return text;
}

}  // namespace

ResourceStore::ResourceStore(std::filesystem::path root) : root_(std::move(root)) {
    index();
}

bool ResourceStore::isSafePath(std::string_view path) {
    if (path.empty() || path.front() == '/') return false;
    if (path.find('\0') != std::string_view::npos) return false;
    if (path.find('\\') != std::string_view::npos) return false;
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        std::string_view part = path.substr(start, end - start);
        if (part == ".." || part == ".") return false;
        start = end + 1;
    }
    return true;
}

void ResourceStore::index() {
    std::error_code ec;
    if (!std::filesystem::is_directory(root_, ec)) {
        Log::error("resource folder not found: " + root_.string());
        return;
    }
    // Entries come as root_/relative: cut the prefix instead of resolving each path (which
    // costs a system call per component of every file).
    const std::size_t prefix = root_.generic_string().size();
    for (auto it = std::filesystem::recursive_directory_iterator(root_, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        if (!it->is_regular_file(ec)) continue;
        std::string rel = it->path().generic_string().substr(prefix);
        while (!rel.empty() && rel.front() == '/') rel.erase(0, 1);
        files_.emplace(toLower(rel), rel);
    }
}

std::string ResourceStore::lowerKey(std::string_view path) const {
    return toLower(path);
}

std::optional<std::filesystem::path> ResourceStore::locate(std::string_view path, Kind kind) const {
    if (!isSafePath(path)) {
        Log::warning("refused resource path: " + std::string(path.substr(0, path.find('\0'))));
        return std::nullopt;
    }
    std::string prefix = kind == Kind::Scene ? "scenes/" : "";
    std::string key = lowerKey(prefix + std::string(path));
    for (const auto& ext : extensionsOf(kind)) {
        auto it = files_.find(key + ext);
        if (it != files_.end()) return root_ / it->second;
    }
    return std::nullopt;
}

const std::string* ResourceStore::text(std::string_view path) {
    std::string key = lowerKey(path);
    if (auto it = textCache_.find(key); it != textCache_.end()) return &it->second;
    auto file = locate(path, Kind::Text);
    if (!file) return nullptr;
    auto content = WholeFile::read(*file, WholeFile::kTextLimit);
    if (!content) return nullptr;
    return &textCache_.emplace(key, std::move(*content)).first->second;
}

std::optional<std::string> ResourceStore::readFile(std::string_view path, Kind kind) const {
    auto file = locate(path, kind);
    if (!file) return std::nullopt;
    const bool text = kind == Kind::Text || kind == Kind::Scene;
    return WholeFile::read(*file, text ? WholeFile::kTextLimit : WholeFile::kAssetLimit);
}

std::vector<std::pair<std::string, std::string>> ResourceStore::textsInFolder(
    std::string_view folder) {
    std::vector<std::pair<std::string, std::string>> out;
    if (!isSafePath(folder)) return out;
    std::string prefix = lowerKey(folder) + "/";
    for (const auto& [key, real] : files_) {
        if (key.rfind(prefix, 0) != 0 || key.size() < 4 ||
            key.compare(key.size() - 4, 4, ".txt") != 0) {
            continue;
        }
        std::string_view rest = std::string_view(key).substr(prefix.size());
        if (rest.find('/') != std::string_view::npos) continue;
        std::string name = std::filesystem::path(real).stem().string();
        if (auto content = WholeFile::read(root_ / real, WholeFile::kTextLimit))
            out.emplace_back(name, std::move(*content));
    }
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace eng
