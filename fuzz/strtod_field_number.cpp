// SPDX-License-Identifier: MIT
#include "fuzz/strtod_field_number.h"

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "fuzz/property.h"

namespace bindora::fuzz {

namespace {

// Largest magnitude an &H or &O number may reach; one digit that takes it beyond this makes the
// reading an overflow.
constexpr std::uint64_t widest = 0xFFFFFFFF;  // 32 bits
// Values up to this read in 16-bit two's complement; larger ones read in 32-bit.
constexpr std::uint64_t narrow = 0xFFFF;      // 16 bits

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}
char lower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}
bool isSign(char c) {
    return c == '+' || c == '-';
}

// Space, tab and line feed are dropped wherever they stand before any parsing.
std::string withoutBlanks(std::string_view text) {
    std::string kept;
    for (char c : text) {
        if (c != ' ' && c != '\t' && c != '\n') kept.push_back(c);
    }
    return kept;
}

// Starts at radix so that a byte that is neither a digit nor a to f gives -1, as does '8' or '9'
// in radix 8.
int digitValue(char c, int radix) {
    int value = radix;
    if (isDigit(c)) value = c - '0';
    if (lower(c) >= 'a' && lower(c) <= 'f') value = lower(c) - 'a' + 10;
    return value < radix ? value : -1;
}

// Two's complement of the narrowest of 16 or 32 bits that holds the value.
FieldReading radixReading(std::string_view digits, int radix) {
    std::uint64_t value = 0;
    for (char c : digits) {
        const int d = digitValue(c, radix);
        // Reading stops at the first byte that is not a digit of the radix; no digits at all gives
        // 0.
        if (d < 0) break;
        value = value * static_cast<std::uint64_t>(radix) + static_cast<std::uint64_t>(d);
        if (value > widest) return {true, 0};
    }
    // "&HFFFF" is 65535, within narrow, so the width is 65536 and 65535 >= 32768 reads as -1;
    // "&H10000" takes the 32-bit width and stays 65536.
    const std::uint64_t width = value <= narrow ? narrow + 1 : widest + 1;
    const bool negative = value >= width / 2;
    const double magnitude = static_cast<double>(negative ? width - value : value);
    return {false, negative ? -magnitude : magnitude};
}

FieldReading decimalReading(std::string_view s) {
    std::string matched;
    std::size_t i = 0;
    // At most one leading sign is taken, and a second point ends the number.
    if (i < s.size() && isSign(s[i])) matched.push_back(s[i++]);
    bool sawDigit = false;
    bool sawPoint = false;
    for (; i < s.size(); ++i) {
        if (isDigit(s[i])) {
            sawDigit = true;
        } else if (s[i] == '.' && !sawPoint) {
            sawPoint = true;
        } else {
            break;
        }
        matched.push_back(s[i]);
    }
    // With no digit, even after a sign or a point, the reading is zero without overflow.
    if (!sawDigit) return {};
    // An exponent letter counts only with digits after it; "D" is strtod's "e".
    if (i < s.size() && (lower(s[i]) == 'e' || lower(s[i]) == 'd')) {
        std::string exponent = "e";
        std::size_t j = i + 1;
        if (j < s.size() && isSign(s[j])) exponent.push_back(s[j++]);
        for (; j < s.size() && isDigit(s[j]); ++j) exponent.push_back(s[j]);
        // Without digits after the letter and its sign the exponent is dropped, so "1e+" reads as
        // 1.
        if (isDigit(exponent.back())) matched += exponent;
    }
    // errno is cleared so a stale ERANGE is not taken as this call's; an underflow's finite result
    // is kept as a number.
    errno = 0;
    char* end = nullptr;
    const double value = std::strtod(matched.c_str(), &end);
    require(end == matched.c_str() + matched.size(), "strtod reads the whole matched number");
    if (errno == ERANGE && std::isinf(value)) return {true, 0};
    return {false, value};
}

}  // namespace

FieldReading strtodFieldNumber(std::string_view text) {
    const std::string s = withoutBlanks(text);
    // "&H" or "&O" in either case, after blanks are dropped, switches to a hex or octal reading of
    // the rest.
    if (s.size() >= 2 && s[0] == '&' && (lower(s[1]) == 'h' || lower(s[1]) == 'o')) {
        return radixReading(std::string_view(s).substr(2), lower(s[1]) == 'h' ? 16 : 8);
    }
    return decimalReading(s);
}

}  // namespace bindora::fuzz
