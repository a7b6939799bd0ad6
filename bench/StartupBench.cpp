// Process start to the first frame of the first scene, headless: runs the real binary with
// --frames 1 again and again and reports the median wall time.
#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

void BM_StartToFirstFrame(benchmark::State& state) {
    auto profile =
        std::filesystem::temp_directory_path() / ("probeta-bench-" + std::to_string(getpid()));
    std::string cmd = std::string("'") + PROBETA_BINARY_PATH +
                      "' --headless --frames 1 --profile-dir '" + profile.string() +
                      "' > /dev/null 2>&1";
    for (auto _ : state) {
        int status = std::system(cmd.c_str());
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("probeta failed to start");
            break;
        }
    }
    std::filesystem::remove_all(profile);
}
BENCHMARK(BM_StartToFirstFrame)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
