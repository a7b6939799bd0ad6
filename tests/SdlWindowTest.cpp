// The desktop front end in a real window: the game runs under a virtual X server (Xvfb) and
// its screenshot is read back and checked.
#if PROBETA_SDL

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "EngineHarness.h"
#include "Scripts/BotonEtapas.h"
#include "Scripts/Emergentes.h"
#include "Scripts/GameTypes.h"
#include "Scripts/Timer.h"
#include "platform/core/ImmediateLabels.h"
#include "platform/sdl/SdlBackend.h"
#include "platform/sdl/SdlInput.h"
#include "platform/sdl/SdlPainter.h"
#include "platform/sdl/SdlSpriteCache.h"
#include "platform/sdl/SdlTextCache.h"
#include "platform/ui/AnimationPlayer.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/TransformTween.h"

namespace {

std::optional<std::string> findProgram(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "/usr/bin:/bin";
    std::size_t start = 0;
    while (start <= dirs.size()) {
        std::size_t end = dirs.find(':', start);
        if (end == std::string::npos) end = dirs.size();
        std::filesystem::path candidate =
            std::filesystem::path(dirs.substr(start, end - start)) / name;
        if (::access(candidate.c_str(), X_OK) == 0) return candidate.string();
        start = end + 1;
    }
    return std::nullopt;
}

// An Xvfb server on a display number it picks itself (-displayfd), stopped when destroyed.
class VirtualDisplay {
  public:
    ~VirtualDisplay() {
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            ::waitpid(pid_, nullptr, 0);
        }
    }

    bool start(const std::string& xvfb, std::string& why) {
        int fds[2];
        if (::pipe(fds) != 0) {
            why = "pipe failed";
            return false;
        }
        pid_ = ::fork();
        if (pid_ == 0) {
            ::close(fds[0]);
            std::FILE* devnull = std::fopen("/dev/null", "w");
            if (devnull) {
                ::dup2(fileno(devnull), 1);
                ::dup2(fileno(devnull), 2);
            }
            std::string fd = std::to_string(fds[1]);
            ::execl(xvfb.c_str(), "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1080x1920x24",
                    "-nolisten", "tcp", static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(fds[1]);
        if (pid_ < 0) {
            ::close(fds[0]);
            why = "fork failed";
            return false;
        }
        // The server writes its display number once it accepts connections.
        std::string number;
        pollfd p{fds[0], POLLIN, 0};
        while (::poll(&p, 1, 15000) > 0) {
            char c = 0;
            if (::read(fds[0], &c, 1) != 1 || c == '\n') break;
            number += c;
        }
        ::close(fds[0]);
        if (number.empty()) {
            why = "Xvfb did not start";
            return false;
        }
        display_ = ":" + number;
        return true;
    }

    const std::string& display() const { return display_; }

  private:
    pid_t pid_ = -1;
    std::string display_;
};

struct RunResult {
    int exitCode = -1;
    std::string output;
};

// Runs the game binary with a clean display environment: `display` empty means none at all.
RunResult runProbeta(const std::string& display, const std::string& args, const TempDir& dir) {
    // In sanitizer builds leaks are reported, not fatal: ownLeaks() sorts them out.
    std::string cmd =
        "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy "
        "LSAN_OPTIONS=exitcode=0 ";
    if (!display.empty()) cmd += "DISPLAY=" + display + " ";
    cmd += "XDG_CACHE_HOME='" + (dir.path() / "cache").string() + "' ";  // not the user's
    cmd += std::string("timeout 120 '") + PROBETA_BINARY_PATH + "' --data-dir '" +
           PROBETA_DATA_DIR + "' --profile-dir '" + (dir.path() / "profile").string() + "' " +
           args + " 2>&1";
    RunResult r;
    std::FILE* p = ::popen(cmd.c_str(), "r");
    if (!p) return r;
    char buf[4096];
    while (std::size_t n = std::fread(buf, 1, sizeof buf, p)) r.output.append(buf, n);
    int status = ::pclose(p);
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

// Leaks that a sanitizer build of the game reported, except the system's own: the D-Bus
// connection that SDL opens, and the GL driver's, which is unloaded (an unknown module) by the
// time the report is written. Each entry is the leak's first frames.
std::vector<std::string> ownLeaks(const std::string& output) {
    std::vector<std::string> leaks;
    std::size_t at = 0;
    while ((at = output.find("Direct leak of", at)) != std::string::npos) {
        std::size_t end = output.find("\n\n", at);
        std::string block =
            output.substr(at, end == std::string::npos ? std::string::npos : end - at);
        std::size_t frame1 = block.find("#1 ");
        std::string caller = frame1 == std::string::npos
                                 ? ""
                                 : block.substr(frame1, block.find('\n', frame1) - frame1);
        if (caller.find("libdbus-1.so") == std::string::npos &&
            caller.find("<unknown module>") == std::string::npos) {
            leaks.push_back(block.substr(0, 600));
        }
        at += 1;
    }
    return leaks;
}

// A screenshot as 0xRRGGBB pixels.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;

    static std::optional<Picture> load(const std::filesystem::path& file) {
        SDL_Surface* raw = IMG_Load(file.c_str());
        if (!raw) return std::nullopt;
        SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGB888, 0);
        SDL_FreeSurface(raw);
        if (!s) return std::nullopt;
        Picture pic;
        pic.width = s->w;
        pic.height = s->h;
        for (int y = 0; y < s->h; ++y) {
            auto* row = reinterpret_cast<const std::uint32_t*>(
                static_cast<const Uint8*>(s->pixels) + y * s->pitch);
            for (int x = 0; x < s->w; ++x) pic.pixels.push_back(row[x] & 0xFFFFFF);
        }
        SDL_FreeSurface(s);
        return pic;
    }
    std::uint32_t at(int x, int y) const {
        return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                      static_cast<std::size_t>(x)];
    }
};

bool near(std::uint32_t a, std::uint32_t b, std::uint32_t tolerance = 2) {
    for (int shift : {16, 8, 0}) {
        std::uint32_t x = (a >> shift) & 0xFF, y = (b >> shift) & 0xFF;
        if ((x > y ? x - y : y - x) > tolerance) return false;
    }
    return true;
}

// A rectangle of the picture, inclusive.
struct Area {
    int x0, y0, x1, y1;
    int width() const { return x1 - x0 + 1; }
    int height() const { return y1 - y0 + 1; }
};

// The bounding box of the pixels that `is` accepts.
template <class Pred>
Area boundsOf(const Picture& p, Pred is) {
    Area a{p.width, p.height, -1, -1};
    for (int y = 0; y < p.height; ++y) {
        for (int x = 0; x < p.width; ++x) {
            if (!is(p.at(x, y))) continue;
            a = {std::min(a.x0, x), std::min(a.y0, y), std::max(a.x1, x), std::max(a.y1, y)};
        }
    }
    return a;
}

// Where the portrait canvas lies on a window of that size: scaled to fit, centred.
Area letterboxOf(int width, int height) {
    const double scale = std::min(width / 1080.0, height / 1920.0);
    const int w = static_cast<int>(std::lround(1080 * scale));
    const int h = static_cast<int>(std::lround(1920 * scale));
    const int x = (width - w) / 2, y = (height - h) / 2;
    return {x, y, x + w - 1, y + h - 1};
}

class SdlWindow : public ::testing::Test {
  protected:
    void SetUp() override {
        auto xvfb = findProgram("Xvfb");
        if (!xvfb)
            GTEST_SKIP() << "Xvfb is not installed (apt-get install xvfb): no window to test";
        std::string why;
        if (!display_.start(*xvfb, why)) GTEST_SKIP() << why << ": no window to test";
    }

    VirtualDisplay display_;
    TempDir dir_;
};

struct WindowCase {
    const char* name;
    std::string flags;
    int width;  // the window's, which the screenshot shows whole
    int height;
};

void PrintTo(const WindowCase& c, std::ostream* os) {
    *os << c.name;
}

class SdlWindowSizes : public SdlWindow, public ::testing::WithParamInterface<WindowCase> {};

// The gallery's flat background fills the whole window, bars and all; what is drawn over it
// lies in the letterboxed canvas, centred (no ads: the banner would reach a portrait window's
// corners when it comes in time).
TEST_P(SdlWindowSizes, GalleryScreenshotShowsTheCanvasLetterboxedAndDrawn) {
    constexpr std::uint32_t kBackground = 0x14213D;
    const WindowCase& c = GetParam();
    auto shot = dir_.path() / "gallery.png";
    RunResult r = runProbeta(
        display_.display(),
        "--scene Gallery --ads none --frames 30 --screenshot '" + shot.string() + "' " + c.flags,
        dir_);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    for (const auto& leak : ownLeaks(r.output)) ADD_FAILURE() << leak;
    auto pic = Picture::load(shot);
    ASSERT_TRUE(pic) << "cannot read " << shot << ": " << IMG_GetError();
    ASSERT_EQ(pic->width, c.width);
    ASSERT_EQ(pic->height, c.height);

    for (auto [x, y] : {std::pair{0, 0},
                        {c.width - 1, 0},
                        {0, c.height - 1},
                        {c.width - 1, c.height - 1},
                        {0, c.height / 2}}) {
        EXPECT_TRUE(near(pic->at(x, y), kBackground))
            << "not the background at " << x << "," << y << ": " << std::hex << pic->at(x, y);
    }
    const Area canvas = letterboxOf(c.width, c.height);
    const Area drawn = boundsOf(*pic, [&](std::uint32_t p) { return !near(p, kBackground); });
    ASSERT_GT(drawn.width(), 0) << "nothing is drawn over the background";
    EXPECT_GE(drawn.x0, canvas.x0);
    EXPECT_LE(drawn.x1, canvas.x1);
    EXPECT_GE(drawn.y0, canvas.y0);
    EXPECT_LE(drawn.y1, canvas.y1);
    // The gallery's cards span the canvas but its margins.
    EXPECT_GT(drawn.width(), canvas.width() * 8 / 10);
    EXPECT_NEAR(drawn.x0 - canvas.x0, canvas.x1 - drawn.x1, 2);

    // Drawn, not blank: texts, sprites and panels give many colours.
    std::unordered_set<std::uint32_t> colours;
    for (int y = drawn.y0; y <= drawn.y1; ++y) {
        for (int x = drawn.x0; x <= drawn.x1; ++x) colours.insert(pic->at(x, y));
    }
    EXPECT_GT(colours.size(), 50u);
}

INSTANTIATE_TEST_SUITE_P(
    Windows, SdlWindowSizes,
    ::testing::Values(WindowCase{"DefaultPortrait", "", 540, 960},
                      WindowCase{"WideLetterboxed", "--window 1600x900", 1600, 900},
                      WindowCase{"TallLetterboxed", "--window 600x1400", 600, 1400}),
    [](const auto& info) { return std::string(info.param.name); });

// The consent form's backdrop on a fresh start in a 1200 x 900 window dims the whole window
// alike: each bar matches the canvas's edge beside it, row by row, and the background's
// gradient still shows through it from top to bottom.
TEST_F(SdlWindow, APopupsBackdropDimsTheWholeWindow) {
    auto shot = dir_.path() / "consent.png";
    auto script = dir_.write("consent.txt", "frames 120\nexpect EmerConsentimiento\nscreenshot " +
                                                shot.string() + "\nquit\n");
    RunResult r =
        runProbeta(display_.display(),
                   "--window 1200x900 --ads house --script '" + script.string() + "'", dir_);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    auto pic = Picture::load(shot);
    ASSERT_TRUE(pic) << "cannot read " << shot << ": " << IMG_GetError();
    const Area canvas = letterboxOf(pic->width, pic->height);
    ASSERT_GT(canvas.x0, 100) << "no bars to look at";
    for (int y : {20, pic->height / 2, pic->height - 70}) {
        const std::uint32_t edge = pic->at(canvas.x0 + 3, y);
        EXPECT_TRUE(near(pic->at(5, y), edge, 1))
            << "row " << y << ": left bar " << std::hex << pic->at(5, y) << ", canvas " << edge;
        EXPECT_TRUE(near(pic->at(pic->width - 6, y), edge, 1))
            << "row " << y << ": right bar " << std::hex << pic->at(pic->width - 6, y)
            << ", canvas " << edge;
    }
    EXPECT_FALSE(near(pic->at(5, 20), pic->at(5, pic->height - 70), 2))
        << "the bar is flat: no background under the backdrop";
}

// The menu's carousel on the second phase in a 1200 x 900 window: both neighbouring cards are
// drawn whole in the bars, their outer edges (light outlines) where the strip puts them.
TEST_F(SdlWindow, TheCarouselsNeighboursAreDrawnWholeInTheBars) {
    auto shot = dir_.path() / "menu.png";
    auto script = dir_.write("menu.txt", "frames 60\ntap cmdEmpezarFase2\nframes 90\nscreenshot " +
                                             shot.string() + "\nquit\n");
    RunResult r = runProbeta(
        display_.display(),
        "--window 1200x900 --ads none --scene Menu --script '" + script.string() + "'", dir_);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    auto pic = Picture::load(shot);
    ASSERT_TRUE(pic) << "cannot read " << shot << ": " << IMG_GetError();
    const Area canvas = letterboxOf(pic->width, pic->height);
    const double scale = pic->height / 1920.0;
    // Cards 700 apart, the small ones 640 x 0.72 wide, their middle 990 down the canvas.
    const int y = static_cast<int>(990 * scale);
    const int reach = static_cast<int>(std::lround((700 + 640 * 0.72 / 2) * scale));
    auto light = [](std::uint32_t p) {
        return ((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF) > 360;
    };
    for (int edge : {pic->width / 2 - reach, pic->width / 2 + reach}) {
        ASSERT_TRUE(edge < canvas.x0 - 20 || edge > canvas.x1 + 20) << "the edge is not in a bar";
        bool outline = false;
        for (int x = edge - 6; x <= edge + 6; ++x) outline = outline || light(pic->at(x, y));
        EXPECT_TRUE(outline) << "no card's edge at " << edge << "," << y;
    }
}

using Numbers = std::vector<std::int64_t>;

// Runs `body` in a child process on `display` and returns the numbers it gave, or nothing
// when it gave none or the child failed. The child's end skips the leak report of the
// system's D-Bus and GL libraries.
std::optional<Numbers> numbersFromChild(const std::string& display,
                                        const std::function<std::optional<Numbers>()>& body) {
    int fds[2];
    if (pipe(fds) != 0) return std::nullopt;
    pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        setenv("DISPLAY", display.c_str(), 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        auto numbers = body();
        if (!numbers) _exit(2);
        const std::size_t bytes = numbers->size() * sizeof(std::int64_t);
        _exit(write(fds[1], numbers->data(), bytes) == static_cast<ssize_t>(bytes) ? 0 : 3);
    }
    close(fds[1]);
    Numbers numbers;
    std::int64_t n = 0;
    while (read(fds[0], &n, sizeof n) == static_cast<ssize_t>(sizeof n)) numbers.push_back(n);
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
    return numbers;
}

// The engine on a real window with the game's data, a fixed clock and a profile in memory.
struct WindowedEngine {
    explicit WindowedEngine(const eng::SdlBackend::Options& options = {}) {
        std::string error;
        backend = eng::SdlBackend::create(resources, options, error);
        if (!backend) return;
        services =
            eng::EngineServices{backend.get(), &resources, &prefs, &dateTime, &settings, 7, "es"};
        engine.emplace(*services);
    }
    // How many of the next `frames` fixed frames the window drew.
    std::int64_t drawnOver(int frames) {
        auto before = backend->framesDrawn();
        for (int i = 0; i < frames; ++i) engine->frame(1.0 / 60);
        return static_cast<std::int64_t>(backend->framesDrawn() - before);
    }

    eng::ResourceStore resources{PROBETA_DATA_DIR};
    std::unique_ptr<eng::SdlBackend> backend;
    eng::MemoryPreferenceStore prefs;
    eng::FixedDateTime dateTime{eng::LocalDateTime{2026, 3, 14, 9, 26, 53}};
    eng::Settings settings;
    std::optional<eng::EngineServices> services;
    std::optional<eng::Engine> engine;  // none when there is no window
};

// Frames drawn by the game on a real window, stepped with fixed frames so that what each
// frame shows does not depend on the machine's speed: an idle main menu for 120 frames, then
// the quiz for 60 frames while its clock runs.
std::optional<Numbers> drawnIdleAndRunning(const std::string& display) {
    return numbersFromChild(display, []() -> std::optional<Numbers> {
        registerGameTypes();
        WindowedEngine w;
        if (!w.engine || !w.engine->loadSceneNow("Menu")) return std::nullopt;
        w.drawnOver(60);
        const std::int64_t idle = w.drawnOver(120);
        if (!BotonEtapas::PrepararNivel("F1_Nivel1") || !w.engine->loadSceneNow("Juego")) {
            return std::nullopt;
        }
        w.drawnOver(90);  // the opening banner and the options' reveal
        return Numbers{idle, w.drawnOver(60)};
    });
}

// A frame that would look like the one on screen is skipped; one that changes never is.
TEST_F(SdlWindow, ChangingFramesAreAllDrawnAndAnIdleScreenIsNot) {
    auto drawn = drawnIdleAndRunning(display_.display());
    ASSERT_TRUE(drawn && drawn->size() == 2) << "the game did not run in the window";
    EXPECT_LT((*drawn)[0], 10) << "an idle menu is drawn again and again";
    EXPECT_EQ((*drawn)[1], 60) << "the running question clock must show in every frame";
}

// One change to what the idle menu shows, made between two frames.
struct VisibleChange {
    const char* what;
    std::function<bool(WindowedEngine&)> make;  // false when the menu lacks what it changes
};

eng::Node* menuNode(WindowedEngine& w, const char* name) {
    return w.engine->findByName(name);
}

const std::vector<VisibleChange>& visibleChanges() {
    static const std::vector<VisibleChange> changes = {
        {"a node moved",
         [](WindowedEngine& w) {
             eng::Node* n = menuNode(w, "cmdMas");
             if (n) n->rect.anchoredPosition.x += 40;
             return n != nullptr;
         }},
        {"a node's opacity",
         [](WindowedEngine& w) {
             eng::Node* n = menuNode(w, "cmdMas");
             if (n) n->opacity = 0.5f;
             return n != nullptr;
         }},
        {"a node hidden",
         [](WindowedEngine& w) {
             eng::Node* n = menuNode(w, "cmdMas");
             if (n) n->setActive(false);
             return n != nullptr;
         }},
        {"an image's colour",
         [](WindowedEngine& w) {
             auto* image = w.engine->findComponent<eng::Image>();
             if (image) image->color = eng::Color{0.9f, 0.2f, 0.2f, 1};
             return image != nullptr;
         }},
        {"a text",
         [](WindowedEngine& w) {
             eng::Node* n = menuNode(w, "txtMonedaHud");
             auto* text = n ? n->getComponent<eng::Text>() : nullptr;
             if (text) text->text = "12345";
             return text != nullptr;
         }},
        {"a tween",
         [](WindowedEngine& w) {
             eng::Node* n = menuNode(w, "txtMonedaHud");
             if (!n) return false;
             auto* tween = n->addComponent<eng::TransformTween>();
             tween->from = n->rect.anchoredPosition;
             tween->to = tween->from + eng::Vec2{0, 80};
             return true;
         }},
        {"a popup",
         [](WindowedEngine& w) {
             auto* canvas = w.engine->findComponent<eng::Canvas>();
             return canvas && w.engine->instantiate("Emergentes/EmerConexion", &canvas->node());
         }},
        {"a resize",
         [](WindowedEngine&) {
             SDL_Window* window = SDL_GetWindowFromID(1);
             if (window) SDL_SetWindowSize(window, 400, 700);
             return window != nullptr;
         }},
    };
    return changes;
}

// The menu in a real window, left until a frame draws nothing; then, for each change in
// turn (each after the screen is idle again): whether a frame before it was idle, and
// whether the frame after it was drawn.
std::optional<Numbers> drawnAfterEachChange(const std::string& display) {
    return numbersFromChild(display, []() -> std::optional<Numbers> {
        registerGameTypes();
        WindowedEngine w;
        if (!w.engine || !w.engine->loadSceneNow("Menu")) return std::nullopt;
        Numbers out;
        for (const auto& change : visibleChanges()) {
            bool idle = false;
            for (int i = 0; i < 240 && !idle; ++i) idle = w.drawnOver(1) == 0;
            if (!change.make(w)) return std::nullopt;
            out.push_back(idle);
            out.push_back(w.drawnOver(1));
        }
        return out;
    });
}

// An idle screen is not drawn again, but any change shows in the very next frame: a moved,
// faded or hidden node, a colour, a text, a tween, a popup, a resized window.
TEST_F(SdlWindow, EveryChangeOfTheScreenShowsInTheNextFrame) {
    auto drawn = drawnAfterEachChange(display_.display());
    const auto& changes = visibleChanges();
    ASSERT_TRUE(drawn && drawn->size() == 2 * changes.size()) << "the menu did not run";
    for (std::size_t i = 0; i < changes.size(); ++i) {
        EXPECT_EQ((*drawn)[2 * i], 1) << changes[i].what << ": the screen never went idle";
        EXPECT_EQ((*drawn)[2 * i + 1], 1) << changes[i].what << ": the next frame is not drawn";
    }
}

// The main menu started in a child process (see above) with the given raster budget: the
// frame that first showed, how many were drawn before it, and a screenshot after 150 frames.
std::optional<Numbers> menuWithBudget(const std::string& display, std::chrono::nanoseconds budget,
                                      const std::filesystem::path& shot) {
    return numbersFromChild(display, [&]() -> std::optional<Numbers> {
        registerGameTypes();
        eng::SdlBackend::Options options;
        options.rasterBudget = budget;
        WindowedEngine w(options);
        if (!w.engine || !w.engine->loadSceneNow("Menu")) return std::nullopt;
        std::int64_t first = -1;
        for (int i = 0; i < 150; ++i) {
            w.engine->frame(1.0 / 60);
            if (first < 0 && w.backend->framesDrawn() > 0) first = i;
        }
        std::string error;
        if (!w.backend->screenshot(shot.string(), error)) return std::nullopt;
        return Numbers{first};
    });
}

// With a budget the first screen is held back (the window shows nothing of it) while its
// pictures and text are made over several frames, then shows whole: as it does without one.
TEST_F(SdlWindow, AScreenBeyondTheRasterBudgetIsHeldUntilWholeAndThenShowsAllOfIt) {
    const auto unheld = dir_.path() / "unheld.png";
    const auto held = dir_.path() / "held.png";
    auto free = menuWithBudget(display_.display(), {}, unheld);
    auto tight = menuWithBudget(display_.display(), std::chrono::nanoseconds(1), held);
    ASSERT_TRUE(free && tight) << "the menu did not run in the window";
    EXPECT_EQ((*free)[0], 0) << "without a budget the first frame shows";
    EXPECT_GT((*tight)[0], 5) << "one picture a frame: the menu needs many frames";
    auto a = Picture::load(unheld);
    auto b = Picture::load(held);
    ASSERT_TRUE(a && b) << IMG_GetError();
    ASSERT_EQ(a->width, b->width);
    ASSERT_EQ(a->height, b->height);
    int differ = 0;
    for (int y = 0; y < a->height; ++y) {
        for (int x = 0; x < a->width; ++x) differ += a->at(x, y) != b->at(x, y);
    }
    EXPECT_EQ(differ, 0) << "the held screen lacks something once shown";
}

// The first level in a child process with a raster budget (zero: none), the pictures of its
// popups named ahead or not: the frame it first showed, and the pictures rasterised from the
// right-answer card's opening, after idle frames, to the frame that shows it.
std::optional<Numbers> resultCardOpenedAfterIdleFrames(const std::string& display,
                                                       std::chrono::nanoseconds budget,
                                                       bool namedAhead) {
    return numbersFromChild(display, [&]() -> std::optional<Numbers> {
        registerGameTypes();
        eng::SdlBackend::Options options;
        options.rasterBudget = budget;
        WindowedEngine w(options);
        if (!w.engine || !w.engine->loadSceneNow("Menu") ||
            !BotonEtapas::PrepararNivel("F1_Nivel1") || !w.engine->loadSceneNow("Juego")) {
            return std::nullopt;
        }
        std::int64_t first = -1;
        for (int i = 0; i < 240; ++i) {
            w.engine->frame(1.0 / 60);
            if (!namedAhead) w.backend->expectPictures({});
            if (first < 0 && w.backend->framesDrawn() > 0) first = i;
            // Held, so that a slow build's question does not run out of time first.
            if (auto* clock = w.engine->findComponent<Timer>()) clock->relojActivo = false;
        }
        auto* popups = w.engine->findComponent<Emergentes>();
        if (!popups || popups->hayEmergente()) return std::nullopt;
        const auto before = w.backend->sprites().rasterisations();
        const auto shown = w.backend->framesDrawn();
        popups->respuestaCorrecta = true;
        popups->MostrarEmergentePartida();
        for (int i = 0; i < 60 && w.backend->framesDrawn() == shown; ++i) w.engine->frame(1.0 / 60);
        return Numbers{first,
                       static_cast<std::int64_t>(w.backend->sprites().rasterisations() - before)};
    });
}

// Pictures named ahead are made in idle frames only, with a budget of one picture a frame
// and without a budget (the desktop's): the level shows as soon as without them, and the
// result card opening later finds all of its pictures made.
TEST_F(SdlWindow, APopupsPicturesNamedAheadAreMadeInIdleFramesBeforeItOpens) {
    for (auto budget : {std::chrono::nanoseconds(1), std::chrono::nanoseconds(0)}) {
        auto ahead = resultCardOpenedAfterIdleFrames(display_.display(), budget, true);
        auto onDemand = resultCardOpenedAfterIdleFrames(display_.display(), budget, false);
        ASSERT_TRUE(ahead && onDemand) << "the level did not run in the window";
        EXPECT_EQ((*ahead)[0], (*onDemand)[0])
            << budget.count() << ": pictures made ahead delayed the level";
        EXPECT_GT((*onDemand)[1], 0) << "the card has no pictures of its own to make";
        EXPECT_EQ((*ahead)[1], 0) << budget.count() << ": the card's pictures were not ready";
    }
}

// A card moved in scale by an animation (or set to a new scale at rest) over 30 frames with a
// picture and a text on it: the pictures and text blocks made meanwhile. What an animation
// scales is made once at the size where it rests and scaled as drawn; a new size at rest is
// made again, crisp.
struct MotionCase {
    const char* name;
    const char* sprite;            // one per case: none is made by an earlier case
    std::vector<eng::Vec2> keys;   // scale keys (time, value); none: no animation
    bool loop;                     // played by an animator, else by a player
    float scaleAtRest;             // set on the 10th frame when there is no animation
    std::int64_t pictures, texts;  // made in the 30 frames
};

TEST_F(SdlWindow, WhatAnAnimationScalesIsMadeOnceAtItsRestingSize) {
    const std::vector<MotionCase> cases{
        {"ScalingIn", "img/imgCorrecto", {{0, 0.86f}, {0.15f, 1.04f}, {0.25f, 1}}, false, 1, 1, 1},
        {"Pulsing", "img/imgIncorrecto", {{0, 1}, {0.1f, 1.1f}, {0.2f, 1}}, true, 1, 1, 1},
        {"ScalingOutOfSight", "img/imgEstrella", {{0, 1}, {0.3f, 0}}, false, 1, 1, 1},
        {"ResizedAtRest", "img/imgMoneda", {}, false, 0.5f, 2, 2},
    };
    auto made = numbersFromChild(display_.display(), [&]() -> std::optional<Numbers> {
        registerGameTypes();
        WindowedEngine w;
        if (!w.engine) return std::nullopt;
        Numbers counts;
        for (const MotionCase& c : cases) {
            eng::Node* root = w.engine->createNode(c.name);
            root->addComponent<eng::Canvas>();
            eng::Node* card = w.engine->createNode("Card", root);
            card->rect.sizeDelta = {400, 400};
            eng::Node* picture = w.engine->createNode("Picture", card);
            picture->rect.sizeDelta = {200, 200};
            picture->addComponent<eng::Image>()->sprite = c.sprite;
            eng::Node* label = w.engine->createNode("Label", card);
            label->rect.sizeDelta = {400, 80};
            label->rect.anchoredPosition = {0, 150};
            label->addComponent<eng::Text>()->text = c.name;
            eng::AnimationClip clip;
            clip.name = "Motion";
            clip.loop = c.loop;
            for (eng::Vec2 k : c.keys)
                clip.tracks[static_cast<int>(eng::AnimationClip::Track::Scale)].push_back(
                    {k.x, k.y});
            clip.duration = c.keys.empty() ? 0 : c.keys.back().x;
            if (!c.keys.empty() && c.loop) {
                auto* animator = card->addComponent<eng::Animator>();
                animator->clips = {clip};
                animator->play(clip.name);
            } else if (!c.keys.empty()) {
                auto* player = card->addComponent<eng::AnimationPlayer>();
                player->clip = clip;
                player->play();
            }
            const auto sprites = w.backend->sprites().rasterisations();
            const auto texts = w.backend->texts().renders();
            for (int i = 0; i < 30; ++i) {
                if (i == 10 && c.keys.empty()) card->rect.scale = {c.scaleAtRest, c.scaleAtRest};
                w.engine->frame(1.0 / 60);
            }
            counts.push_back(
                static_cast<std::int64_t>(w.backend->sprites().rasterisations() - sprites));
            counts.push_back(static_cast<std::int64_t>(w.backend->texts().renders() - texts));
            root->setActive(false);
        }
        return counts;
    });
    ASSERT_TRUE(made && made->size() == 2 * cases.size()) << "the engine did not run in the window";
    for (std::size_t i = 0; i < cases.size(); ++i) {
        EXPECT_EQ((*made)[2 * i], cases[i].pictures) << cases[i].name << ": pictures made";
        EXPECT_EQ((*made)[2 * i + 1], cases[i].texts) << cases[i].name << ": text blocks made";
    }
}

// Draws one red label at the top-left of the reference canvas and one green label at the
// top-left of a wide 1920 x 1080 canvas on a square window, in a child process (see above),
// and writes the screenshot.
bool drawLabelsOfTwoCanvases(const std::string& display, const std::filesystem::path& shot) {
    auto drawn = numbersFromChild(display, [&]() -> std::optional<Numbers> {
        eng::SdlBackend::Options options;
        options.windowWidth = options.windowHeight = 800;
        WindowedEngine w(options);
        if (!w.engine) return std::nullopt;
        w.engine->labels().add({0, 0}, "MMMM", 100, eng::Color{1, 0, 0, 1});
        w.engine->labels().add({0, 0}, "MMMM", 100, eng::Color{0, 1, 0, 1}, {1920, 1080});
        w.backend->render(*w.engine);
        std::string error;
        if (!w.backend->screenshot(shot.string(), error)) return std::nullopt;
        return Numbers{};
    });
    return drawn.has_value();
}

// On an 800 x 800 window the portrait reference canvas is 450 pixels wide from x = 175, and
// the wide canvas 450 pixels high from y = 175: each label starts in its own canvas's corner.
TEST_F(SdlWindow, ImmediateLabelsAreDrawnInTheirCanvasUnits) {
    auto shot = dir_.path() / "labels.png";
    ASSERT_TRUE(drawLabelsOfTwoCanvases(display_.display(), shot));
    auto pic = Picture::load(shot);
    ASSERT_TRUE(pic) << "cannot read " << shot << ": " << IMG_GetError();
    auto channel = [](std::uint32_t c, int shift) { return (c >> shift) & 0xFF; };
    Area red = boundsOf(*pic, [&](std::uint32_t c) {
        return channel(c, 16) > 150 && channel(c, 8) < 90 && channel(c, 0) < 90;
    });
    Area green = boundsOf(*pic, [&](std::uint32_t c) {
        return channel(c, 8) > 150 && channel(c, 16) < 90 && channel(c, 0) < 90;
    });
    ASSERT_GT(red.width(), 0) << "the reference canvas's label is not drawn";
    ASSERT_GT(green.width(), 0) << "the wide canvas's label is not drawn";
    EXPECT_GE(red.x0, 175);
    EXPECT_LT(red.x0, 200);
    EXPECT_LT(red.y0, 40);
    EXPECT_LT(green.x0, 25);
    EXPECT_GE(green.y0, 175);
    EXPECT_LT(green.y0, 215);
    // The same size in both: each canvas is 0.417 pixel a unit.
    EXPECT_NEAR(green.width(), red.width(), 3);
}

// --- The painter on a GPU renderer draws what SDL draws --------------------------------------

struct PainterCase {
    const char* name;
    float degrees;
    bool part;  // a part of the texture (a linear fill) instead of all of it
    eng::Color color;
    // Drawn at its own size a fraction of a pixel off the grid, which the painter puts on
    // whole pixels texel for texel, as SDL draws it there (stretched otherwise).
    bool ownSize = false;
};

// 64 x 64 pixels of a target, cleared to a mid grey, as 0xAARRGGBB.
std::vector<std::uint32_t> drawnOnTarget(SDL_Renderer* r, SDL_Texture* target,
                                         const std::function<void()>& draw) {
    SDL_SetRenderTarget(r, target);
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(r, 90, 90, 90, 255);
    SDL_RenderClear(r);
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    draw();
    std::vector<std::uint32_t> pixels(64 * 64);
    SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), 64 * 4);
    return pixels;
}

int largestChannelDifference(const std::vector<std::uint32_t>& a,
                             const std::vector<std::uint32_t>& b) {
    int worst = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        for (int shift = 0; shift < 32; shift += 8) {
            int d =
                static_cast<int>((a[i] >> shift) & 0xFF) - static_cast<int>((b[i] >> shift) & 0xFF);
            worst = std::max(worst, std::abs(d));
        }
    }
    return worst;
}

// On the GPU renderer the painter draws copies and fills as textured triangles (few drawing
// states). Each case is drawn by SDL's own calls and by the painter, in a child process (see
// above), which gives the largest channel difference of each case, or -1 for none drawn.
std::optional<Numbers> painterAgainstSdl(const std::string& display,
                                         const std::vector<PainterCase>& cases) {
    return numbersFromChild(display, [&]() -> std::optional<Numbers> {
        if (SDL_Init(SDL_INIT_VIDEO) != 0) return std::nullopt;
        SDL_Window* w = SDL_CreateWindow("painter", 0, 0, 64, 64, SDL_WINDOW_HIDDEN);
        SDL_Renderer* r =
            w ? SDL_CreateRenderer(w, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE)
              : nullptr;
        if (!r) return std::nullopt;
        SDL_Texture* target =
            SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, 64, 64);
        // Five by three texels, each its own colour, some see-through.
        std::uint32_t texels[15];
        for (int i = 0; i < 15; ++i) {
            texels[i] = (static_cast<std::uint32_t>(255 - i * 12) << 24) |
                        static_cast<std::uint32_t>(i * 17) << 16 | (200u - i * 9) << 8 |
                        static_cast<std::uint32_t>((i * 53) % 256);
        }
        SDL_Texture* tex =
            SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 5, 3);
        if (!target || !tex || SDL_UpdateTexture(tex, nullptr, texels, 5 * 4) != 0) {
            return std::nullopt;
        }
        SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
        eng::SdlPainter painter(r);
        auto channel = [](float v) { return static_cast<Uint8>(std::lround(v * 255)); };
        Numbers worst;
        for (const PainterCase& c : cases) {
            const eng::Rect box = c.ownSize ? eng::Rect{12.4f, 17.4f, c.part ? 3.0f : 5.0f, 3}
                                            : eng::Rect{12, 17, 40, 24};
            const SDL_Rect part{1, 0, 3, 3};
            const SDL_FRect dst =
                c.ownSize ? SDL_FRect{12, 17, box.w, box.h} : SDL_FRect{box.x, box.y, box.w, box.h};
            auto sdl = drawnOnTarget(r, target, [&] {
                SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
                SDL_SetTextureColorMod(tex, channel(c.color.r), channel(c.color.g),
                                       channel(c.color.b));
                SDL_SetTextureAlphaMod(tex, channel(c.color.a));
                SDL_RenderCopyExF(r, tex, c.part ? &part : nullptr, &dst, c.degrees, nullptr,
                                  SDL_FLIP_NONE);
                SDL_SetTextureColorMod(tex, 255, 255, 255);
                SDL_SetTextureAlphaMod(tex, 255);
                SDL_SetRenderDrawColor(r, channel(c.color.r), channel(c.color.g),
                                       channel(c.color.b), channel(c.color.a));
                const SDL_FRect bar{4, 4, 20, 6};
                SDL_RenderFillRectF(r, &bar);
            });
            auto painted = drawnOnTarget(r, target, [&] {
                painter.copy(tex, c.part ? &part : nullptr, box,
                             eng::Affine::around(box.center(), c.degrees, 1), c.color);
                painter.fillRect({4, 4, 20, 6}, c.color);
            });
            const bool blank = std::all_of(sdl.begin(), sdl.end(),
                                           [&](std::uint32_t p) { return p == sdl.front(); });
            worst.push_back(blank ? -1 : largestChannelDifference(sdl, painted));
        }
        return worst;
    });
}

TEST_F(SdlWindow, PainterDrawsWhatSdlDraws) {
    const std::vector<PainterCase> cases{
        {"Plain", 0, false, {1, 1, 1, 1}},
        {"TintedAndSeeThrough", 0, false, {0.9f, 0.4f, 0.2f, 0.6f}},
        {"PartOfTheTexture", 0, true, {1, 1, 1, 1}},
        {"TurnedAQuarter", 90, false, {1, 1, 1, 1}},
        {"TurnedSlightlyAndTinted", 17, true, {0.3f, 0.8f, 1, 0.8f}},
        {"AtItsOwnSize", 0, false, {1, 1, 1, 1}, true},
        {"PartAtItsOwnSizeTinted", 0, true, {0.9f, 0.4f, 0.2f, 0.6f}, true},
        {"StretchedAfterItsOwnSize", 0, false, {1, 1, 1, 1}},
    };
    auto worst = painterAgainstSdl(display_.display(), cases);
    ASSERT_TRUE(worst && worst->size() == cases.size())
        << "the painter could not run on a GPU renderer";
    for (std::size_t i = 0; i < cases.size(); ++i) {
        EXPECT_GE((*worst)[i], 0) << cases[i].name << ": SDL drew nothing to compare with";
        EXPECT_LE((*worst)[i], 2) << cases[i].name;
    }
}

// A canvas drawn over others with an opaque fill of its whole area hides them: what it hides
// is not drawn (its text is never set), and one that lets it show through hides nothing.
TEST_F(SdlWindow, WhatAnOpaqueCanvasCoversIsNotDrawn) {
    auto renders = numbersFromChild(display_.display(), []() -> std::optional<Numbers> {
        registerGameTypes();  // the layout among them
        WindowedEngine w;
        if (!w.engine) return std::nullopt;
        eng::Node* below = w.engine->createNode("Below");
        below->addComponent<eng::Canvas>();
        w.engine->createNode("Label", below)->addComponent<eng::Text>()->text = "hidden words";
        eng::Node* above = w.engine->createNode("Above");
        above->addComponent<eng::Canvas>()->sortOrder = 1;
        eng::Node* cover = w.engine->createNode("Cover", above);
        cover->rect.anchorMin = {0, 0};
        cover->rect.anchorMax = {1, 1};
        cover->rect.sizeDelta = {0, 0};
        auto* fill = cover->addComponent<eng::Image>();
        Numbers counts;
        for (float alpha : {1.0f, 0.5f}) {
            fill->color.a = alpha;
            const auto before = w.backend->texts().renders();
            w.engine->frame(1.0 / 60);
            counts.push_back(static_cast<std::int64_t>(w.backend->texts().renders() - before));
        }
        return counts;
    });
    ASSERT_TRUE(renders && renders->size() == 2) << "the engine did not run in the window";
    EXPECT_EQ((*renders)[0], 0) << "a text under an opaque cover was set";
    EXPECT_GT((*renders)[1], 0) << "a text under a see-through cover was not drawn";
}

// Within one canvas, an opaque plain fill hides what was drawn before it inside it (a popup's
// card over the screen beneath), and of two dimmers over the whole canvas only the upper one
// is drawn; nothing that would show is left out.
struct CoverCase {
    const char* name;
    bool text;       // the item beneath is a text, else a picture-less fill
    eng::Vec2 size;  // of the item beneath, centred on the card plus `offset`
    eng::Vec2 offset;
    float cardAlpha;  // a card of 600 x 600 units, radius 40, drawn after the item
    float cardRotation;
    bool cardBeneath;            // the card drawn first instead
    int dimmers;                 // full-canvas see-through fills after everything
    std::int64_t hidden;         // items left out
    float cardBottomAlpha = -1;  // the card shades down to this opacity; < 0: plain
};

TEST_F(SdlWindow, WhatAnOpaqueFillCoversAndStackedDimmersAreNotDrawn) {
    const std::vector<CoverCase> cases{
        {"PictureUnderTheCard", false, {100, 100}, {0, 0}, 1, 0, false, 0, 1},
        {"TextUnderTheCard", true, {400, 80}, {0, 100}, 1, 0, false, 0, 1},
        {"PictureReachingPastTheCard", false, {100, 100}, {280, 0}, 1, 0, false, 0, 0},
        {"PictureInTheCardsRoundedCorner", false, {40, 40}, {-275, -275}, 1, 0, false, 0, 0},
        {"SeeThroughCard", false, {100, 100}, {0, 0}, 0.9f, 0, false, 0, 0},
        {"TurnedCard", false, {100, 100}, {0, 0}, 1, 10, false, 0, 0},
        {"CardBeneathThePicture", false, {100, 100}, {0, 0}, 1, 0, true, 0, 0},
        {"OneDimmer", false, {100, 100}, {400, 0}, 1, 0, false, 1, 0},
        {"TwoDimmers", false, {100, 100}, {400, 0}, 1, 0, false, 2, 1},
        {"ThreeDimmers", false, {100, 100}, {400, 0}, 1, 0, false, 3, 2},
        {"OpaqueGradientCard", false, {100, 100}, {0, 0}, 1, 0, false, 0, 1, 1},
        {"GradientCardFadingOut", false, {100, 100}, {0, 0}, 1, 0, false, 0, 0, 0.5f},
    };
    auto hidden = numbersFromChild(display_.display(), [&]() -> std::optional<Numbers> {
        registerGameTypes();
        WindowedEngine w;
        if (!w.engine) return std::nullopt;
        auto place = [](eng::Node* n, eng::Vec2 size, eng::Vec2 at) {
            n->rect.sizeDelta = size;
            n->rect.anchoredPosition = at;
        };
        Numbers counts;
        for (const CoverCase& c : cases) {
            eng::Node* root = w.engine->createNode(c.name);
            root->addComponent<eng::Canvas>();
            auto addCard = [&] {
                eng::Node* card = w.engine->createNode("Card", root);
                place(card, {600, 600}, {0, 0});
                card->rect.rotation = c.cardRotation;
                auto* fill = card->addComponent<eng::Image>();
                fill->color.a = c.cardAlpha;
                fill->cornerRadius = 40;
                if (c.cardBottomAlpha >= 0) {
                    fill->verticalGradient = true;
                    fill->bottomColor = {0.2f, 0.3f, 0.6f, c.cardBottomAlpha};
                }
            };
            if (c.cardBeneath) addCard();
            eng::Node* item = w.engine->createNode("Item", root);
            place(item, c.size, c.offset);
            if (c.text) {
                item->addComponent<eng::Text>()->text = "beneath";
            } else {
                item->addComponent<eng::Image>()->color = {1, 0, 0, 1};
            }
            if (!c.cardBeneath) addCard();
            for (int i = 0; i < c.dimmers; ++i) {
                eng::Node* dim = w.engine->createNode("Dimmer", root);
                dim->rect.anchorMin = {0, 0};
                dim->rect.anchorMax = {1, 1};
                dim->rect.sizeDelta = {0, 0};
                dim->addComponent<eng::Image>()->color = {0, 0, 0, 0.5f};
            }
            w.engine->frame(1.0 / 60);
            counts.push_back(static_cast<std::int64_t>(w.backend->itemsHidden()));
            root->setActive(false);
        }
        return counts;
    });
    ASSERT_TRUE(hidden && hidden->size() == cases.size()) << "the engine did not run in the window";
    for (std::size_t i = 0; i < cases.size(); ++i) {
        EXPECT_EQ((*hidden)[i], cases[i].hidden) << cases[i].name;
    }
}

// The first frame of the game is its loading screen, an opaque gradient over the menu: in a
// window of any shape it draws and sets only the loading screen's own texts, the menu and its
// background beneath it are left out, and every picture and text goes texel to pixel, so a
// driver that compiles a routine per drawing state compiles one.
TEST_F(SdlWindow, FirstFrameDrawsOnlyTheLoadingScreenUnfiltered) {
    const std::vector<std::pair<const char*, eng::Vec2>> windows{
        {"HalfTheCanvas", {540, 960}},
        {"NotAWholeFraction", {531, 944}},
        {"Small", {360, 640}},
        {"Wide", {900, 960}},
    };
    for (const auto& [name, size] : windows) {
        const eng::Vec2 window = size;
        // A process each: the loading screen shows once a process.
        auto c = numbersFromChild(display_.display(), [window]() -> std::optional<Numbers> {
            registerGameTypes();
            eng::SdlBackend::Options options;
            options.windowWidth = static_cast<int>(window.x);
            options.windowHeight = static_cast<int>(window.y);
            WindowedEngine w(options);
            if (!w.engine || !w.engine->loadSceneNow("Menu")) return std::nullopt;
            eng::Node* loading = w.engine->findPath("Canvas/PantallaCarga");
            if (!loading) return std::nullopt;
            std::vector<eng::Text*> own;
            loading->getComponentsInChildren(own);
            w.engine->frame(1.0 / 60);
            if (w.backend->framesDrawn() != 1) return std::nullopt;
            return Numbers{static_cast<std::int64_t>(w.backend->texts().renders()),
                           static_cast<std::int64_t>(own.size()),
                           static_cast<std::int64_t>(w.backend->itemsHidden()),
                           static_cast<std::int64_t>(w.backend->filteredCopies())};
        });
        ASSERT_TRUE(c && c->size() == 4) << name << ": the loading screen was not drawn";
        EXPECT_GT((*c)[1], 0) << name << ": the loading screen has no text";
        EXPECT_EQ((*c)[0], (*c)[1]) << name << ": texts set beside the loading screen's";
        EXPECT_GT((*c)[2], 0) << name << ": nothing beneath the loading screen left out";
        EXPECT_EQ((*c)[3], 0) << name << ": copies drawn filtered";
    }
}

// The sound device opens (and controllers are looked for) only once a second frame is asked
// for: never before the first frame is shown, and not at all in a run of one frame.
TEST_F(SdlWindow, SoundOpensAfterTheFirstFrame) {
    RunResult one = runProbeta(display_.display(), "--scene Gallery --frames 1", dir_);
    ASSERT_EQ(one.exitCode, 0) << one.output;
    EXPECT_NE(one.output.find("first frame shown"), std::string::npos) << one.output;
    EXPECT_EQ(one.output.find("sound: dummy"), std::string::npos) << one.output;

    RunResult many = runProbeta(display_.display(), "--scene Gallery --frames 30", dir_);
    ASSERT_EQ(many.exitCode, 0) << many.output;
    const std::size_t shown = many.output.find("first frame shown");
    const std::size_t sound = many.output.find("sound: dummy");
    ASSERT_NE(sound, std::string::npos) << many.output;
    EXPECT_LT(shown, sound) << many.output;
}

TEST(SdlWindowNoDisplay, AskingForAWindowWithoutADisplayFailsClearly) {
    TempDir dir;
    RunResult r = runProbeta("", "--scene Gallery --frames 5", dir);
    EXPECT_EQ(r.exitCode, 1) << r.output;
    EXPECT_NE(r.output.find("no window"), std::string::npos) << r.output;
}

// --- Input: SDL events to the engine's, through the letterbox -------------------------------

SDL_Event mouse(Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.which = which;
        e.motion.x = x;
        e.motion.y = y;
    } else {
        e.button.which = which;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
    }
    return e;
}

SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

SDL_Event key(SDL_Keycode sym, bool repeat = false) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = sym;
    e.key.repeat = repeat ? 1 : 0;
    return e;
}

SDL_Event shifted(SDL_Keycode sym) {
    SDL_Event e = key(sym);
    e.key.keysym.mod = KMOD_LSHIFT;
    return e;
}

SDL_Event pad(SDL_GameControllerButton button, Uint32 type = SDL_CONTROLLERBUTTONDOWN) {
    SDL_Event e{};
    e.type = type;
    e.cbutton.button = static_cast<Uint8>(button);
    return e;
}

SDL_Event stick(SDL_GameControllerAxis axis, Sint16 value) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.axis = static_cast<Uint8>(axis);
    e.caxis.value = value;
    return e;
}

SDL_Event plugged(Uint32 type, Sint32 which) {
    SDL_Event e{};
    e.type = type;
    e.cdevice.which = which;
    return e;
}

SDL_Event window(Uint8 event) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = event;
    return e;
}

SDL_Event plain(Uint32 type) {
    SDL_Event e{};
    e.type = type;
    return e;
}

using Kind = eng::InputEvent::Kind;
struct Expected {
    Kind kind;
    eng::Vec2 at{};  // checked for pointer events
    std::string key{};
    bool shift = false;
};

struct InputCase {
    const char* name;
    std::vector<SDL_Event> events;
    std::vector<Expected> expected;
};

void PrintTo(const InputCase& c, std::ostream* os) {
    *os << c.name;
}

// A 1600 x 900 window: the canvas is 506 pixels wide from x = 547, at 0.46875 pixel a unit.
constexpr float kScale = 900.0f / 1920.0f;
eng::Vec2 canvasAt(float px, float py) {
    return {(px - 547) / kScale, py / kScale};
}

class SdlInputTranslation : public ::testing::TestWithParam<InputCase> {};

TEST_P(SdlInputTranslation, BecomesTheEnginesEvents) {
    const InputCase& c = GetParam();
    eng::SdlInput input;
    eng::SdlInput::Geometry g;
    g.letterbox = eng::Letterbox::fit(eng::kReferenceResolution, {1600, 900});
    std::vector<eng::InputEvent> out;
    for (const SDL_Event& e : c.events) input.translate(e, g, out);
    ASSERT_EQ(out.size(), c.expected.size());
    for (std::size_t i = 0; i < out.size(); ++i) {
        SCOPED_TRACE("event " + std::to_string(i));
        EXPECT_EQ(out[i].kind, c.expected[i].kind);
        EXPECT_EQ(out[i].key, c.expected[i].key);
        EXPECT_EQ(out[i].shift, c.expected[i].shift);
        if (c.expected[i].kind <= Kind::PointerCancel) {
            EXPECT_NEAR(out[i].position.x, c.expected[i].at.x, 0.5f);
            EXPECT_NEAR(out[i].position.y, c.expected[i].at.y, 0.5f);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Events, SdlInputTranslation,
    ::testing::Values(
        InputCase{"MouseThroughTheLetterbox",
                  {mouse(SDL_MOUSEBUTTONDOWN, 800, 450), mouse(SDL_MOUSEMOTION, 900, 300),
                   mouse(SDL_MOUSEBUTTONUP, 900, 300)},
                  {{Kind::PointerDown, canvasAt(800, 450)},
                   {Kind::PointerMove, canvasAt(900, 300)},
                   {Kind::PointerUp, canvasAt(900, 300)}}},
        InputCase{"TouchWithoutItsMouseEcho",
                  {finger(SDL_FINGERDOWN, 7, 0.5f, 0.25f),
                   mouse(SDL_MOUSEBUTTONDOWN, 800, 225, SDL_TOUCH_MOUSEID),
                   finger(SDL_FINGERUP, 7, 0.5f, 0.25f),
                   mouse(SDL_MOUSEBUTTONUP, 800, 225, SDL_TOUCH_MOUSEID)},
                  {{Kind::PointerDown, canvasAt(800, 225)}, {Kind::PointerUp, canvasAt(800, 225)}}},
        InputCase{"OneFingerDrivesThePointer",
                  {finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f), finger(SDL_FINGERDOWN, 2, 0.6f, 0.5f),
                   finger(SDL_FINGERMOTION, 2, 0.7f, 0.5f), finger(SDL_FINGERUP, 2, 0.7f, 0.5f),
                   finger(SDL_FINGERUP, 1, 0.5f, 0.5f)},
                  {{Kind::PointerDown, canvasAt(800, 450)}, {Kind::PointerUp, canvasAt(800, 450)}}},
        InputCase{"EscapeAndThePhonesBackKeyAreBack",
                  {key(SDLK_ESCAPE), key(SDLK_ESCAPE, true), key(SDLK_AC_BACK)},
                  {{Kind::Back}, {Kind::Back}}},
        InputCase{"OtherKeysByName",
                  {key(SDLK_a), key(SDLK_SPACE), key(SDLK_F1), key(SDLK_F1, true)},
                  {{Kind::Key, {}, "A"}, {Kind::Key, {}, "Space"}, {Kind::Key, {}, "F1"}}},
        InputCase{"ShiftTabAndTheKeypadByName",
                  {shifted(SDLK_TAB), key(SDLK_TAB), key(SDLK_KP_3), key(SDLK_KP_ENTER)},
                  {{Kind::Key, {}, "Tab", true},
                   {Kind::Key, {}, "Tab"},
                   {Kind::Key, {}, "Keypad 3"},
                   {Kind::Key, {}, "Keypad Enter"}}},
        // A controller sends the keys a keyboard player uses: the D-pad is the arrows, A is
        // Return, B is Back; releases and other buttons send nothing.
        InputCase{
            "ControllerButtonsAreArrowsReturnAndBack",
            {pad(SDL_CONTROLLER_BUTTON_DPAD_UP), pad(SDL_CONTROLLER_BUTTON_DPAD_DOWN),
             pad(SDL_CONTROLLER_BUTTON_DPAD_LEFT), pad(SDL_CONTROLLER_BUTTON_DPAD_RIGHT),
             pad(SDL_CONTROLLER_BUTTON_A), pad(SDL_CONTROLLER_BUTTON_A, SDL_CONTROLLERBUTTONUP),
             pad(SDL_CONTROLLER_BUTTON_B), pad(SDL_CONTROLLER_BUTTON_X)},
            {{Kind::Key, {}, "Up"},
             {Kind::Key, {}, "Down"},
             {Kind::Key, {}, "Left"},
             {Kind::Key, {}, "Right"},
             {Kind::Key, {}, "Return"},
             {Kind::Back}}},
        // One move per push: the stick must come back to the middle before it moves again.
        InputCase{
            "LeftStickPushesAreArrows",
            {stick(SDL_CONTROLLER_AXIS_LEFTX, 30000), stick(SDL_CONTROLLER_AXIS_LEFTX, 32000),
             stick(SDL_CONTROLLER_AXIS_LEFTX, 12000), stick(SDL_CONTROLLER_AXIS_LEFTX, 20000),
             stick(SDL_CONTROLLER_AXIS_LEFTX, 2000), stick(SDL_CONTROLLER_AXIS_LEFTX, 20000),
             stick(SDL_CONTROLLER_AXIS_LEFTY, -20000), stick(SDL_CONTROLLER_AXIS_LEFTX, -32768),
             stick(SDL_CONTROLLER_AXIS_RIGHTX, 32000)},
            {{Kind::Key, {}, "Right"},
             {Kind::Key, {}, "Right"},
             {Kind::Key, {}, "Up"},
             {Kind::Key, {}, "Left"}}},
        // A device that cannot be opened, or one never seen, is logged and skipped.
        InputCase{
            "ControllerPlugsAreNoInput",
            {plugged(SDL_CONTROLLERDEVICEADDED, 99), plugged(SDL_CONTROLLERDEVICEREMOVED, 99)},
            {}},
        InputCase{"MinimisingIsTheBackground",
                  {window(SDL_WINDOWEVENT_MINIMIZED), window(SDL_WINDOWEVENT_MINIMIZED),
                   window(SDL_WINDOWEVENT_RESTORED), window(SDL_WINDOWEVENT_RESTORED),
                   plain(SDL_APP_WILLENTERBACKGROUND), plain(SDL_APP_DIDENTERFOREGROUND)},
                  {{Kind::Background}, {Kind::Foreground}, {Kind::Background}, {Kind::Foreground}}},
        InputCase{"LosingTheFocusCancelsAPress",
                  {mouse(SDL_MOUSEBUTTONDOWN, 800, 450), window(SDL_WINDOWEVENT_FOCUS_LOST),
                   mouse(SDL_MOUSEBUTTONUP, 800, 450), window(SDL_WINDOWEVENT_FOCUS_GAINED)},
                  {{Kind::PointerDown, canvasAt(800, 450)},
                   {Kind::PointerCancel, canvasAt(800, 450)},
                   {Kind::FocusLost},
                   {Kind::FocusGained}}},
        InputCase{"ClosingTheWindowQuits", {plain(SDL_QUIT)}, {{Kind::Quit}}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

#endif  // PROBETA_SDL
