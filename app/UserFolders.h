#pragma once

#include <filesystem>

// Per-user folders of the desktop (XDG base directories), with a sub-folder for the game.
struct UserFolders {
    static std::filesystem::path data();    // $XDG_DATA_HOME/probeta or ~/.local/share/probeta
    static std::filesystem::path config();  // $XDG_CONFIG_HOME/probeta or ~/.config/probeta
    static std::filesystem::path cache();   // $XDG_CACHE_HOME/probeta or ~/.cache/probeta
};
