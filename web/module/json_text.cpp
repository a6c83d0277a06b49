// SPDX-License-Identifier: MIT
#include "web/module/json_text.h"

#include <cstdio>
#include <cstdlib>

namespace bindora::web {

void appendJson(std::string& out, std::string_view text) {
    static constexpr char hex[] = "0123456789abcdef";
    out.push_back('"');
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out.push_back('\\');
            out.push_back(c);
        } else if (byte < 0x20) {
            out.append("\\u00");
            out.push_back(hex[byte >> 4]);
            out.push_back(hex[byte & 15]);
        } else {
            out.push_back(c);
        }
    }
    out.push_back('"');
}

std::string jsonNumber(double value) {
    char buffer[32];
    // Tries 15, then 16, then 17 significant digits, and stops at the first text that reads back
    // equal; 0.1 stops at 15.
    for (int digits = 15; digits <= 17; ++digits) {
        std::snprintf(buffer, sizeof buffer, "%.*g", digits, value);
        if (std::strtod(buffer, nullptr) == value) break;
    }
    return buffer;
}

}  // namespace bindora::web
