// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>

namespace bindora::fuzz {

// What reading a field's text gives: a number, or the overflow fault.
struct FieldReading {
    bool overflow = false;
    double value = 0;
};

// fieldNumber, with its overflow fault turned into a result; any other fault breaks a property.
FieldReading readField(std::string_view text);

// Both overflow, or both give the same bits (same text after blanks are dropped, same number).
bool sameReading(FieldReading a, FieldReading b);

// The checks on a whole number as numberText writes it: plain digits that read back as the
// same number below 10^15, otherwise exponent form that reads back within the 15th digit.
void checkWrittenWholeNumber(double wholeNumber);

// The checks on a text the calculation writes into an output box: empty, or what numberText
// writes for the number it reads as.
void checkOutputText(std::string_view text);

}  // namespace bindora::fuzz
