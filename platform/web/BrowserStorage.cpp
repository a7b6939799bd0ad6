#include "platform/web/BrowserStorage.h"

#include <emscripten.h>

namespace {

// One copy at a time: a save asked for during a copy runs once it ends.
EM_JS(void, probetaSaveProfile, (), {
    var state = Module.profileSave || (Module.profileSave = {busy : false, again : false});
    if (state.busy) {
        state.again = true;
        return;
    }
    state.busy = true;
    FS.syncfs(
        false, function(err) {
            if (err) console.error("probeta: the profile could not be copied to IndexedDB: " + err);
            state.busy = false;
            if (state.again) {
                state.again = false;
                _probetaSaveAgain();
            }
        });
});

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void probetaSaveAgain() {
    probetaSaveProfile();
}

namespace eng {

void BrowserStorage::save() {
    probetaSaveProfile();
}

}  // namespace eng
