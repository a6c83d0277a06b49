// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace bindora {

// The number at the start of a field's text; text holding no number reads as 0. Blanks, tabs
// and line feeds anywhere are ignored, the decimal point is always ".", "&H"/"&O" prefixes read
// hexadecimal/octal as 16- or 32-bit two's complement. Throws ArithmeticFault (overflow) for a
// number beyond the double range or hexadecimal/octal wider than 32 bits; underflow reads as 0.
double fieldNumber(std::string_view text);

// The same without the fault: empty where fieldNumber throws. For code that only asks whether a
// text is in range, where an exception per out-of-range cell would cost more than the reading.
std::optional<double> fieldNumberInRange(std::string_view text);

// What follows the number fieldNumber reads at the start of a text, from the first character
// after it that is not a blank: the window ignores it. Empty when the whole text was read; the
// whole text when it starts with no number.
std::string_view fieldNumberRest(std::string_view text);

// The decimal number a field's text spells, exactly as typed: its value is the significant
// digits times ten to `exponent` (no digits: 0). What fieldNumber rounds to a double, so that
// a figure worked out from the text can be exact where the double is not.
struct TypedDecimal {
    bool negative = false;
    std::string digits;  // without leading or trailing zeros
    std::int64_t exponent = 0;
};

// Empty for a "&H" or "&O" text, which spells a whole number a double holds exactly. An
// exponent beyond the double range saturates (far beyond it), as fieldNumber's does.
std::optional<TypedDecimal> fieldDecimal(std::string_view text);

// Nearest whole number, exact halves to the even neighbour.
double roundHalfEven(double value);

// Text of a whole number as written into an output box: plain digits below 10^15 in magnitude,
// otherwise up to 15 significant digits in exponent form ("1.5E+15"). Negative zero is "0".
std::string numberText(double wholeNumber);

}  // namespace bindora
