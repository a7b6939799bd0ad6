// prefs_writer <path>: rewrites a preference file until it is killed. Every burst is one
// state in which all keys encode the same number; the crash test kills this process at
// random moments and checks the file always holds exactly one whole state.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <thread>

#include "platform/services/FilePreferenceStore.h"

namespace {

// Must match the decoder in PreferenceStoreTest.cpp.
std::string payloadFor(long long i) {
    const std::string unit = std::to_string(i) + ";";
    std::string payload;
    for (int k = 0; k < 500; ++k) payload += unit;
    return payload;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: prefs_writer <path>\n");
        return 2;
    }
    eng::FilePreferenceStore store(argv[1]);

    // Carry on from the last state so the number never goes backwards across runs.
    const std::string stored = store.get("counter", "0");
    char* end = nullptr;
    long long i = std::strtoll(stored.c_str(), &end, 10);
    if (stored.empty() || *end != '\0' || i < 0) {
        std::fprintf(stderr, "prefs_writer: bad stored counter '%s'\n", stored.c_str());
        return 3;
    }

    // Lets the test time its kill from here rather than from a slow process start.
    std::fputs("ready\n", stdout);
    std::fflush(stdout);

    std::mt19937 random(std::random_device{}());
    std::uniform_int_distribution<int> pauseMicros(0, 2000);
    std::uniform_int_distribution<int> oneIn(0, 7);
    for (;;) {
        ++i;
        const std::string number = std::to_string(i);
        store.setMany({{"counter", number}, {"payload", payloadFor(i)}, {"check", number}});
        if (oneIn(random) == 0) store.flush();
        std::this_thread::sleep_for(std::chrono::microseconds(pauseMicros(random)));
    }
}
