#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

// Runs the real game binary and reads what it leaves behind.
class GameProcess {
  public:
    struct Result {
        int exitCode;
        std::string output;  // stdout and stderr
    };
    // `shellPrefix` runs in the same shell just before the game (limits, traps).
    static Result run(const std::string& args, const std::string& shellPrefix = {});
    // A node of a --dump tree by name, depth first; null when there is none.
    static const nlohmann::json* findNode(const nlohmann::json& node, const std::string& name);
    // The same over a whole dump: the scene's roots, then the kept ones.
    static const nlohmann::json* nodeIn(const nlohmann::json& tree, const std::string& name);
    // The text of that node's Text component, "(missing)" or "(no text)" when there is none.
    static std::string textOf(const nlohmann::json& tree, const std::string& name);
    // A dump written by --dump or the script command.
    static nlohmann::json loadDump(const std::string& file);
    // The buttons a player can press that the named node's rectangle overlaps: active, not
    // inside that node, clipped to their masks and the canvas, and inside the topmost open
    // popup when one is open (its backdrop covers the rest of the scene).
    static std::vector<std::string> controlsUnder(const nlohmann::json& tree,
                                                  const std::string& name);
};
