#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The flags of probeta. Parsing never exits: the caller prints the error and the usage.
struct CommandLine {
    struct WindowSize {
        int width = 0;
        int height = 0;
    };

    bool headless = false;
    bool help = false;
    std::optional<int> frames;
    std::optional<int> monkey;  // --monkey N: N random input events, then quit
    std::string screenshot;
    // --language: the language part of the locale given ("" for "C"); unset without the flag.
    std::optional<std::string> language;
    std::string dataDir;
    std::string profileDir;
    std::string script;
    std::string dump;
    std::string scene = "Menu";
    std::string level;  // with --scene Juego: the level to play
    std::string ads;    // ad network backend; empty: the settings' one
    std::optional<std::uint64_t> seed;
    std::optional<WindowSize> window;  // --window WxH, in screen points
    // Tasks that run instead of the game.
    std::optional<std::string> checkData;  // --check-data [DIR]: empty for the installed data
    std::string exportProfile;
    std::string importProfile;

    // Nothing, with `error` set, on an unknown flag, a missing value or a bad value.
    static std::optional<CommandLine> parse(const std::vector<std::string>& args,
                                            std::string& error);
    static std::string usage();
};
