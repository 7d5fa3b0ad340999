#pragma once

#include <cstdint>

// The booking in progress, carried from the screen that starts it to order submission.
// One instance for the process; main thread only after it is made.
class BookStationShareData {
public:
    static BookStationShareData& shareInstance();
    BookStationShareData(const BookStationShareData&) = delete;
    BookStationShareData& operator=(const BookStationShareData&) = delete;

    int32_t stationProductType() const { return stationProductType_; }
    void setStationProductType(int32_t type) { stationProductType_ = type; }
    int64_t bookStationMonths() const { return bookStationMonths_; }
    void setBookStationMonths(int64_t months) { bookStationMonths_ = months; }
    double totalRentPrice() const { return totalRentPrice_; }
    void setTotalRentPrice(double price) { totalRentPrice_ = price; }

    // Back to the state of a cold start (tests).
    void reset() { *this = {}; }

private:
    BookStationShareData() = default;
    BookStationShareData& operator=(BookStationShareData&&) = default;
    int32_t stationProductType_ = 0;
    int64_t bookStationMonths_ = 0;
    double totalRentPrice_ = 0;
};
