#include "core/number_text.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>
#include <system_error>

#include "core/arithmetic_fault.h"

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

// "&H..." or "&O...", after the prefix: digits up to the first other character.
double radixNumber(SqueezedText& in, int radix) {
    constexpr std::uint64_t max32 = 0xFFFFFFFFu;
    std::uint64_t value = 0;
    for (int d; (d = digitValue(in.peek(), radix)) >= 0; in.advance()) {
        value = value * static_cast<std::uint64_t>(radix) + static_cast<std::uint64_t>(d);
        if (value > max32) throw ArithmeticFault(FaultKind::Overflow);
    }
    if (value <= 0xFFFF) {
        return static_cast<double>(value >= 0x8000 ? static_cast<std::int64_t>(value) - 0x10000
                                                   : static_cast<std::int64_t>(value));
    }
    return static_cast<double>(value >= 0x80000000u ? static_cast<std::int64_t>(value) - 0x100000000
                                                    : static_cast<std::int64_t>(value));
}

// Exponents beyond this only matter as "far beyond the double range"; saturating keeps the
// arithmetic on them small.
constexpr long exponentLimit = 100000;

double decimalNumber(SqueezedText& in) {
    bool negative = false;
    if (in.peek() == '+' || in.peek() == '-') {
        negative = in.peek() == '-';
        in.advance();
    }
    std::string digits;   // significant digits, leading zeros dropped
    long pointShift = 0;  // value = 0.digits * 10^pointShift before the exponent
    bool sawDigit = false;
    bool sawPoint = false;
    for (;; in.advance()) {
        const char c = in.peek();
        if (c == '.' && !sawPoint) {
            sawPoint = true;
        } else if (isDigit(c)) {
            sawDigit = true;
            if (digits.empty() && c == '0') {
                if (sawPoint) --pointShift;
            } else {
                digits.push_back(c);
                if (!sawPoint) ++pointShift;
            }
        } else {
            break;
        }
    }
    if (!sawDigit) return 0.0;
    long exponent = 0;
    const char e = lower(in.peek());
    if (e == 'e' || e == 'd') {
        in.advance();
        bool negativeExponent = false;
        if (in.peek() == '+' || in.peek() == '-') {
            negativeExponent = in.peek() == '-';
            in.advance();
        }
        for (; isDigit(in.peek()); in.advance()) {
            exponent = std::min(exponent * 10 + (in.peek() - '0'), exponentLimit);
        }
        if (negativeExponent) exponent = -exponent;
    }
    while (!digits.empty() && digits.back() == '0') digits.pop_back();
    if (digits.empty()) return 0.0;

    // The value is d.ddd * 10^scientific; far outside the double range needs no parsing.
    const long scientific = pointShift + exponent - 1;
    if (scientific > 400) throw ArithmeticFault(FaultKind::Overflow);
    if (scientific < -400) return 0.0;

    const long digitExponent = pointShift + exponent - static_cast<long>(digits.size());
    digits.push_back('e');
    digits += std::to_string(digitExponent);
    double value = 0.0;
    // from_chars rounds correctly to the nearest double, whatever the locale.
    const auto [ptr, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    (void)ptr;
    if (ec == std::errc::result_out_of_range) {
        if (scientific > 0) throw ArithmeticFault(FaultKind::Overflow);
        return 0.0;
    }
    return negative ? -value : value;
}

}  // namespace

double fieldNumber(std::string_view text) {
    SqueezedText in(text);
    if (in.peek() == '&') {
        SqueezedText afterAmpersand = in;
        afterAmpersand.advance();
        const char kind = lower(afterAmpersand.peek());
        if (kind == 'h' || kind == 'o') {
            afterAmpersand.advance();
            return radixNumber(afterAmpersand, kind == 'h' ? 16 : 8);
        }
    }
    return decimalNumber(in);
}

double roundHalfEven(double value) {
    if (!std::isfinite(value)) return value;
    const double below = std::floor(value);
    const double fraction = value - below;  // exact: below and value share their exponent range
    if (fraction < 0.5) return below;
    if (fraction > 0.5) return below + 1.0;
    return std::fmod(below, 2.0) == 0.0 ? below : below + 1.0;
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
    // Fifteen significant digits, correctly rounded with ties to even; to_chars ignores the
    // locale, which a window's process sets from the desktop.
    const auto result = std::to_chars(first, last, wholeNumber, std::chars_format::scientific, 14);
    const std::string_view printed(first, static_cast<std::size_t>(result.ptr - first));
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
