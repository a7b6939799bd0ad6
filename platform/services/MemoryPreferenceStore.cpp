#include "platform/services/MemoryPreferenceStore.h"

namespace eng {

bool MemoryPreferenceStore::has(const std::string& key) const {
    std::lock_guard lock(mutex_);
    return values_.count(key) > 0;
}

std::string MemoryPreferenceStore::get(const std::string& key, const std::string& fallback) const {
    std::lock_guard lock(mutex_);
    auto it = values_.find(key);
    return it == values_.end() ? fallback : it->second;
}

void MemoryPreferenceStore::set(const std::string& key, const std::string& value) {
    std::lock_guard lock(mutex_);
    values_[key] = value;
}

void MemoryPreferenceStore::replace(const std::string& key, std::string& value) {
    std::lock_guard lock(mutex_);
    values_[key].swap(value);
}

void MemoryPreferenceStore::remove(const std::string& key) {
    std::lock_guard lock(mutex_);
    values_.erase(key);
}

void MemoryPreferenceStore::removeAll() {
    std::lock_guard lock(mutex_);
    values_.clear();
}

std::string MemoryPreferenceStore::keepAside(const std::string& label, const std::string& content) {
    std::lock_guard lock(mutex_);
    asides_.emplace_back(label, content);
    return "memory:" + label;
}

std::vector<std::pair<std::string, std::string>> MemoryPreferenceStore::keptAside() const {
    std::lock_guard lock(mutex_);
    return asides_;
}

}  // namespace eng
