#include "app/FatalErrorGuard.h"

#include <exception>
#include <string>

#include "platform/services/Log.h"
#include "platform/services/PreferenceStore.h"

int FatalErrorGuard::run(eng::PreferenceStore& prefs, const std::function<int()>& body) {
    std::string what;
    try {
        return body();
    } catch (const std::exception& e) {
        what = e.what();
    } catch (...) {
        what = "an exception of unknown type";
    }
    eng::Log::error("stopping after an unexpected error: " + what);
    prefs.flush();
    return kExitCode;
}
