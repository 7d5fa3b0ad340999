/*
 * Keeps the carousel's centre index and wraps it around the list, so steps and neighbours loop
 * from the last picture to the first.
 */
#include "community/events/EventsCarousel.h"

void EventsCarousel::setPictures(std::vector<std::string> pictures) {
    pictures_ = std::move(pictures);
    current_ = 0;
}

void EventsCarousel::settle(double offsetX, double pageWidth) {
    size_t n = pictures_.size();
    if (n == 0) return;
    if (offsetX < pageWidth) {
        // Adding n - 1 before the modulo steps back without unsigned underflow: with 5 pictures, 0
        // becomes 4.
        current_ = (current_ + n - 1) % n;
    } else if (offsetX > pageWidth) {
        current_ = (current_ + 1) % n;
    }
}

std::optional<size_t> EventsCarousel::centre() const {
    if (pictures_.empty()) return std::nullopt;
    return current_ % pictures_.size();
}

std::optional<size_t> EventsCarousel::left() const {
    size_t n = pictures_.size();
    if (n == 0) return std::nullopt;
    return (current_ % n + n - 1) % n;
}

std::optional<size_t> EventsCarousel::right() const {
    size_t n = pictures_.size();
    if (n == 0) return std::nullopt;
    return (current_ % n + 1) % n;
}
