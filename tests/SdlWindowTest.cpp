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

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "EngineHarness.h"

namespace {

std::optional<std::string> findProgram(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "/usr/bin:/bin";
    std::size_t start = 0;
    while (start <= dirs.size()) {
        std::size_t end = dirs.find(':', start);
        if (end == std::string::npos) end = dirs.size();
        std::filesystem::path candidate = std::filesystem::path(dirs.substr(start, end - start)) / name;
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
    std::string cmd = "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy ";
    if (!display.empty()) cmd += "DISPLAY=" + display + " ";
    cmd += std::string("timeout 120 '") + PROBETA_BINARY_PATH + "' --data-dir '" + PROBETA_DATA_DIR +
           "' --profile-dir '" + (dir.path() / "profile").string() + "' " + args + " 2>&1";
    RunResult r;
    std::FILE* p = ::popen(cmd.c_str(), "r");
    if (!p) return r;
    char buf[4096];
    while (std::size_t n = std::fread(buf, 1, sizeof buf, p)) r.output.append(buf, n);
    int status = ::pclose(p);
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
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
            auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const Uint8*>(s->pixels) +
                                                               y * s->pitch);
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

constexpr std::uint32_t kBars = 0x0B1326;

bool isBar(std::uint32_t c) {
    auto near = [](std::uint32_t a, std::uint32_t b) { return (a > b ? a - b : b - a) <= 2; };
    return near(c >> 16, kBars >> 16) && near((c >> 8) & 0xFF, (kBars >> 8) & 0xFF) &&
           near(c & 0xFF, kBars & 0xFF);
}

// The part of the picture that is not letterbox bars, found along the middle row and column.
struct Area {
    int x0, y0, x1, y1;  // inclusive
    int width() const { return x1 - x0 + 1; }
    int height() const { return y1 - y0 + 1; }
};

Area canvasArea(const Picture& p) {
    Area a{p.width, p.height, -1, -1};
    for (int x = 0; x < p.width; ++x) {
        if (isBar(p.at(x, p.height / 2))) continue;
        a.x0 = std::min(a.x0, x);
        a.x1 = std::max(a.x1, x);
    }
    for (int y = 0; y < p.height; ++y) {
        if (isBar(p.at(p.width / 2, y))) continue;
        a.y0 = std::min(a.y0, y);
        a.y1 = std::max(a.y1, y);
    }
    return a;
}

class SdlWindow : public ::testing::Test {
protected:
    void SetUp() override {
        auto xvfb = findProgram("Xvfb");
        if (!xvfb) GTEST_SKIP() << "Xvfb is not installed (apt-get install xvfb): no window to test";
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

void PrintTo(const WindowCase& c, std::ostream* os) { *os << c.name; }

class SdlWindowSizes : public SdlWindow, public ::testing::WithParamInterface<WindowCase> {};

TEST_P(SdlWindowSizes, GalleryScreenshotShowsTheCanvasLetterboxedAndDrawn) {
    const WindowCase& c = GetParam();
    auto shot = dir_.path() / "gallery.png";
    RunResult r = runProbeta(display_.display(),
                             "--scene Gallery --frames 30 --screenshot '" + shot.string() + "' " + c.flags,
                             dir_);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    auto pic = Picture::load(shot);
    ASSERT_TRUE(pic) << "cannot read " << shot << ": " << IMG_GetError();
    EXPECT_EQ(pic->width, c.width);
    EXPECT_EQ(pic->height, c.height);

    Area a = canvasArea(*pic);
    ASSERT_GT(a.width(), 0) << "the whole picture is letterbox bars";
    // 9:16 to within a pixel, centred, with bars only where the window is wider.
    EXPECT_NEAR(a.width() * 16.0 / 9.0, a.height(), 16.0 / 9.0 + 1) << a.width() << "x" << a.height();
    EXPECT_NEAR(a.x0, pic->width - 1 - a.x1, 1);
    EXPECT_EQ(a.height(), pic->height);
    if (a.width() < pic->width) {
        EXPECT_TRUE(isBar(pic->at(0, 0)));
        EXPECT_TRUE(isBar(pic->at(pic->width - 1, pic->height - 1)));
    }

    // Drawn, not blank: texts, sprites and panels give many colours.
    std::unordered_set<std::uint32_t> colours;
    for (int y = a.y0; y <= a.y1; ++y) {
        for (int x = a.x0; x <= a.x1; ++x) colours.insert(pic->at(x, y));
    }
    EXPECT_GT(colours.size(), 50u);
}

INSTANTIATE_TEST_SUITE_P(Windows, SdlWindowSizes,
                         ::testing::Values(WindowCase{"DefaultPortrait", "", 540, 960},
                                           WindowCase{"WideLetterboxed", "--window 1600x900", 1600,
                                                      900}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SdlWindowNoDisplay, AskingForAWindowWithoutADisplayFailsClearly) {
    TempDir dir;
    RunResult r = runProbeta("", "--scene Gallery --frames 5", dir);
    EXPECT_EQ(r.exitCode, 1) << r.output;
    EXPECT_NE(r.output.find("no window"), std::string::npos) << r.output;
}

}  // namespace

#endif  // PROBETA_SDL
