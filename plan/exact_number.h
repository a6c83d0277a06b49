// SPDX-License-Identifier: MIT
#pragma once

// Numbers held exactly, for the figures a scientist checks by hand: the series and the
// pipetting volumes are rounded from the decimal values typed, not from their nearest doubles
// (1.005 is not a double; its nearest lies below it and would round to 1.00).

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/number_text.h"

namespace bindora::plan::exact {

// A whole number of any size.
class Natural {
  public:
    Natural() = default;
    explicit Natural(std::uint32_t value);
    // Decimal digits, nothing else.
    static Natural fromDigits(std::string_view digits);

    bool isZero() const { return limbs_.empty(); }
    // How many decimal digits it has; 0 has none.
    std::size_t digitCount() const;
    std::string digits() const;

    Natural timesSmall(std::uint32_t factor) const;
    Natural timesPowerOfTen(std::size_t power) const;

    friend Natural operator+(const Natural& a, const Natural& b);
    // a - b, for a not below b.
    friend Natural operator-(const Natural& a, const Natural& b);
    friend Natural operator*(const Natural& a, const Natural& b);
    friend int compare(const Natural& a, const Natural& b);

    struct Division;
    // The quotient rounded down and the remainder; `divisor` is not 0.
    static Division divide(const Natural& dividend, const Natural& divisor);
    // The same for a quotient known to be below 2^32, found from the leading digits and
    // corrected: a handful of products instead of a long division.
    static Division divideSmall(const Natural& dividend, const Natural& divisor);

  private:
    // Base 10^9, least significant first, no zero at the top.
    std::vector<std::uint32_t> limbs_;
    void trim();
};

struct Natural::Division {
    Natural quotient;
    Natural remainder;
};

// A nonnegative fraction, not reduced (the plan's few steps keep it small).
struct Ratio {
    Natural numerator;
    Natural denominator{1};
};

// The exact value of a decimal that is not negative; its exponent within a few hundred
// thousand (a number in the double range, written in a text of sensible length).
Ratio ratioOf(const TypedDecimal& decimal);

Ratio operator+(const Ratio& a, const Ratio& b);
// a - b, for a not below b.
Ratio operator-(const Ratio& a, const Ratio& b);
Ratio operator*(const Ratio& a, const Ratio& b);
// b is not 0.
Ratio operator/(const Ratio& a, const Ratio& b);
int compare(const Ratio& a, const Ratio& b);

// Significant digits of a value above 0 and the power of ten of the first one.
struct Figures {
    std::string digits;
    std::int64_t exponent = 0;
};

// `count` significant figures of numerator / denominator (both above 0), an exact half up.
Figures significantFigures(const Natural& numerator, const Natural& denominator, int count);

// The value with `decimals` digits after the point ("6.2"), an exact half up.
std::string withDecimals(const Ratio& value, int decimals);

}  // namespace bindora::plan::exact
