#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

// A small map that keeps its keys in first-insertion order, so lists built from gateway rows
// show in the order the gateway sent them. Setting an existing key replaces its value in place.
template <class V>
class OrderedMap {
public:
    using Entry = std::pair<std::string, V>;

    void set(const std::string& key, V value) {
        for (auto& entry : entries_) {
            if (entry.first == key) {
                entry.second = std::move(value);
                return;
            }
        }
        entries_.emplace_back(key, std::move(value));
    }
    const V* find(const std::string& key) const {
        for (const auto& entry : entries_) {
            if (entry.first == key) return &entry.second;
        }
        return nullptr;
    }
    std::optional<V> get(const std::string& key) const {
        const V* value = find(key);
        return value ? std::optional<V>(*value) : std::nullopt;
    }
    bool contains(const std::string& key) const { return find(key) != nullptr; }
    std::vector<std::string> keys() const {
        std::vector<std::string> result;
        for (const auto& entry : entries_) result.push_back(entry.first);
        return result;
    }
    size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }

private:
    std::vector<Entry> entries_;
};
