/*
 * Reads and writes cent amounts as two-place decimal texts and scales them by a ratio, all in
 * integer arithmetic.
 */
#include "Money.h"

#include <limits>

namespace gateway::money {

std::optional<Cents> parse(std::string_view text) {
    // Fifteen characters at most keeps whole * 100 within int64: even fifteen nines times 100 is
    // about 1e17.
    if (text.empty() || text.size() > 15) return std::nullopt;
    Cents whole = 0;
    std::size_t i = 0;
    std::size_t wholeDigits = 0;
    for (; i < text.size() && text[i] != '.'; ++i) {
        if (text[i] < '0' || text[i] > '9') return std::nullopt;
        whole = whole * 10 + (text[i] - '0');
        ++wholeDigits;
    }
    // A leading point, as in ".5", has no whole digits and is refused; "5." is refused below with
    // zero places.
    if (wholeDigits == 0) return std::nullopt;
    Cents fraction = 0;
    if (i < text.size()) {
        ++i;  // the point
        std::size_t places = text.size() - i;
        if (places == 0 || places > 2) return std::nullopt;
        for (std::size_t k = 0; k < places; ++k) {
            char c = text[i + k];
            if (c < '0' || c > '9') return std::nullopt;
            fraction = fraction * 10 + (c - '0');
        }
        // One place means tenths: "1800.5" reads fraction 5, scaled to 50 cents.
        if (places == 1) fraction *= 10;
    }
    return whole * 100 + fraction;
}

std::string format(Cents amount) {
    bool negative = amount < 0;
    // Work in unsigned so that the most negative value does not overflow.
    std::uint64_t magnitude =
        negative ? 0 - static_cast<std::uint64_t>(amount) : static_cast<std::uint64_t>(amount);
    std::string cents = std::to_string(magnitude % 100);
    // Example: -5 gives magnitude 5, cents "05" and whole "0", so "-0.05".
    if (cents.size() == 1) cents = "0" + cents;
    return (negative ? "-" : "") + std::to_string(magnitude / 100) + "." + cents;
}

Cents scale(Cents amount, std::int64_t numerator, std::int64_t denominator) {
    // The product is taken in 128 bits so that amount * numerator cannot overflow before the
    // division.
    __int128 product = static_cast<__int128>(amount) * numerator;
    __int128 half = denominator / 2;
    __int128 rounded =
        product >= 0 ? (product + half) / denominator : -((-product + half) / denominator);
    return static_cast<Cents>(rounded);
}

}  // namespace gateway::money
