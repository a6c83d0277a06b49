// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string>

namespace bindora {

// Correctly rounded conversions between decimal text and doubles that ignore the locale, which
// a window's process takes from the desktop. Both give the same bytes on every build of the
// program, whichever standard library carries them.

// The double nearest to `text`, digits with an optional "e" exponent and no sign (such as
// "12345e-3"). Empty when the value rounds to zero or to infinity; a subnormal result is kept.
std::optional<double> nearestDouble(const std::string& text);

// `value` in scientific form with `fractionDigits` digits after the point, ties to even:
// "1.50000000000000e+15", "-2.5e-07" (lower-case "e", a sign and at least two digits after it).
std::string scientificText(double value, int fractionDigits);

}  // namespace bindora
