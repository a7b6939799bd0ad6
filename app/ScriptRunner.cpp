#include "app/ScriptRunner.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <map>
#include <sstream>

#include "app/AdScriptCommand.h"
#include "platform/core/Backend.h"
#include "platform/core/Engine.h"
#include "platform/services/DateTimeSource.h"
#include "platform/ui/TreeDump.h"

namespace {

using eng::InputEvent;
using Kind = InputEvent::Kind;
constexpr double kFrameSeconds = 1.0 / 60.0;
constexpr int kDragSteps = 8;

std::string trim(const std::string& s) {
    auto b = s.find_first_not_of(" \t\r");
    if (b == std::string::npos) return {};
    auto e = s.find_last_not_of(" \t\r");
    return s.substr(b, e - b + 1);
}

bool toNumber(const std::string& s, double& out) {
    std::string t = s;
    if (!t.empty() && t[0] == '+') t = t.substr(1);
    auto r = std::from_chars(t.data(), t.data() + t.size(), out);
    return !t.empty() && r.ec == std::errc() && r.ptr == t.data() + t.size();
}

InputEvent event(Kind kind, eng::Vec2 at = {}, std::string key = {}) {
    InputEvent e;
    e.kind = kind;
    e.position = at;
    e.key = std::move(key);
    return e;
}

enum class Arg { None, Number, Target, Drag, Focus };

const std::map<std::string, Arg>& verbs() {
    static const std::map<std::string, Arg> v{
        {"frames", Arg::Number},     {"wait", Arg::Number},  {"tap", Arg::Target},
        {"press", Arg::Target},      {"drag", Arg::Drag},    {"back", Arg::None},
        {"key", Arg::Target},        {"focus", Arg::Focus},  {"background", Arg::None},
        {"foreground", Arg::None},   {"clock", Arg::Number}, {"dump", Arg::Target},
        {"screenshot", Arg::Target}, {"quit", Arg::None},    {"ad", Arg::Target},
    };
    return v;
}

}  // namespace

std::optional<std::vector<ScriptRunner::Command>> ScriptRunner::parse(const std::string& text,
                                                                      std::string& error) {
    std::vector<Command> out;
    std::istringstream in(text);
    std::string raw;
    int lineNo = 0;
    auto bad = [&](const std::string& why) {
        error = "line " + std::to_string(lineNo) + ": " + why + ": " + trim(raw);
        return std::nullopt;
    };
    while (std::getline(in, raw)) {
        ++lineNo;
        std::string line = trim(raw);
        if (line.empty() || line[0] == '#') continue;
        Command c;
        c.line = lineNo;
        auto space = line.find(' ');
        c.verb = line.substr(0, space);
        std::string rest = space == std::string::npos ? "" : trim(line.substr(space + 1));
        auto it = verbs().find(c.verb);
        if (it == verbs().end()) return bad("unknown command");
        switch (it->second) {
            case Arg::None:
                if (!rest.empty()) return bad(c.verb + " takes no argument");
                break;
            case Arg::Number:
                if (!toNumber(rest, c.number) || c.number < 0 ||
                    (c.verb == "frames" && c.number != std::floor(c.number))) {
                    return bad(c.verb + " needs a number that is not negative");
                }
                break;
            case Arg::Target:
                if (rest.empty()) return bad(c.verb + " needs an argument");
                c.target = rest;
                break;
            case Arg::Focus:
                if (rest != "lost" && rest != "gained") return bad("focus takes lost or gained");
                c.target = rest;
                break;
            case Arg::Drag: {
                auto last = rest.rfind(' ');
                auto prev = last == std::string::npos ? last : rest.rfind(' ', last - 1);
                double dx = 0, dy = 0;
                if (prev == std::string::npos ||
                    !toNumber(rest.substr(prev + 1, last - prev - 1), dx) ||
                    !toNumber(rest.substr(last + 1), dy)) {
                    return bad("drag needs a node and two offsets");
                }
                c.target = trim(rest.substr(0, prev));
                c.dx = static_cast<float>(dx);
                c.dy = static_cast<float>(dy);
                if (c.target.empty()) return bad("drag needs a node");
                break;
            }
        }
        out.push_back(std::move(c));
    }
    return out;
}

eng::Node* ScriptRunner::findTarget(const std::string& target) const {
    if (target.find('/') != std::string::npos) return engine_.findPath(target);
    return engine_.findByName(target);
}

bool ScriptRunner::frames(int count) {
    for (int i = 0; i < count; ++i) {
        if (!step_({})) {
            quit_ = true;
            return false;
        }
    }
    return true;
}

bool ScriptRunner::pointerAt(const Command& c, std::string& error, eng::Vec2& centre) {
    engine_.updateLayout();
    eng::Node* node = findTarget(c.target);
    if (!node) {
        error = "line " + std::to_string(c.line) + ": no active node \"" + c.target + "\"";
        return false;
    }
    centre = node->rect.world.center();
    return true;
}

bool ScriptRunner::run(const std::vector<Command>& commands, std::string& error) {
    for (const auto& c : commands) {
        if (quit_) return true;
        if (!runCommand(c, error)) return false;
    }
    return true;
}

bool ScriptRunner::runCommand(const Command& c, std::string& error) {
    auto step = [&](std::vector<InputEvent> events) {
        if (!step_(std::move(events))) quit_ = true;
        return true;
    };
    const std::string& v = c.verb;
    if (v == "frames") return frames(static_cast<int>(c.number)) || quit_;
    if (v == "wait")
        return frames(static_cast<int>(std::ceil(c.number / kFrameSeconds - 1e-9))) || quit_;
    if (v == "back") return step({event(Kind::Back)});
    if (v == "key") return step({event(Kind::Key, {}, c.target)});
    if (v == "focus")
        return step({event(c.target == "lost" ? Kind::FocusLost : Kind::FocusGained)});
    if (v == "background") return step({event(Kind::Background)});
    if (v == "foreground") return step({event(Kind::Foreground)});
    if (v == "quit") {
        quit_ = true;
        return true;
    }
    if (v == "clock") {
        engine_.dateTime().advance(static_cast<std::int64_t>(std::llround(c.number)));
        return true;
    }
    if (v == "ad") {
        if (runAdCommand(engine_.ads(), c.target, error)) return step({});
        error = "line " + std::to_string(c.line) + ": " + error;
        return false;
    }
    if (v == "dump") {
        engine_.updateLayout();
        std::ofstream out(c.target);
        out << eng::dumpTree(engine_).dump(2) << "\n";
        if (!out) {
            error = "line " + std::to_string(c.line) + ": cannot write " + c.target;
            return false;
        }
        return true;
    }
    if (v == "screenshot") {
        std::string why;
        if (!engine_.backend().screenshot(c.target, why)) {
            error = "line " + std::to_string(c.line) + ": screenshot failed: " + why;
            return false;
        }
        return true;
    }
    eng::Vec2 at;
    if (!pointerAt(c, error, at)) return false;
    if (v == "tap") return step({event(Kind::PointerDown, at), event(Kind::PointerUp, at)});
    if (v == "press") return step({event(Kind::PointerDown, at)});
    // drag: down, then the movement spread over a few frames, then up.
    eng::Vec2 delta{c.dx, c.dy};
    step({event(Kind::PointerDown, at)});
    for (int i = 1; i <= kDragSteps && !quit_; ++i) {
        eng::Vec2 p = at + delta * (static_cast<float>(i) / kDragSteps);
        std::vector<InputEvent> events{event(Kind::PointerMove, p)};
        if (i == kDragSteps) events.push_back(event(Kind::PointerUp, p));
        step(std::move(events));
    }
    return true;
}
