// Start-up in a real window against the bare SDL window program, run alternately under the
// display in $DISPLAY (Xvfb): time to the first presented frame, whole process, and peak
// memory, as medians over the runs, with the game's ratios to the floor; then the process CPU
// an idle main menu costs per frame.
//
//     DISPLAY=:1 ./bench_window_startup [runs] [game binary, to compare another build]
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

struct Run {
    double firstFrameMs = -1;
    double totalMs = -1;
    double peakMb = -1;
    double cpuMs = -1;  // user + system time of the process
};

// Runs `argv`, timing the line "first frame shown" on its output and its exit.
Run runOnce(const std::vector<std::string>& args) {
    int fds[2];
    if (pipe(fds) != 0) return {};
    auto start = Clock::now();
    pid_t pid = fork();
    if (pid == 0) {
        dup2(fds[1], STDOUT_FILENO);
        dup2(fds[1], STDERR_FILENO);
        close(fds[0]);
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

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? -1 : v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    if (!std::getenv("DISPLAY")) {
        std::printf("no DISPLAY: start Xvfb and set DISPLAY to run this benchmark\n");
        return 0;
    }
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20;
    auto profile =
        std::filesystem::temp_directory_path() / ("probeta-wbench-" + std::to_string(getpid()));
    const std::string binary = argc > 2 ? argv[2] : PROBETA_BINARY_PATH;
    const std::vector<std::string> game{binary, "--frames", "1", "--profile-dir", profile.string()};
    const std::vector<std::string> bare{BARE_WINDOW_PATH};
    std::vector<double> gameFirst, gameTotal, gamePeak, bareFirst, bareTotal, barePeak;
    std::vector<double> firstRatio, totalRatio;
    for (int i = 0; i < runs; ++i) {
        Run b = runOnce(bare);
        Run g = runOnce(game);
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
    // The idle main menu: the CPU of 600 more frames than a one-frame run, per frame.
    std::vector<double> idle;
    for (int i = 0; i < std::max(3, runs / 4); ++i) {
        auto longer = game;
        longer[2] = "601";
        Run one = runOnce(game);
        Run many = runOnce(longer);
        if (one.cpuMs < 0 || many.cpuMs < 0) return 1;
        idle.push_back((many.cpuMs - one.cpuMs) / 600.0);
    }
    std::filesystem::remove_all(profile);
    std::printf("%d alternating runs (medians)\n", runs);
    std::printf("                 first frame   whole process   peak memory\n");
    std::printf("bare window      %8.1f ms     %8.1f ms     %6.1f MB\n", median(bareFirst),
                median(bareTotal), median(barePeak));
    std::printf("game             %8.1f ms     %8.1f ms     %6.1f MB\n", median(gameFirst),
                median(gameTotal), median(gamePeak));
    std::printf("ratio            %8.2f        %8.2f        %+6.1f MB\n", median(firstRatio),
                median(totalRatio), median(gamePeak) - median(barePeak));
    std::printf("idle main menu: %.2f ms of process CPU per frame\n", median(idle));
    return 0;
}
