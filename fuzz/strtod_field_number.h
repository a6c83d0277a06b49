// SPDX-License-Identifier: MIT
#pragma once

#include <string_view>

#include "fuzz/field_reading.h"

namespace bindora::fuzz {

// fieldNumber worked out a second way, to compare with: the number is cut out of the text by a
// plain scan of the field grammar and converted by the C library's strtod, which rounds
// correctly and knows nothing of the calculation's own shortcuts.
FieldReading strtodFieldNumber(std::string_view text);

}  // namespace bindora::fuzz
