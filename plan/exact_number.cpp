// SPDX-License-Identifier: MIT
#include "plan/exact_number.h"

#include <algorithm>
#include <cstdio>

namespace bindora::plan::exact {

namespace {

// With base 10^9, a limb times a limb stays below 10^18 and fits 64 bits, and two limbs plus a
// carry stay below 2^32.
constexpr std::uint32_t base = 1'000'000'000;
constexpr std::size_t baseDigits = 9;
// Indexed by a power modulo baseDigits, so powers 0 to 8 are all it needs.
constexpr std::uint32_t powersOfTen[] = {1,      10,      100,      1000,     10000,
                                         100000, 1000000, 10000000, 100000000};

}  // namespace

Natural::Natural(std::uint32_t value) {
    // Zero keeps no limbs at all; the largest input, 4294967295, gives limbs {294967295, 4}.
    while (value > 0) {
        limbs_.push_back(value % base);
        value /= base;
    }
}

Natural Natural::fromDigits(std::string_view digits) {
    Natural n;
    // Nine digits at a time are cut from the right, so the lowest limb is found first:
    // "1234567890" gives {234567890, 1}. An empty text gives zero.
    for (std::size_t end = digits.size(); end > 0;) {
        const std::size_t start = end > baseDigits ? end - baseDigits : 0;
        std::uint32_t limb = 0;
        for (std::size_t i = start; i < end; ++i) {
            limb = limb * 10 + static_cast<std::uint32_t>(digits[i] - '0');
        }
        n.limbs_.push_back(limb);
        end = start;
    }
    // Leading zeros in the text would leave zero limbs on top; trimming restores the rule that
    // compare and digitCount rely on.
    n.trim();
    return n;
}

void Natural::trim() {
    while (!limbs_.empty() && limbs_.back() == 0) limbs_.pop_back();
}

std::size_t Natural::digitCount() const {
    if (limbs_.empty()) return 0;
    std::size_t top = 0;
    // Only the top limb varies in length and each lower one counts nine: {5, 12} gives 9 + 2 = 11.
    for (std::uint32_t v = limbs_.back(); v > 0; v /= 10) ++top;
    return (limbs_.size() - 1) * baseDigits + top;
}

std::string Natural::digits() const {
    if (limbs_.empty()) return "0";
    std::string text = std::to_string(limbs_.back());
    char buffer[16];
    for (std::size_t i = limbs_.size() - 1; i-- > 0;) {
        // Lower limbs keep their leading zeros: {5, 12} prints as "12" then "000000005".
        std::snprintf(buffer, sizeof buffer, "%09u", static_cast<unsigned>(limbs_[i]));
        text += buffer;
    }
    return text;
}

Natural Natural::timesSmall(std::uint32_t factor) const {
    Natural product;
    std::uint64_t carry = 0;
    for (std::uint32_t limb : limbs_) {
        // A limb below 10^9 times a 32-bit factor plus a carry stays well below 2^64.
        const std::uint64_t v = std::uint64_t{limb} * factor + carry;
        product.limbs_.push_back(static_cast<std::uint32_t>(v % base));
        carry = v / base;
    }
    while (carry > 0) {
        product.limbs_.push_back(static_cast<std::uint32_t>(carry % base));
        carry /= base;
    }
    // A factor of 0 leaves zero limbs, which trim removes.
    product.trim();
    return product;
}

Natural Natural::timesPowerOfTen(std::size_t power) const {
    // Zero returns as it is, so no zero limbs are pushed under an empty top.
    if (isZero()) return *this;
    Natural shifted = timesSmall(powersOfTen[power % baseDigits]);
    // The remainder of the power was multiplied in; each whole group of nine becomes a zero limb
    // at the low end, so power 11 multiplies by 100 and inserts one limb.
    shifted.limbs_.insert(shifted.limbs_.begin(), power / baseDigits, 0);
    return shifted;
}

Natural operator+(const Natural& a, const Natural& b) {
    Natural sum;
    std::uint32_t carry = 0;
    // The loop runs one step past the longer operand while a carry is left; each sum is at most
    // 2·(10^9−1)+1, within 32 bits.
    for (std::size_t i = 0; i < std::max(a.limbs_.size(), b.limbs_.size()) || carry; ++i) {
        std::uint32_t v = carry;
        if (i < a.limbs_.size()) v += a.limbs_[i];
        if (i < b.limbs_.size()) v += b.limbs_[i];
        carry = v >= base ? 1 : 0;
        sum.limbs_.push_back(v - carry * base);
    }
    sum.trim();
    return sum;
}

Natural operator-(const Natural& a, const Natural& b) {
    Natural difference = a;
    std::int64_t borrow = 0;
    for (std::size_t i = 0; i < difference.limbs_.size(); ++i) {
        std::int64_t v = std::int64_t{difference.limbs_[i]} - borrow -
                         (i < b.limbs_.size() ? std::int64_t{b.limbs_[i]} : 0);
        // A negative limb borrows one base from the next; with a not below b the last borrow is 0,
        // and the top limbs that become zero are trimmed.
        borrow = v < 0 ? 1 : 0;
        difference.limbs_[i] = static_cast<std::uint32_t>(v + borrow * base);
    }
    difference.trim();
    return difference;
}

Natural operator*(const Natural& a, const Natural& b) {
    if (a.isZero() || b.isZero()) return {};
    // One slot more than the two lengths leaves room for the last carry. Each slot is kept below
    // base, so slot plus carry plus a limb product fits 64 bits.
    std::vector<std::uint64_t> sums(a.limbs_.size() + b.limbs_.size() + 1, 0);
    for (std::size_t i = 0; i < a.limbs_.size(); ++i) {
        std::uint64_t carry = 0;
        for (std::size_t j = 0; j < b.limbs_.size() || carry; ++j) {
            std::uint64_t v = sums[i + j] + carry;
            if (j < b.limbs_.size()) v += std::uint64_t{a.limbs_[i]} * b.limbs_[j];
            sums[i + j] = v % base;
            carry = v / base;
        }
    }
    Natural product;
    for (std::uint64_t limb : sums) product.limbs_.push_back(static_cast<std::uint32_t>(limb));
    product.trim();
    return product;
}

int compare(const Natural& a, const Natural& b) {
    // With no zero limb on top, more limbs means the larger number; equal lengths compare from the
    // top limb down.
    if (a.limbs_.size() != b.limbs_.size()) return a.limbs_.size() < b.limbs_.size() ? -1 : 1;
    for (std::size_t i = a.limbs_.size(); i-- > 0;) {
        if (a.limbs_[i] != b.limbs_[i]) return a.limbs_[i] < b.limbs_[i] ? -1 : 1;
    }
    return 0;
}

Natural::Division Natural::divide(const Natural& dividend, const Natural& divisor) {
    // Long division a limb at a time; each limb of the quotient found by halving its range.
    Division d;
    d.quotient.limbs_.assign(dividend.limbs_.size(), 0);
    for (std::size_t i = dividend.limbs_.size(); i-- > 0;) {
        // Inserting at the front multiplies the remainder by base and adds the next limb; the trim
        // drops the lone 0 limb made when both are zero.
        d.remainder.limbs_.insert(d.remainder.limbs_.begin(), dividend.limbs_[i]);
        d.remainder.trim();
        std::uint32_t low = 0;
        std::uint32_t high = base - 1;
        // The remainder before the insert is below the divisor, so the quotient limb is below
        // base; the search over 0 to base−1 takes about 30 products.
        while (low < high) {
            // Rounding the middle up lets `low = middle` make progress, so the loop ends with low
            // the largest value whose product does not exceed the remainder.
            const std::uint32_t middle = low + (high - low + 1) / 2;
            if (compare(divisor.timesSmall(middle), d.remainder) <= 0) {
                low = middle;
            } else {
                high = middle - 1;
            }
        }
        d.quotient.limbs_[i] = low;
        if (low > 0) d.remainder = d.remainder - divisor.timesSmall(low);
    }
    d.quotient.trim();
    return d;
}

Natural::Division Natural::divideSmall(const Natural& dividend, const Natural& divisor) {
    // The leading three limbs hold more digits than a double: the estimate is within one or two.
    const auto leading = [](const Natural& n) {
        double value = 0;
        for (std::size_t i = 0; i < 3; ++i) {
            value *= base;
            if (i < n.limbs_.size()) value += n.limbs_[n.limbs_.size() - 1 - i];
        }
        return value;
    };
    // Each leading value scales its number by base^(3 − its limb count); the two loops below put
    // back base to the power of the limb-count difference.
    double estimate = leading(dividend) / leading(divisor);
    for (std::size_t i = divisor.limbs_.size(); i < dividend.limbs_.size(); ++i) estimate *= base;
    for (std::size_t i = dividend.limbs_.size(); i < divisor.limbs_.size(); ++i) estimate /= base;
    // A zero or negative estimate starts from 0, and a large one is clamped to the 32-bit range
    // before it becomes a factor.
    std::uint64_t q = estimate <= 0              ? 0
                      : estimate >= 4294967295.0 ? 4294967295u
                                                 : static_cast<std::uint64_t>(estimate);
    Division d;
    Natural product = divisor.timesSmall(static_cast<std::uint32_t>(q));
    // Each step down subtracts one divisor from the product, so no product is recomputed.
    while (q > 0 && compare(product, dividend) > 0) {
        --q;
        product = product - divisor;
    }
    d.remainder = dividend - product;
    // The remainder is then brought below the divisor by counting the quotient up.
    while (compare(d.remainder, divisor) >= 0) {
        ++q;
        d.remainder = d.remainder - divisor;
    }
    d.quotient = Natural(static_cast<std::uint32_t>(q));
    return d;
}

Ratio ratioOf(const TypedDecimal& decimal) {
    Ratio r;
    r.numerator = Natural::fromDigits(decimal.digits);
    // Digits times 10 to the exponent: digits "1005" with exponent −3 give 1005/1000, so 1.005
    // stays exact.
    const auto places = static_cast<std::size_t>(std::llabs(decimal.exponent));
    if (decimal.exponent >= 0) {
        r.numerator = r.numerator.timesPowerOfTen(places);
    } else {
        r.denominator = Natural(1).timesPowerOfTen(places);
    }
    return r;
}

Ratio operator+(const Ratio& a, const Ratio& b) {
    // Equal denominators, as for decimals with the same places, add numerators directly and keep
    // the numbers small; otherwise cross products are used, unreduced.
    if (compare(a.denominator, b.denominator) == 0) {
        return {a.numerator + b.numerator, a.denominator};
    }
    return {a.numerator * b.denominator + b.numerator * a.denominator,
            a.denominator * b.denominator};
}

Ratio operator-(const Ratio& a, const Ratio& b) {
    // The same shortcut as addition; with a not below b, neither numerator difference goes below
    // zero.
    if (compare(a.denominator, b.denominator) == 0) {
        return {a.numerator - b.numerator, a.denominator};
    }
    return {a.numerator * b.denominator - b.numerator * a.denominator,
            a.denominator * b.denominator};
}

Ratio operator*(const Ratio& a, const Ratio& b) {
    return {a.numerator * b.numerator, a.denominator * b.denominator};
}

Ratio operator/(const Ratio& a, const Ratio& b) {
    // Dividing multiplies by the reciprocal, so b's numerator becomes a denominator and must not
    // be 0.
    return {a.numerator * b.denominator, a.denominator * b.numerator};
}

int compare(const Ratio& a, const Ratio& b) {
    // Both denominators are above zero, so comparing the cross products orders the two fractions.
    return compare(a.numerator * b.denominator, b.numerator * a.denominator);
}

namespace {

// Rounded half up: the quotient, one more when twice the remainder reaches the divisor.
Natural roundedQuotient(const Natural& dividend, const Natural& divisor) {
    Natural::Division d = Natural::divide(dividend, divisor);
    // Half up: a remainder of 5 against a divisor of 10 gives 10 ≥ 10 and rounds up.
    if (compare(d.remainder.timesSmall(2), divisor) >= 0) d.quotient = d.quotient + Natural(1);
    return d.quotient;
}

}  // namespace

Figures significantFigures(const Natural& numerator, const Natural& denominator, int count) {
    // Scaled by 10^shift, the quotient has `count` digits before it is rounded.
    const auto n = static_cast<std::int64_t>(numerator.digitCount());
    const auto d = static_cast<std::int64_t>(denominator.digitCount());
    // A quotient of numbers with n and d digits has n−d or n−d+1 digits, so this shift gives count
    // or count−1 digits, and the second case is scaled once more. For 2/3 to three figures, shift
    // 2 gives 66 and shift 3 gives 666 with remainder 2.
    std::int64_t shift = count - 1 - (n - d);
    const auto scaled = [&](std::int64_t by) {
        const auto places = static_cast<std::size_t>(std::llabs(by));
        return by >= 0 ? Natural::divideSmall(numerator.timesPowerOfTen(places), denominator)
                       : Natural::divideSmall(numerator, denominator.timesPowerOfTen(places));
    };
    Natural::Division q = scaled(shift);
    if (q.quotient.digitCount() < static_cast<std::size_t>(count)) q = scaled(++shift);
    const Natural divisor =
        shift >= 0 ? denominator : denominator.timesPowerOfTen(static_cast<std::size_t>(-shift));
    // For 2/3, twice 2 is 4, at least 3, so 666 becomes 667 and the exponent is 3−1−3 = −1, that
    // is 0.667.
    if (compare(q.remainder.timesSmall(2), divisor) >= 0) q.quotient = q.quotient + Natural(1);
    Figures f;
    f.digits = q.quotient.digits();
    f.exponent = count - 1 - shift;
    if (f.digits.size() > static_cast<std::size_t>(count)) {  // 999.5 became 1000
        // The carry leaves a 1 followed by zeros, so dropping the last zero and raising the
        // exponent keeps the value.
        f.digits.resize(static_cast<std::size_t>(count));
        ++f.exponent;
    }
    return f;
}

std::string withDecimals(const Ratio& value, int decimals) {
    const auto places = static_cast<std::size_t>(decimals);
    // The rounding works on value × 10^decimals; roundedQuotient uses the long division because
    // this quotient may exceed 32 bits.
    const std::string digits =
        roundedQuotient(value.numerator.timesPowerOfTen(places), value.denominator).digits();
    // Leading zeros leave at least one digit before the point: 0.05 with one decimal rounds 50/100
    // to 1, pads it to "01" and shows "0.1".
    const std::string padded =
        std::string(digits.size() <= places ? places + 1 - digits.size() : 0, '0') + digits;
    // With no decimals there is no point to place.
    if (places == 0) return padded;
    const std::size_t whole = padded.size() - places;
    return padded.substr(0, whole) + "." + padded.substr(whole);
}

}  // namespace bindora::plan::exact
