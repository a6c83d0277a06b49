// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string_view>

namespace bindora {

// The number of a field text in its most common shape, found without the general reader: the
// whole text is an optional sign, then digits with at most one point, at most 19 digits in all
// and at least one, and the digits form a whole number below 2^53. Such a number is exactly
// the quotient of two exact doubles, so one division rounds it correctly, as the general
// reader does. An empty text is 0. Any other text gives nothing.
std::optional<double> plainNumber(std::string_view text);

}  // namespace bindora
