#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/InputEvent.h"

namespace eng {
class Engine;
class Node;
}  // namespace eng

// Runs a text file of input commands against the game, one per line (blank lines and lines
// starting with "#" are skipped):
//   frames N | wait SECONDS | tap NAME-OR-PATH | tap-if NAME-OR-PATH | press NAME-OR-PATH |
//   drag NAME DX DY | expect NAME-OR-PATH | expect-not NAME-OR-PATH | back | key NAME |
//   focus lost|gained | background | foreground | clock +SECONDS | dump FILE |
//   screenshot FILE | log FILE | quit
// A tap, press or drag fails unless the node is visible and the point hit lands on it or
// inside it, so a scenario never passes by pressing whatever happens to lie there.
class ScriptRunner {
  public:
    struct Command {
        int line = 0;
        std::string verb;
        std::string target;  // the rest of the line, or the node name of drag
        double number = 0;
        float dx = 0;
        float dy = 0;
    };
    // Runs one frame with the given events; false once the game has quit.
    using StepFrame = std::function<bool(std::vector<eng::InputEvent>)>;

    static std::optional<std::vector<Command>> parse(const std::string& text, std::string& error);

    ScriptRunner(eng::Engine& engine, StepFrame step) : engine_(engine), step_(std::move(step)) {}
    ~ScriptRunner();
    ScriptRunner(const ScriptRunner&) = delete;
    ScriptRunner& operator=(const ScriptRunner&) = delete;
    // True when every command ran; else `error` names the line.
    bool run(const std::vector<Command>& commands, std::string& error);

  private:
    bool runCommand(const Command& c, std::string& error);
    // A path, or the first visible node of that name (else the first active one); brings the
    // layout up to date.
    eng::Node* findTarget(const std::string& target) const;
    bool frames(int count);
    bool pointerAt(const Command& c, std::string& error, eng::Vec2& centre);
    bool expect(const Command& c, bool visible, std::string& error);
    bool startLog(const Command& c, std::string& error);

    eng::Engine& engine_;
    StepFrame step_;
    bool quit_ = false;
    int logSink_ = 0;  // the sink of `log FILE`, 0 when none
};
