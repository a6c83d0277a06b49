// SPDX-License-Identifier: MIT
#pragma once

// The module's structured answers to the page, written as JSON text that bindings.js parses:
// whatever a cell holds only ever becomes a JSON string.

#include <string>
#include <string_view>

namespace bindora::web {

// A JSON string of any bytes: quotes, backslashes and control bytes escaped, other bytes as
// they are (the page decodes the text as UTF-8, so a byte that is not UTF-8 becomes U+FFFD
// inside its string and never reaches the JSON's structure).
void appendJson(std::string& out, std::string_view text);

// A finite double as JSON: the shortest text that reads back the same.
std::string jsonNumber(double value);

// A JSON array of a range's items, each written by `each`.
template <typename Range, typename Each>
void appendJsonArray(std::string& out, const Range& items, Each each) {
    out.push_back('[');
    bool first = true;
    for (const auto& item : items) {
        if (!first) out.push_back(',');
        first = false;
        each(item);
    }
    out.push_back(']');
}

}  // namespace bindora::web
