#pragma once

#include <filesystem>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

// Reads a saved profile as the game left it on disk (prefs.json in a profile folder).
class ProfileCheck {
  public:
    // The profile (the object stored under "Datos"); nothing, with `why`, when there is no
    // file or it is not whole.
    static std::optional<nlohmann::json> read(const std::filesystem::path& dir, std::string& why);
    // What is wrong with it: unreadable, negative hearts or coins, points past a level's
    // limit, a level of the tables missing. No profile yet is no fault unless `required`
    // (the gallery saves nothing, nor does a start that only shows the menu).
    static std::vector<std::string> faults(const std::filesystem::path& dir, bool required);
};
