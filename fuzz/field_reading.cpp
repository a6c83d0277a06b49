// SPDX-License-Identifier: MIT
#include "fuzz/field_reading.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

#include "core/arithmetic_fault.h"
#include "core/number_text.h"
#include "fuzz/property.h"

namespace bindora::fuzz {

namespace {

// Below this magnitude numberText must write plain digits; from it on, exponent form.
constexpr double plainDigitsLimit = 1e15;
// Fifteen significant digits are exact to half a unit of the last one, plus the final rounding
// to a double.
constexpr double exponentFormTolerance = 5e-15 + std::numeric_limits<double>::epsilon();
// Mantissa digits allowed in exponent form: one before the point and at most fourteen after it.
constexpr std::size_t significantDigits = 15;

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// "-"? then digits without a leading zero, or "0" alone.
bool isPlainWholeNumber(std::string_view text) {
    // Zero is the only text allowed to start with '0'; "-0" fails, because once the sign is
    // dropped its leading zero is rejected.
    if (text == "0") return true;
    if (!text.empty() && text.front() == '-') text.remove_prefix(1);
    if (text.empty() || text.front() == '0') return false;
    for (char c : text) {
        if (!isDigit(c)) return false;
    }
    return true;
}

// "-"? d[.ddd]E+dd: at most 15 significant digits, no trailing zero in the mantissa.
bool isExponentForm(std::string_view text) {
    // Empty text or a lone "-" has no "E+", so it is rejected before mantissa.front() is read; e
    // == 0 rejects an empty mantissa.
    if (!text.empty() && text.front() == '-') text.remove_prefix(1);
    const std::size_t e = text.find("E+");
    if (e == std::string_view::npos || e == 0) return false;
    const std::string_view mantissa = text.substr(0, e);
    const std::string_view exponent = text.substr(e + 2);
    if (mantissa.front() < '1' || mantissa.front() > '9') return false;
    if (mantissa.size() > 1) {
        const std::string_view fraction = mantissa.substr(1);
        // The fraction must be a point and at least one digit, not ending in zero: "1.5E+20"
        // passes, while "1.E+20" and "1.50E+20" fail.
        if (fraction.size() < 2 || fraction.front() != '.' || fraction.back() == '0') return false;
        // fraction.size() - 1 counts the digits after the point, so "1." followed by fifteen
        // digits fails.
        if (fraction.size() - 1 > significantDigits - 1) return false;
        for (char c : fraction.substr(1)) {
            if (!isDigit(c)) return false;
        }
    }
    // Two or three exponent digits, as in "E+15" or "E+308".
    if (exponent.size() < 2 || exponent.size() > 3) return false;
    for (char c : exponent) {
        if (!isDigit(c)) return false;
    }
    return true;
}

}  // namespace

FieldReading readField(std::string_view text) {
    try {
        // Any fault other than overflow aborts the run through require instead of becoming a
        // reading.
        return {false, fieldNumber(text)};
    } catch (const ArithmeticFault& fault) {
        require(fault.kind() == FaultKind::Overflow, "fieldNumber faults only with overflow");
        return {true, 0};
    }
}

bool sameReading(FieldReading a, FieldReading b) {
    // Two overflows match whatever their values; one overflow against a number never matches.
    if (a.overflow || b.overflow) return a.overflow == b.overflow;
    // Bits rather than == are compared, so a reading of 0 and one of -0 count as different.
    return std::bit_cast<std::uint64_t>(a.value) == std::bit_cast<std::uint64_t>(b.value);
}

void checkWrittenWholeNumber(double wholeNumber) {
    const std::string text = numberText(wholeNumber);
    // For 123, numberText must give "123", which reads back exactly; 1e15 itself already takes the
    // exponent-form branch.
    if (std::fabs(wholeNumber) < plainDigitsLimit) {
        require(isPlainWholeNumber(text), "numberText writes plain digits below 10^15");
        const FieldReading back = readField(text);
        require(!back.overflow && back.value == wholeNumber,
                "a number below 10^15 reads back as itself");
        return;
    }
    require(isExponentForm(text), "numberText writes exponent form from 10^15 on");
    const FieldReading back = readField(text);
    // Rounding to 15 digits may lift the largest doubles just beyond the range.
    if (back.overflow) {
        require(std::fabs(wholeNumber) > 1.79769313486231e308,
                "only the largest doubles overflow when read back");
        return;
    }
    // The bound is relative to the number, so larger numbers may read back further off in absolute
    // terms.
    require(std::fabs(back.value - wholeNumber) <= exponentFormTolerance * std::fabs(wholeNumber),
            "exponent form reads back within its 15th digit");
    // Writing the read-back number again must give the same text, so the text is stable under
    // repeated reading and writing.
    require(numberText(back.value) == text, "exponent form written again is the same text");
}

void checkOutputText(std::string_view text) {
    // An empty output is accepted without being read.
    if (text.empty()) return;
    const FieldReading written = readField(text);
    if (written.overflow) {
        // An output that overflows on reading is accepted only in exponent form.
        require(isExponentForm(text), "an output that overflows is in exponent form");
        return;
    }
    require(std::isfinite(written.value), "an output reads as a finite number");
    // roundHalfEven leaves the value unchanged only when it is already whole.
    require(roundHalfEven(written.value) == written.value, "an output is a whole number");
    require(numberText(written.value) == text, "an output is numberText of what it reads as");
    // After matching numberText exactly, the text also gets the checks for its magnitude.
    checkWrittenWholeNumber(written.value);
}

}  // namespace bindora::fuzz
