#pragma once

#include <functional>

namespace eng {
class PreferenceStore;
}

// The last resort around the main loop: an exception that nothing else caught is logged,
// what the player has is written out, and the process reports failure instead of aborting.
class FatalErrorGuard {
  public:
    static constexpr int kExitCode = 1;
    // Runs `body` and returns its exit code, or kExitCode after an escaped exception.
    static int run(eng::PreferenceStore& prefs, const std::function<int()>& body);
};
