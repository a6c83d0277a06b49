// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>

#include "core/bands.h"
#include "plan/exact_number.h"

namespace bindora::plan {

// A number as the page's script would write it (its shortest text that reads back as the same
// number; plain digits from 1e-7 up to 1e21, exponent form outside).
std::string shortestText(double value);

// A number to three significant figures, trailing zeros kept ("2.00", "0.0625"); plain digits
// for whole numbers from 1000 up to 1e21 ("36600"), exponent form below 1e-6 ("1.23e-7").
// Exact halves round away from zero.
std::string threeFigures(double value);

// Significant figures worked out exactly, written as threeFigures writes its own.
std::string writtenFigures(const exact::Figures& figures);

// A ratio to three significant figures, or as many more as it takes for the text to lie on
// the same side of each of the band's bounds as the ratio itself (0.4996 is "0.4996", not
// "0.500"), so that whoever reads it can check the judgement by hand.
std::string ratioText(double ratio, Band band);

// Whether the whole text (blanks around it aside) is one decimal number with a point, such as
// "2", "-0.5" or "1e3": what a field of the plan's settings must hold to be trusted, where a
// window box would read "2x" as 2.
bool isDecimalNumber(std::string_view text);

// Whether the text starts with a number but goes on after it ("2x", "2.5.1", "130 µL"): a window
// box would read the number and drop the rest; a field of the plan refuses it, saying so.
bool goesOnAfterNumber(std::string_view text);
inline constexpr std::string_view goesOnAfterNumberText =
    "goes on after its number: type the number alone";

}  // namespace bindora::plan
