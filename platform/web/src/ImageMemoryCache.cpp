/*
 * Keeps decoded pictures by address, least recently used first out, within a cost limit. order_
 * runs from newest at the front to oldest at the back, and entries_ maps each address to its place
 * in that list, so find and insert move an entry to the front without a search.
 */
#include "web/ImageMemoryCache.h"

namespace web {

size_t ImageMemoryCache::costOf(const ui::Image& image) {
    // A bitmap costs pixels.size() times four, so 100 gives 400; otherwise the encoded size plus
    // one, so even empty data costs something.
    if (const auto& bitmap = image.bitmap()) return bitmap->pixels.size() * 4;
    return image.data().size() + 1;
}

ui::ImagePtr ImageMemoryCache::find(const std::string& url) {
    auto it = entries_.find(url);
    if (it == entries_.end()) return nullptr;
    // A hit moves the entry to the front, making it the last to be evicted.
    order_.splice(order_.begin(), order_, it->second);
    return it->second->second;
}

void ImageMemoryCache::insert(const std::string& url, ui::ImagePtr image) {
    if (!image) return;
    // An address already held is removed with its cost before the new picture goes in, so cost_
    // never counts one address twice.
    if (auto it = entries_.find(url); it != entries_.end()) {
        cost_ -= costOf(*it->second->second);
        order_.erase(it->second);
        entries_.erase(it);
    }
    cost_ += costOf(*image);
    order_.emplace_front(url, std::move(image));
    entries_[url] = order_.begin();
    evict();
}

void ImageMemoryCache::evict() {
    // The newest picture stays even alone over the limit: it is on screen.
    while (cost_ > limit_ && order_.size() > 1) {
        auto& last = order_.back();
        cost_ -= costOf(*last.second);
        entries_.erase(last.first);
        order_.pop_back();
    }
}

void ImageMemoryCache::clear() {
    order_.clear();
    entries_.clear();
    cost_ = 0;
}

}  // namespace web
