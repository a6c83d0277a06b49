// SPDX-License-Identifier: MIT
#include "core/number_text.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "core/arithmetic_fault.h"
#include "core/decimal_conversion.h"
#include "core/plain_number.h"

namespace bindora {

namespace {

constexpr bool isIgnoredSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n';
}
constexpr bool isDigit(char c) {
    return c >= '0' && c <= '9';
}
constexpr char lower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c;
}

// Reads characters of the text as if its ignored spaces were not there.
class SqueezedText {
  public:
    explicit SqueezedText(std::string_view text) : text_(text) { skipSpaces(); }
    bool atEnd() const { return pos_ >= text_.size(); }
    char peek() const { return atEnd() ? '\0' : text_[pos_]; }
    void advance() {
        ++pos_;
        skipSpaces();
    }
    // Where the next character not skipped stands in the text.
    std::size_t position() const { return pos_; }

  private:
    void skipSpaces() {
        while (pos_ < text_.size() && isIgnoredSpace(text_[pos_])) ++pos_;
    }
    std::string_view text_;
    std::size_t pos_ = 0;
};

int digitValue(char c, int radix) {
    int v = -1;
    if (isDigit(c)) v = c - '0';
    if (lower(c) >= 'a' && lower(c) <= 'f') v = lower(c) - 'a' + 10;
    return v < radix ? v : -1;
}

// "&H..." or "&O...", after the prefix: digits up to the first other character. Empty when the
// number is wider than 32 bits.
std::optional<double> radixNumber(SqueezedText& in, int radix) {
    constexpr std::uint64_t max32 = 0xFFFFFFFFu;
    std::uint64_t value = 0;
    for (int d; (d = digitValue(in.peek(), radix)) >= 0; in.advance()) {
        value = value * static_cast<std::uint64_t>(radix) + static_cast<std::uint64_t>(d);
        if (value > max32) return std::nullopt;
    }
    if (value <= 0xFFFF) {
        return static_cast<double>(value >= 0x8000 ? static_cast<std::int64_t>(value) - 0x10000
                                                   : static_cast<std::int64_t>(value));
    }
    return static_cast<double>(value >= 0x80000000u ? static_cast<std::int64_t>(value) - 0x100000000
                                                    : static_cast<std::int64_t>(value));
}

// Typed exponents saturate here: far beyond both the double range and any text's length, so
// a saturated exponent still lands far outside the range after the point shift is added.
constexpr std::int64_t exponentLimit = 1'000'000'000'000'000;
// Mantissas of up to 19 digits fit an unsigned 64-bit integer.
constexpr int maxFastDigits = 19;

// The parts of a decimal number as typed: value = mantissa * 10^exponent10.
struct DecimalParts {
    bool negative = false;
    bool sawDigit = false;
    std::string digits;           // significant digits, leading zeros dropped
    std::int64_t pointShift = 0;  // value = 0.digits * 10^pointShift before the exponent
    std::int64_t exponent = 0;
};

DecimalParts scanDecimal(SqueezedText& in) {
    DecimalParts parts;
    if (in.peek() == '+' || in.peek() == '-') {
        parts.negative = in.peek() == '-';
        in.advance();
    }
    bool sawPoint = false;
    for (;; in.advance()) {
        const char c = in.peek();
        if (c == '.' && !sawPoint) {
            sawPoint = true;
        } else if (isDigit(c)) {
            parts.sawDigit = true;
            if (parts.digits.empty() && c == '0') {
                if (sawPoint) --parts.pointShift;
            } else {
                parts.digits.push_back(c);
                if (!sawPoint) ++parts.pointShift;
            }
        } else {
            break;
        }
    }
    if (!parts.sawDigit) return parts;
    const char e = lower(in.peek());
    if (e == 'e' || e == 'd') {
        in.advance();
        bool negativeExponent = false;
        if (in.peek() == '+' || in.peek() == '-') {
            negativeExponent = in.peek() == '-';
            in.advance();
        }
        for (; isDigit(in.peek()); in.advance()) {
            parts.exponent = std::min(parts.exponent * 10 + (in.peek() - '0'), exponentLimit);
        }
        if (negativeExponent) parts.exponent = -parts.exponent;
    }
    while (!parts.digits.empty() && parts.digits.back() == '0') parts.digits.pop_back();
    return parts;
}

// Powers of ten that are exact doubles.
constexpr std::array<double, 23> exactPowersOfTen{1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                  1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                                  1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// Short numbers with small exponents: the mantissa and the power of ten are both exact
// doubles, so one multiplication or division rounds correctly. Empty when it does not apply.
std::optional<double> exactShortValue(const DecimalParts& parts, std::int64_t exponent10) {
    constexpr std::uint64_t exactIntegerLimit = std::uint64_t{1} << 53;
    constexpr std::int64_t maxExactPower = static_cast<std::int64_t>(exactPowersOfTen.size()) - 1;
    if (parts.digits.size() > static_cast<std::size_t>(maxFastDigits)) return std::nullopt;
    if (exponent10 > maxExactPower || exponent10 < -maxExactPower) return std::nullopt;
    std::uint64_t mantissa = 0;
    for (char c : parts.digits) mantissa = mantissa * 10 + static_cast<std::uint64_t>(c - '0');
    if (mantissa > exactIntegerLimit) return std::nullopt;
    const double m = static_cast<double>(mantissa);
    return exponent10 >= 0 ? m * exactPowersOfTen[static_cast<std::size_t>(exponent10)]
                           : m / exactPowersOfTen[static_cast<std::size_t>(-exponent10)];
}

// Empty when the number is beyond the double range.
std::optional<double> decimalNumber(SqueezedText& in) {
    DecimalParts parts = scanDecimal(in);
    if (parts.digits.empty()) return 0.0;

    // The value is d.ddd * 10^scientific; far outside the double range needs no parsing.
    const std::int64_t scientific = parts.pointShift + parts.exponent - 1;
    if (scientific > 400) return std::nullopt;
    if (scientific < -400) return 0.0;

    const std::int64_t exponent10 =
        parts.pointShift + parts.exponent - static_cast<std::int64_t>(parts.digits.size());
    double value = 0.0;
    if (const std::optional<double> exact = exactShortValue(parts, exponent10)) {
        value = *exact;
    } else {
        std::string& text = parts.digits;
        text.push_back('e');
        text += std::to_string(exponent10);
        const std::optional<double> nearest = nearestDouble(text);
        if (!nearest) {
            if (scientific > 0) return std::nullopt;
            return 0.0;
        }
        value = *nearest;
    }
    return parts.negative ? -value : value;
}

// "&H" or "&O" at the start: the radix of the digits after it, with `in` moved past the prefix;
// 0, with `in` left where it was, for a decimal number.
int radixPrefix(SqueezedText& in) {
    if (in.peek() != '&') return 0;
    SqueezedText afterAmpersand = in;
    afterAmpersand.advance();
    const char kind = lower(afterAmpersand.peek());
    if (kind != 'h' && kind != 'o') return 0;
    afterAmpersand.advance();
    in = afterAmpersand;
    return kind == 'h' ? 16 : 8;
}

}  // namespace

std::optional<double> fieldNumberInRange(std::string_view text) {
    // Most texts are a plain decimal number: read those without the general reader.
    if (const std::optional<double> plain = plainNumber(text)) return *plain;
    SqueezedText in(text);
    if (const int radix = radixPrefix(in)) return radixNumber(in, radix);
    return decimalNumber(in);
}

std::string_view fieldNumberRest(std::string_view text) {
    SqueezedText in(text);
    if (const int radix = radixPrefix(in)) {
        while (digitValue(in.peek(), radix) >= 0) in.advance();
        return text.substr(in.position());
    }
    scanDecimal(in);
    return text.substr(in.position());
}

std::optional<TypedDecimal> fieldDecimal(std::string_view text) {
    SqueezedText in(text);
    if (radixPrefix(in)) return std::nullopt;
    DecimalParts parts = scanDecimal(in);
    TypedDecimal decimal;
    if (parts.digits.empty()) return decimal;
    decimal.negative = parts.negative;
    decimal.exponent =
        parts.pointShift + parts.exponent - static_cast<std::int64_t>(parts.digits.size());
    decimal.digits = std::move(parts.digits);
    return decimal;
}

double fieldNumber(std::string_view text) {
    if (const std::optional<double> number = fieldNumberInRange(text)) return *number;
    throw ArithmeticFault(FaultKind::Overflow);
}

double roundHalfEven(double value) {
    // The default rounding mode, which nothing here changes, is to the nearest with exact halves
    // to the even neighbour: one instruction instead of a floor and a fraction test.
    return std::rint(value);
}

std::string numberText(double wholeNumber) {
    if (wholeNumber == 0.0) return "0";
    std::array<char, 64> buffer{};
    char* const first = buffer.data();
    char* const last = buffer.data() + buffer.size();
    if (std::fabs(wholeNumber) < 1e15) {
        const auto result = std::to_chars(first, last, static_cast<std::int64_t>(wholeNumber));
        return std::string(first, result.ptr);
    }
    // Fifteen significant digits, correctly rounded with ties to even.
    const std::string scientific = scientificText(wholeNumber, 14);
    const std::string_view printed(scientific);
    const std::size_t ePos = printed.find('e');
    std::string_view mantissa = printed.substr(0, ePos);
    if (mantissa.find('.') != std::string_view::npos) {
        while (mantissa.back() == '0') mantissa.remove_suffix(1);
        if (mantissa.back() == '.') mantissa.remove_suffix(1);
    }
    std::string_view exponent = printed.substr(ePos + 1);  // sign and at least two digits
    std::string text(mantissa);
    text += 'E';
    text += exponent;
    return text;
}

}  // namespace bindora
