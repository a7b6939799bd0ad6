// Start-up in a real window against the bare SDL window program, run alternately under the
// display in $DISPLAY (Xvfb): time to the first presented frame, whole process, and peak
// memory (min / median / max over the runs), with the game's ratios to the floor; then the
// process CPU an idle main menu costs per frame.
//
// Both programs get their own user folders (XDG_*). Warm: one set kept across the runs, after
// a run of each to fill the caches. Cold (--cold): a new, empty set for every run, as a new
// player has: no sprite cache, no driver shader cache, no profile.
//
//     DISPLAY=:1 ./bench_window_startup [--cold] [runs] [game binary, to compare another build]
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

struct Run {
    double firstFrameMs = -1;
    double totalMs = -1;
    double peakMb = -1;
    double cpuMs = -1;  // user + system time of the process
};

// Points the child's user folders into `home` and keeps the driver's cache there too.
void useFolders(const fs::path& home) {
    std::error_code ignored;
    for (const char* folder : {"cache", "config", "data"})
        fs::create_directories(home / folder, ignored);
    setenv("XDG_CACHE_HOME", (home / "cache").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (home / "config").c_str(), 1);
    setenv("XDG_DATA_HOME", (home / "data").c_str(), 1);
    unsetenv("MESA_SHADER_CACHE_DIR");
    unsetenv("MESA_GLSL_CACHE_DIR");
    unsetenv("MESA_SHADER_CACHE_DISABLE");
}

// Runs `args` with its user folders in `home`, timing the line "first frame shown" on its
// output and its exit.
Run runOnce(const std::vector<std::string>& args, const fs::path& home) {
    int fds[2];
    if (pipe(fds) != 0) return {};
    auto start = Clock::now();
    pid_t pid = fork();
    if (pid == 0) {
        dup2(fds[1], STDOUT_FILENO);
        dup2(fds[1], STDERR_FILENO);
        close(fds[0]);
        useFolders(home);
        std::vector<char*> argv;
        for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    close(fds[1]);
    Run run;
    std::string seen;
    char buf[4096];
    ssize_t n;
    while ((n = read(fds[0], buf, sizeof buf)) > 0) {
        seen.append(buf, static_cast<std::size_t>(n));
        if (run.firstFrameMs < 0 && seen.find("first frame shown") != std::string::npos) {
            run.firstFrameMs =
                std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        }
    }
    close(fds[0]);
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    run.totalMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    run.peakMb = static_cast<double>(usage.ru_maxrss) / 1024.0;
    auto ms = [](const timeval& t) { return t.tv_sec * 1000.0 + t.tv_usec / 1000.0; };
    run.cpuMs = ms(usage.ru_utime) + ms(usage.ru_stime);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "%s failed:\n%s\n", args[0].c_str(), seen.c_str());
        return {};
    }
    return run;
}

struct Spread {
    double min = -1, median = -1, max = -1;
};

Spread spread(std::vector<double> v) {
    if (v.empty()) return {};
    std::sort(v.begin(), v.end());
    return {v.front(), v[v.size() / 2], v.back()};
}

void printRow(const char* name, const std::vector<double>& values, const char* unit) {
    Spread s = spread(values);
    std::printf("  %-22s %8.2f %8.2f %8.2f %s\n", name, s.min, s.median, s.max, unit);
}

}  // namespace

int main(int argc, char** argv) {
    if (!std::getenv("DISPLAY")) {
        std::printf("no DISPLAY: start Xvfb and set DISPLAY to run this benchmark\n");
        return 0;
    }
    int arg = 1;
    const bool cold = argc > arg && std::strcmp(argv[arg], "--cold") == 0;
    if (cold) ++arg;
    const int runs = argc > arg ? std::max(1, std::atoi(argv[arg])) : 20;
    const std::string binary = argc > arg + 1 ? argv[arg + 1] : PROBETA_BINARY_PATH;
    const fs::path root =
        fs::temp_directory_path() / ("probeta-wbench-" + std::to_string(getpid()));
    const fs::path kept = root / "kept";
    // A cold run's folders are made new for it; a warm run's are the kept ones.
    auto homeFor = [&](int run, const char* who) {
        if (!cold) return kept;
        fs::path home = root / (std::string(who) + std::to_string(run));
        fs::remove_all(home);
        return home;
    };
    auto game = [&](const fs::path& home, const char* frames) {
        return std::vector<std::string>{binary, "--frames", frames, "--profile-dir",
                                        (home / "profile").string()};
    };
    const std::vector<std::string> bare{BARE_WINDOW_PATH};
    if (!cold && (runOnce(bare, kept).totalMs < 0 || runOnce(game(kept, "1"), kept).totalMs < 0))
        return 1;
    std::vector<double> gameFirst, gameTotal, gamePeak, bareFirst, bareTotal, barePeak;
    std::vector<double> firstRatio, totalRatio;
    for (int i = 0; i < runs; ++i) {
        const fs::path bareHome = homeFor(i, "bare"), gameHome = homeFor(i, "game");
        Run b = runOnce(bare, bareHome);
        Run g = runOnce(game(gameHome, "1"), gameHome);
        if (cold) {
            fs::remove_all(bareHome);
            fs::remove_all(gameHome);
        }
        if (b.totalMs < 0 || g.totalMs < 0) return 1;
        bareFirst.push_back(b.firstFrameMs);
        bareTotal.push_back(b.totalMs);
        barePeak.push_back(b.peakMb);
        gameFirst.push_back(g.firstFrameMs);
        gameTotal.push_back(g.totalMs);
        gamePeak.push_back(g.peakMb);
        // A build that does not say when its first frame is shown reports the whole process only.
        if (g.firstFrameMs > 0) firstRatio.push_back(g.firstFrameMs / b.firstFrameMs);
        totalRatio.push_back(g.totalMs / b.totalMs);
    }
    std::printf("%d alternating %s runs        min   median      max\n", runs,
                cold ? "cold" : "warm");
    printRow("bare first frame", bareFirst, "ms");
    printRow("bare whole process", bareTotal, "ms");
    printRow("bare peak memory", barePeak, "MB");
    printRow("game first frame", gameFirst, "ms");
    printRow("game whole process", gameTotal, "ms");
    printRow("game peak memory", gamePeak, "MB");
    printRow("ratio first frame", firstRatio, "x");
    printRow("ratio whole process", totalRatio, "x");
    if (!cold) {
        // The idle main menu: the CPU of 600 more frames than a one-frame run, per frame.
        std::vector<double> idle;
        for (int i = 0; i < std::max(3, runs / 4); ++i) {
            Run one = runOnce(game(kept, "1"), kept);
            Run many = runOnce(game(kept, "601"), kept);
            if (one.cpuMs < 0 || many.cpuMs < 0) return 1;
            idle.push_back((many.cpuMs - one.cpuMs) / 600.0);
        }
        printRow("idle main menu CPU", idle, "ms a frame");
    }
    fs::remove_all(root);
    return 0;
}
