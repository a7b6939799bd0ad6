#include "app/ScriptRunner.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <map>
#include <sstream>

#include "app/AdScriptCommand.h"
#include "app/NodeSight.h"
#include "platform/base/DateTimeSource.h"
#include "platform/core/Backend.h"
#include "platform/core/Engine.h"
#include "platform/services/Log.h"
#include "platform/ui/Canvas.h"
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

// A key by its SDL name, "shift+" before it holding Shift; Escape is the Back key, as the
// window sends it.
InputEvent keyEvent(const std::string& name) {
    constexpr std::string_view kShift = "shift+";
    if (name == "Escape") return InputEvent::make(Kind::Back);
    bool shift = name.size() > kShift.size() && name.compare(0, kShift.size(), kShift) == 0;
    InputEvent e = InputEvent::make(Kind::Key, {}, shift ? name.substr(kShift.size()) : name);
    e.shift = shift;
    return e;
}

std::string linePrefix(const ScriptRunner::Command& c) {
    return "line " + std::to_string(c.line) + ": ";
}

std::string describe(eng::Vec2 p) {
    return "(" + std::to_string(std::lround(p.x)) + ", " + std::to_string(std::lround(p.y)) + ")";
}

enum class Arg { None, Number, Target, Drag, Focus };

const std::map<std::string, Arg>& verbs() {
    static const std::map<std::string, Arg> v{
        {"frames", Arg::Number},     {"wait", Arg::Number},       {"tap", Arg::Target},
        {"tap-if", Arg::Target},     {"press", Arg::Target},      {"drag", Arg::Drag},
        {"expect", Arg::Target},     {"expect-not", Arg::Target}, {"back", Arg::None},
        {"key", Arg::Target},        {"focus", Arg::Focus},       {"background", Arg::None},
        {"foreground", Arg::None},   {"clock", Arg::Number},      {"dump", Arg::Target},
        {"screenshot", Arg::Target}, {"log", Arg::Target},        {"quit", Arg::None},
        {"ad", Arg::Target},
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

ScriptRunner::~ScriptRunner() {
    if (logSink_) eng::Log::removeSink(logSink_);
}

eng::Node* ScriptRunner::findTarget(const std::string& target) const {
    engine_.updateLayout();  // rectangles as the next frame draws them
    if (target.find('/') != std::string::npos) return engine_.findPath(target);
    // Several nodes may share a name (a closed popup's copy, an option not yet placed): the
    // first one the player can see wins, else the first active one.
    eng::Node* first = nullptr;
    eng::Node* visible = nullptr;
    engine_.visitActive([&](eng::Node& n) {
        if (n.name != target) return false;
        if (!first) first = &n;
        if (NodeSight::hiddenReason(engine_, n).empty()) visible = &n;
        return visible != nullptr;
    });
    return visible ? visible : first;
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
    eng::Node* node = findTarget(c.target);
    if (!node) {
        error = linePrefix(c) + "no active node \"" + c.target + "\"";
        return false;
    }
    std::string what = linePrefix(c) + c.verb + " " + c.target + ": ";
    if (std::string why = NodeSight::hiddenReason(engine_, *node); !why.empty()) {
        error = what + node->path() + " is not visible (" + why + ")";
        return false;
    }
    centre = eng::Canvas::inputPositionOf(engine_, *node);
    eng::Node* hit = nullptr;
    if (NodeSight::pressLandsOn(engine_, *node, hit)) return true;
    error = what + "the point " + describe(centre) + " hits " +
            (hit ? hit->path() : std::string("nothing")) + ", not " + node->path();
    return false;
}

bool ScriptRunner::expect(const Command& c, bool visible, std::string& error) {
    eng::Node* node = findTarget(c.target);
    std::string why = node ? NodeSight::hiddenReason(engine_, *node) : "no active node";
    if (why.empty() == visible) return true;
    error = linePrefix(c) + c.verb + " " + c.target + ": " +
            (visible ? "not visible (" + why + ")" : node->path() + " is visible");
    return false;
}

bool ScriptRunner::startLog(const Command& c, std::string& error) {
    auto file = std::make_shared<std::ofstream>(c.target);
    if (!*file) {
        error = linePrefix(c) + "cannot write " + c.target;
        return false;
    }
    if (logSink_) eng::Log::removeSink(logSink_);
    logSink_ = eng::Log::addSink([file](const eng::LogLine& line) {
        *file << "[" << eng::logLevelName(line.level) << "] " << line.text << std::endl;
    });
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
    if (v == "back") return step({InputEvent::make(Kind::Back)});
    if (v == "key") return step({keyEvent(c.target)});
    if (v == "focus")
        return step({InputEvent::make(c.target == "lost" ? Kind::FocusLost : Kind::FocusGained)});
    if (v == "background") return step({InputEvent::make(Kind::Background)});
    if (v == "foreground") return step({InputEvent::make(Kind::Foreground)});
    if (v == "expect") return expect(c, true, error);
    if (v == "expect-not") return expect(c, false, error);
    if (v == "log") return startLog(c, error);
    if (v == "tap-if") {
        eng::Node* node = findTarget(c.target);
        if (!node || !NodeSight::hiddenReason(engine_, *node).empty()) return true;
    }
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
        out << eng::dumpTree(engine_) << "\n";
        if (!out) {
            error = linePrefix(c) + "cannot write " + c.target;
            return false;
        }
        return true;
    }
    if (v == "screenshot") {
        std::string why;
        if (!engine_.backend().screenshot(c.target, why)) {
            error = linePrefix(c) + "screenshot failed: " + why;
            return false;
        }
        return true;
    }
    eng::Vec2 point;
    if (!pointerAt(c, error, point)) return false;
    if (v == "tap" || v == "tap-if")
        return step(
            {InputEvent::make(Kind::PointerDown, point), InputEvent::make(Kind::PointerUp, point)});
    if (v == "press") return step({InputEvent::make(Kind::PointerDown, point)});
    // drag: down, then the movement spread over a few frames, then up.
    eng::Vec2 delta{c.dx, c.dy};
    step({InputEvent::make(Kind::PointerDown, point)});
    for (int i = 1; i <= kDragSteps && !quit_; ++i) {
        eng::Vec2 p = point + delta * (static_cast<float>(i) / kDragSteps);
        std::vector<InputEvent> events{InputEvent::make(Kind::PointerMove, p)};
        if (i == kDragSteps) events.push_back(InputEvent::make(Kind::PointerUp, p));
        step(std::move(events));
    }
    return true;
}
