#pragma once

#include <iterator>
#include <list>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace eng {

// A map that enumerates in insertion order and keeps that order when a key is removed.
// Values keep their address for as long as they are in the map.
//
// Values are read through const access only and changed through update/updateEach, which
// mark what they touch: whoever keeps a copy of the map's contents (the save) redoes only
// the marked entries, and nothing can change a value without marking it.
template <class V>
class OrderedMap {
  public:
    using Entry = std::pair<const std::string, V>;
    using const_iterator = typename std::list<Entry>::const_iterator;

    OrderedMap() = default;
    OrderedMap(const OrderedMap& other) { *this = other; }
    OrderedMap& operator=(const OrderedMap& other) {
        if (this == &other) return *this;
        clear();
        for (const auto& [k, v] : other) insert(k, v);
        return *this;
    }

    bool contains(const std::string& key) const { return index_.count(key) != 0; }
    const V* find(const std::string& key) const {
        auto it = index_.find(key);
        return it == index_.end() ? nullptr : &it->second->second;
    }
    // Appends when the key is new; an existing key keeps its place and its value.
    const V& insert(const std::string& key, V value) {
        if (const V* existing = find(key)) return *existing;
        entries_.emplace_back(key, std::move(value));
        auto last = std::prev(entries_.end());
        index_.emplace(key, last);
        markAll();
        return last->second;
    }
    bool erase(const std::string& key) {
        auto it = index_.find(key);
        if (it == index_.end()) return false;
        entries_.erase(it->second);
        index_.erase(it);
        markAll();
        return true;
    }
    void clear() {
        entries_.clear();
        index_.clear();
        markAll();
    }

    // Calls change(value) on the value under `key` and marks it; false when the key is absent.
    template <class Change>
    bool update(const std::string& key, Change&& change) {
        auto it = index_.find(key);
        if (it == index_.end()) return false;
        Entry& entry = *it->second;
        mark(entry);
        change(entry.second);
        return true;
    }
    // Calls change(key, value) on every value in order, marking them all.
    template <class Change>
    void updateEach(Change&& change) {
        markAll();
        for (auto& [key, value] : entries_) change(key, value);
    }

    // What changed since the last forgetChanges: everything (a new or copied map, a key
    // added or removed, updateEach), or else the entries listed by changed(), some perhaps
    // more than once.
    bool allChanged() const { return allChanged_; }
    const std::vector<const Entry*>& changed() const { return changed_; }
    void forgetChanges() {
        allChanged_ = false;
        changed_.clear();
    }

    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }

    const_iterator begin() const { return entries_.begin(); }
    const_iterator end() const { return entries_.end(); }

  private:
    void mark(const Entry& entry) {
        if (allChanged_ || (!changed_.empty() && changed_.back() == &entry)) return;
        // Past one mark per entry a list is no cheaper than looking at them all.
        if (changed_.size() >= entries_.size()) return markAll();
        changed_.push_back(&entry);
    }
    void markAll() {
        allChanged_ = true;
        changed_.clear();
    }

    std::list<Entry> entries_;
    std::unordered_map<std::string, typename std::list<Entry>::iterator> index_;
    std::vector<const Entry*> changed_;
    bool allChanged_ = true;  // nobody has taken a copy yet
};

}  // namespace eng
