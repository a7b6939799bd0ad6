#pragma once

#include <map>
#include <mutex>
#include <string>

#include "platform/PreferenceStore.h"

namespace eng {

// Keeps everything in memory; what the headless harness and tests use.
class MemoryPreferenceStore : public PreferenceStore {
  public:
    bool has(const std::string& key) const override;
    std::string get(const std::string& key, const std::string& fallback = {}) const override;
    void set(const std::string& key, const std::string& value) override;
    void remove(const std::string& key) override;
    void removeAll() override;
    void flush() override {}

  private:
    mutable std::mutex mutex_;
    std::map<std::string, std::string> values_;
};

}  // namespace eng
