// SPDX-License-Identifier: MIT
#include "web/generator/html_text.h"

#include <array>
#include <cstdint>

namespace bindora::web {

// The output is reserved at the input's size as a minimum, since each escape only grows it: "a<b"
// becomes "a&lt;b".
std::string htmlText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            case '\r':
                out += "&#13;";
                break;
            case '\n':
                out += "&#10;";
                break;
            // Every other byte is copied as it is, so UTF-8 sequences pass through whole; the
            // apostrophe is not escaped, so attribute values must be double-quoted.
            default:
                out += c;
        }
    }
    return out;
}

std::string tableScrollStart(std::string_view id, std::string_view captionId) {
    // Both ids go through htmlText, so a quote in either cannot end its attribute early.
    return "<div id=\"" + htmlText(id) +
           "\" class=\"tableScroll\" tabindex=\"0\" role=\"region\" " + "aria-labelledby=\"" +
           htmlText(captionId) + "\">";
}

std::string base64(std::string_view bytes) {
    constexpr std::string_view digits =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    // Each 3 bytes become 4 characters, rounded up: 5 bytes reserve 8.
    out.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    // Each full group packs three bytes into a 24-bit number and emits four 6-bit digits, most
    // significant first.
    for (; i + 3 <= bytes.size(); i += 3) {
        const std::uint32_t n =
            static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i])) << 16 |
            static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i + 1])) << 8 |
            static_cast<unsigned char>(bytes[i + 2]);
        for (int shift : {18, 12, 6, 0}) out += digits[(n >> shift) & 63u];
    }
    // One leftover byte gives two digits and "==", two give three digits and "="; empty input
    // gives an empty string.
    const std::size_t rest = bytes.size() - i;
    if (rest > 0) {
        std::uint32_t n = static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i])) << 16;
        if (rest == 2)
            n |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i + 1])) << 8;
        out += digits[(n >> 18) & 63u];
        out += digits[(n >> 12) & 63u];
        out += rest == 2 ? digits[(n >> 6) & 63u] : '=';
        out += '=';
    }
    return out;
}

}  // namespace bindora::web
