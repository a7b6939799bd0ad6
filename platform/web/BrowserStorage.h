#pragma once

namespace eng {

// The profile folder lives in the browser's IndexedDB (an IDBFS mount the page loads before
// the game starts). Files are written to memory; save() copies the folder to the database
// in one transaction, so a closed tab keeps the last whole copy.
class BrowserStorage {
  public:
    // Starts a copy now, or right after the one under way (never two at once).
    static void save();
    // Notes whether the browser keeps the site's storage for good (StoragePersistence),
    // now and once a copy after the player's first gesture has asked it to.
    static void watchPersistence();
};

}  // namespace eng
