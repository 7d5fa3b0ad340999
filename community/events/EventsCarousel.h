#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

// Which event the endless carousel shows in its middle, and which beside it. The carousel has
// three pages (left, centre, right); after each swipe or arrow it steps the index by the page it
// settled on and puts the centre page back. Every index it answers lies within its list, and an
// empty list answers none: nothing is read past the list, nothing divided by its size.
class EventsCarousel {
public:
    // A new list of picture addresses: the first event in the centre.
    void setPictures(std::vector<std::string> pictures);
    const std::vector<std::string>& pictures() const { return pictures_; }
    size_t count() const { return pictures_.size(); }
    size_t currentIndex() const { return current_; }

    // The step after the scroll view settled at `offsetX` with pages `pageWidth` wide: left of
    // the centre page one back, right of it one on (from the last to the first and back).
    void settle(double offsetX, double pageWidth);

    // The index shown on each page; none for an empty list.
    std::optional<size_t> centre() const;
    std::optional<size_t> left() const;
    std::optional<size_t> right() const;

private:
    std::vector<std::string> pictures_;
    size_t current_ = 0;
};
