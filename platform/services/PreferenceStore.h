#pragma once

#include <string>

namespace eng {

// String key to string value store for the saved profile. Implementations never make the
// caller wait for the disk.
class PreferenceStore {
  public:
    virtual ~PreferenceStore() = default;

    virtual bool has(const std::string& key) const = 0;
    // The stored value, or the fallback when the key is absent.
    virtual std::string get(const std::string& key, const std::string& fallback = {}) const = 0;
    virtual void set(const std::string& key, const std::string& value) = 0;
    // As set, and may hand back in `value` the storage of the value it replaced (its text
    // unspecified): a caller that stores a large text after every answer reuses two buffers
    // instead of copying the text in.
    virtual void replace(const std::string& key, std::string& value) { set(key, value); }
    virtual void remove(const std::string& key) = 0;
    virtual void removeAll() = 0;
    // Blocks until everything set so far has been written (quit and tests only). False when
    // the last write failed, so what is stored is behind what was set.
    virtual bool flush() = 0;
    // Keeps a copy of a text the game cannot use (an unreadable saved profile) beside the
    // store, named after `label` and the time, so that nothing a player had is thrown away.
    // Returns where it went, or an empty string when it could not be kept.
    virtual std::string keepAside(const std::string& label, const std::string& content) = 0;
};

}  // namespace eng
