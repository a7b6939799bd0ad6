#include "platform/web/BrowserStorage.h"

#include <emscripten.h>

#include "platform/services/Log.h"
#include "platform/services/StoragePersistence.h"

namespace {

// One copy at a time: a save asked for during a copy runs once it ends. The first copy after
// the player's first gesture (the profile then holds what the player did) asks the browser
// to keep the site's storage for good.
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
            var storage = navigator.storage;
            if (!err && Module.gestured && !state.askedToKeep && storage && storage.persist) {
                state.askedToKeep = true;
                storage.persist().then(
                    function(kept) { _probetaStorageKept(kept ? 1 : 0); }, function(){});
            }
        });
});

EM_JS(void, probetaAskWhetherKept, (), {
    var storage = navigator.storage;
    if (!storage || !storage.persisted) return;
    storage.persisted().then(
        function(kept) { _probetaStorageKept(kept ? 1 : 0); }, function(){});
});

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void probetaSaveAgain() {
    probetaSaveProfile();
}

// The browser's answer on keeping the site's storage.
extern "C" EMSCRIPTEN_KEEPALIVE void probetaStorageKept(int kept) {
    using State = eng::StoragePersistence::State;
    const bool was = eng::StoragePersistence::state() == State::Granted;
    eng::StoragePersistence::set(kept ? State::Granted : State::NotGranted);
    if (kept && !was) eng::Log::info("the browser keeps the profile for good");
}

namespace eng {

void BrowserStorage::watchPersistence() {
    StoragePersistence::set(StoragePersistence::State::NotGranted);
    probetaAskWhetherKept();
}

void BrowserStorage::save() {
    probetaSaveProfile();
}

}  // namespace eng
