#pragma once

#include <cstddef>
#include <list>
#include <string>
#include <unordered_map>
#include <utility>

#include "ui/Image.h"

namespace web {

// Decoded pictures by address, within a limit of bytes of pixels; the picture used longest ago
// goes first. Main thread only.
class ImageMemoryCache {
public:
    explicit ImageMemoryCache(size_t limitBytes) : limit_(limitBytes) {}

    // Marks the picture as just used.
    ui::ImagePtr find(const std::string& url);
    void insert(const std::string& url, ui::ImagePtr image);
    void clear();

    size_t count() const { return entries_.size(); }
    size_t cost() const { return cost_; }
    static size_t costOf(const ui::Image& image);

private:
    using Entry = std::pair<std::string, ui::ImagePtr>;
    void evict();

    size_t limit_;
    size_t cost_ = 0;
    std::list<Entry> order_;  // most recently used first
    std::unordered_map<std::string, std::list<Entry>::iterator> entries_;
};

}  // namespace web
