#include "app/CommandLine.h"

#include <charconv>
#include <functional>
#include <map>

#include "platform/services/LocaleName.h"

namespace {

template <class T>
bool parseNumber(const std::string& text, T& out) {
    auto r = std::from_chars(text.data(), text.data() + text.size(), out);
    return r.ec == std::errc() && r.ptr == text.data() + text.size();
}

// "540x960": both sides from 64 to 16384.
bool parseWindowSize(const std::string& text, CommandLine::WindowSize& out) {
    auto x = text.find('x');
    if (x == std::string::npos) return false;
    int w = 0, h = 0;
    if (!parseNumber(text.substr(0, x), w) || !parseNumber(text.substr(x + 1), h)) return false;
    if (w < 64 || h < 64 || w > 16384 || h > 16384) return false;
    out = {w, h};
    return true;
}

}  // namespace

std::string CommandLine::usage() {
    return "usage: probeta [flags]\n"
           "  --headless            no window and no sound (tests, servers)\n"
           "  --frames N            run N frames, then quit\n"
           "  --screenshot FILE     after the last frame, save what the window shows (PNG)\n"
           "  --script FILE         run input commands from FILE (see the README)\n"
           "  --monkey N            N seeded random input events (with --seed), then quit\n"
           "  --dump FILE           at exit, write the live node tree as JSON\n"
           "  --language CODE       stand-in for the phone's language (es, en, pt-BR, fr_FR...)\n"
           "  --seed N              make every random draw repeatable\n"
           "  --data-dir DIR        game data (default: the installed data beside the binary,\n"
           "                        else the data folder of the build)\n"
           "  --profile-dir DIR     where the saved profile (prefs.json) lives\n"
           "  --scene NAME          first scene (default Menu)\n"
           "  --level KEY           with --scene Juego: play this level (e.g. F1_Nivel1)\n"
           "  --ads NAME            ad network: house (offline), scripted (--script), none\n"
           "  --window WxH          window size in screen points (default 540x960, portrait)\n"
           "  --check-data [DIR]    check every data file of DIR (default: the game's data)\n"
           "  --export-profile FILE write the whole saved profile to FILE (JSON)\n"
           "  --import-profile FILE replace the saved profile with FILE, after checking it\n"
           "  --help                this text\n";
}

std::optional<CommandLine> CommandLine::parse(const std::vector<std::string>& args,
                                              std::string& error) {
    CommandLine cl;
    using Setter = std::function<bool(const std::string&)>;
    const std::map<std::string, Setter> withValue{
        {"--frames",
         [&](const std::string& v) {
             int n = 0;
             if (!parseNumber(v, n) || n < 0) return false;
             cl.frames = n;
             return true;
         }},
        {"--monkey",
         [&](const std::string& v) {
             int n = 0;
             if (!parseNumber(v, n) || n < 0) return false;
             cl.monkey = n;
             return true;
         }},
        {"--screenshot", [&](const std::string& v) { return !(cl.screenshot = v).empty(); }},
        {"--script", [&](const std::string& v) { return !(cl.script = v).empty(); }},
        {"--dump", [&](const std::string& v) { return !(cl.dump = v).empty(); }},
        {"--language",
         [&](const std::string& v) {
             cl.language = eng::LocaleName::language(v);
             return cl.language.has_value();
         }},
        {"--seed",
         [&](const std::string& v) {
             std::uint64_t s = 0;
             if (!parseNumber(v, s)) return false;
             cl.seed = s;
             return true;
         }},
        {"--data-dir", [&](const std::string& v) { return !(cl.dataDir = v).empty(); }},
        {"--profile-dir", [&](const std::string& v) { return !(cl.profileDir = v).empty(); }},
        {"--scene", [&](const std::string& v) { return !(cl.scene = v).empty(); }},
        {"--level", [&](const std::string& v) { return !(cl.level = v).empty(); }},
        {"--export-profile", [&](const std::string& v) { return !(cl.exportProfile = v).empty(); }},
        {"--import-profile", [&](const std::string& v) { return !(cl.importProfile = v).empty(); }},
        {"--ads",
         [&](const std::string& v) {
             cl.ads = v;
             return v == "house" || v == "scripted" || v == "none";
         }},
        {"--window",
         [&](const std::string& v) {
             CommandLine::WindowSize size;
             if (!parseWindowSize(v, size)) return false;
             cl.window = size;
             return true;
         }},
    };
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--headless") {
            cl.headless = true;
        } else if (a == "--check-data") {
            bool withDir = i + 1 < args.size() && args[i + 1].rfind("--", 0) != 0;
            cl.checkData = withDir ? args[++i] : std::string();
        } else if (a == "--help" || a == "-h") {
            cl.help = true;
        } else if (auto it = withValue.find(a); it != withValue.end()) {
            if (i + 1 >= args.size()) {
                error = a + " needs a value";
                return std::nullopt;
            }
            const std::string& value = args[++i];
            if (!it->second(value)) {
                error = "bad value for " + a + ": \"" + value + "\"";
                return std::nullopt;
            }
        } else {
            error = "unknown flag: " + a;
            return std::nullopt;
        }
    }
    if (!cl.level.empty() && cl.scene != "Juego") {
        error = "--level needs --scene Juego";
        return std::nullopt;
    }
    if (cl.monkey && !cl.script.empty()) {
        error = "--monkey and --script exclude each other";
        return std::nullopt;
    }
    if (!cl.screenshot.empty() && cl.headless) {
        error = "--screenshot needs a window; drop --headless";
        return std::nullopt;
    }
    if (cl.window && cl.headless) {
        error = "--window needs a window; drop --headless";
        return std::nullopt;
    }
    if (!cl.exportProfile.empty() && !cl.importProfile.empty()) {
        error = "--export-profile and --import-profile cannot run together";
        return std::nullopt;
    }
    return cl;
}
