#pragma once

namespace eng {

// Whether the saved profile is safe from the platform itself. A desktop profile is the
// player's own file; a browser may clear a site's storage when it runs short of space,
// unless it has granted the site persistent storage.
class StoragePersistence {
  public:
    enum class State {
        Local,       // a file of the player's: nothing to say
        NotGranted,  // a browser that has not granted it (yet)
        Granted,
    };

    static State state();
    static void set(State state);
};

}  // namespace eng
