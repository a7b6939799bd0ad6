#pragma once

#include <map>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "platform/services/PreferenceStore.h"

namespace eng {

// Keeps everything in memory; what the headless harness and tests use.
class MemoryPreferenceStore : public PreferenceStore {
  public:
    bool has(const std::string& key) const override;
    std::string get(const std::string& key, const std::string& fallback = {}) const override;
    void set(const std::string& key, const std::string& value) override;
    void replace(const std::string& key, std::string& value) override;
    void remove(const std::string& key) override;
    void removeAll() override;
    bool flush() override { return true; }
    std::string keepAside(const std::string& label, const std::string& content) override;
    // What keepAside was given, oldest first.
    std::vector<std::pair<std::string, std::string>> keptAside() const;

  private:
    mutable std::mutex mutex_;
    std::map<std::string, std::string> values_;
    std::vector<std::pair<std::string, std::string>> asides_;
};

}  // namespace eng
