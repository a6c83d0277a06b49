// SPDX-License-Identifier: MIT
// The series against an independent exact reference: each cell's value divided out in decimal
// digits by schoolbook long division, rounded to three figures by its fourth digit (an exact
// half up, so the digits after it do not matter), on random suggestions and factors chosen to
// meet exact halves often.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <iterator>
#include <random>
#include <string>

#include "core/number_text.h"
#include "plan/series.h"

namespace bindora::plan {
namespace {

// Whole numbers as decimal digit strings, most significant first, without leading zeros.
using Digits = std::string;

Digits stripped(Digits d) {
    const auto first = d.find_first_not_of('0');
    return first == Digits::npos ? "0" : d.substr(first);
}

bool notBelow(const Digits& a, const Digits& b) {
    if (a.size() != b.size()) return a.size() > b.size();
    return a >= b;
}

Digits minus(const Digits& a, const Digits& b) {
    Digits r = a;
    int borrow = 0;
    for (std::size_t i = 0; i < r.size(); ++i) {
        const std::size_t ia = r.size() - 1 - i;
        int v = (r[ia] - '0') - borrow - (i < b.size() ? b[b.size() - 1 - i] - '0' : 0);
        borrow = v < 0 ? 1 : 0;
        r[ia] = static_cast<char>('0' + v + 10 * borrow);
    }
    return stripped(r);
}

Digits times(const Digits& a, const Digits& b) {
    std::vector<int> sums(a.size() + b.size(), 0);
    for (std::size_t i = 0; i < a.size(); ++i) {
        for (std::size_t j = 0; j < b.size(); ++j) {
            sums[i + j + 1] += (a[i] - '0') * (b[j] - '0');
        }
    }
    for (std::size_t k = sums.size(); k-- > 1;) {
        sums[k - 1] += sums[k] / 10;
        sums[k] %= 10;
    }
    Digits r;
    for (int s : sums) r.push_back(static_cast<char>('0' + s));
    return stripped(r);
}

struct Expected {
    Digits digits;  // three
    std::int64_t exponent;
    bool half;  // the value lay exactly on a half
};

// numerator / denominator to three figures: the quotient's digits one at a time until four
// significant ones are known.
Expected reference(const Digits& numerator, const Digits& denominator) {
    // Start where the first significant digit comes out: numerator * 10^shift over denominator.
    std::int64_t shift = std::max<std::int64_t>(0, static_cast<std::int64_t>(denominator.size()) -
                                                       static_cast<std::int64_t>(numerator.size()));
    Digits remainder = numerator + Digits(static_cast<std::size_t>(shift), '0');
    // The whole part first (it may have several digits), then one digit per step.
    Digits quotient;
    Digits r = "0";
    for (char c : remainder) {
        r = stripped(r + c);
        int digit = 0;
        while (notBelow(r, denominator)) {
            r = minus(r, denominator);
            ++digit;
        }
        quotient.push_back(static_cast<char>('0' + digit));
    }
    std::int64_t fraction = shift;  // digits of the quotient after the point
    quotient = stripped(quotient);
    while (quotient.size() < 4) {
        r = stripped(r + '0');
        int digit = 0;
        while (notBelow(r, denominator)) {
            r = minus(r, denominator);
            ++digit;
        }
        quotient = stripped(quotient + static_cast<char>('0' + digit));
        ++fraction;
    }
    Expected e;
    e.exponent = static_cast<std::int64_t>(quotient.size()) - 1 - fraction;
    const bool restZero = r == "0" && quotient.find_first_not_of('0', 4) == Digits::npos;
    e.half = quotient[3] == '5' && restZero;
    e.digits = quotient.substr(0, 3);
    if (quotient[3] >= '5') {
        int i = 2;
        while (i >= 0 && e.digits[static_cast<std::size_t>(i)] == '9') {
            e.digits[static_cast<std::size_t>(i)] = '0';
            --i;
        }
        if (i < 0) {
            e.digits = "100";
            ++e.exponent;
        } else {
            ++e.digits[static_cast<std::size_t>(i)];
        }
    }
    return e;
}

std::string randomDigits(std::mt19937_64& random, std::size_t count) {
    std::string d(1, static_cast<char>('1' + random() % 9));
    while (d.size() < count) d.push_back(static_cast<char>('0' + random() % 10));
    return d;
}

// A suggestion as the calculation writes one (whole, or in exponent form from 1e15), now and
// then a decimal; often four figures ending in 5, a half once divided down to three.
std::string randomHighest(std::mt19937_64& random) {
    std::string d = randomDigits(random, random() % 2 == 0 ? 4 : 1 + random() % 15);
    if (random() % 2 == 0) d.back() = '5';
    switch (random() % 4) {
        case 0:
            return d.substr(0, 1) + (d.size() > 1 ? "." + d.substr(1) : "") + "E+" +
                   std::to_string(15 + random() % 290);
        case 1:
            if (d.size() > 1) return d.substr(0, d.size() / 2) + "." + d.substr(d.size() / 2);
            return d;
        default:
            return d;
    }
}

// Factors whose powers divide into terminating decimals (2, 4, 5, 8, 2.5, 1.6, 10, ...) meet
// exact halves; others, long decimals and huge exponents, test the digits after.
std::string randomFactor(std::mt19937_64& random) {
    static const char* const terminating[] = {"2",   "4",    "5",    "8",   "10",   "2.5",
                                              "1.6", "20",   "1.25", "3.2", "6.25", "16",
                                              "50",  "12.5", "1e3",  "2e5"};
    switch (random() % 5) {
        case 0:
        case 1:
            return terminating[random() % std::size(terminating)];
        case 2:
            return std::to_string(2 + random() % 999);
        case 3: {
            const std::string d = randomDigits(random, 2 + random() % 17);
            return d.substr(0, 1) + "." + d.substr(1);
        }
        default:
            return randomDigits(random, 1 + random() % 3) + "e" + std::to_string(random() % 63);
    }
}

TEST(SeriesExactly, HundredThousandCellsAgreeWithExactDecimalRounding) {
    std::mt19937_64 random(20261214);
    std::size_t cells = 0;
    std::size_t halves = 0;
    std::size_t differences = 0;
    while (cells < 100000) {
        const std::string highest = randomHighest(random);
        const std::string factorText = randomFactor(random);
        const Dilution factor(factorText);
        if (!factor.usable()) continue;
        const auto series = factor.series(highest);
        ASSERT_EQ(series[0], highest);
        const TypedDecimal h = *fieldDecimal(highest);
        const TypedDecimal f = *fieldDecimal(factorText);
        Digits power = "1";
        for (std::size_t k = 1; k < seriesPoints; ++k) {
            power = times(power, f.digits);
            Expected e = reference(h.digits, power);
            e.exponent += h.exponent - f.exponent * static_cast<std::int64_t>(k);
            const TypedDecimal shown = *fieldDecimal(series[k]);
            Digits digits = e.digits;
            while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
            const std::int64_t shownFirst =
                shown.exponent + static_cast<std::int64_t>(shown.digits.size()) - 1;
            ++cells;
            if (e.half) ++halves;
            if (shown.digits != digits || shownFirst != e.exponent) {
                ++differences;
                ADD_FAILURE() << highest << " / " << factorText << "^" << k << ": " << series[k]
                              << ", expected " << e.digits << "e" << e.exponent;
                if (differences > 20) return;
            }
        }
    }
    EXPECT_EQ(differences, 0u);
    // The exact halves, which rounding the nearest double gets wrong, are well represented.
    EXPECT_GT(halves, 2000u);
    std::printf("%zu series cells, %zu of them exact halves, %zu differences\n", cells, halves,
                differences);
}

}  // namespace
}  // namespace bindora::plan
