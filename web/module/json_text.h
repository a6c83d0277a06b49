// SPDX-License-Identifier: MIT
#pragma once

// The JSON texts of a string and of a number, for the module's JSON writer (json_writer.h).

#include <string>
#include <string_view>

namespace bindora::web {

// A JSON string of any bytes: quotes, backslashes and control bytes escaped, other bytes as
// they are (the page decodes the text as UTF-8, so a byte that is not UTF-8 becomes U+FFFD
// inside its string and never reaches the JSON's structure).
void appendJson(std::string& out, std::string_view text);

// A finite double as JSON: the shortest text that reads back the same.
std::string jsonNumber(double value);

}  // namespace bindora::web
