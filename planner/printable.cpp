// SPDX-License-Identifier: MIT
#include "planner/printable.h"

#include <cstddef>
#include <cstdint>

namespace bindora::planner {

namespace {

constexpr char hexDigits[] = "0123456789ABCDEF";

void appendByte(std::string& out, unsigned char byte) {
    out += "\\x";
    out += hexDigits[byte >> 4];
    out += hexDigits[byte & 0xF];
}

void appendCodePoint(std::string& out, std::uint32_t point) {
    out += "\\u";
    for (int shift = 12; shift >= 0; shift -= 4) out += hexDigits[(point >> shift) & 0xF];
}

// The length of the well-formed UTF-8 sequence at `text[at]`, and its code point; 0 when the
// bytes there are not one (a stray continuation byte, an overlong form, a surrogate, a code
// point past U+10FFFF, a sequence cut short).
std::size_t sequenceAt(std::string_view text, std::size_t at, std::uint32_t& point) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[at + i]); };
    const unsigned char lead = byte(0);
    std::size_t length = 0;
    unsigned char low = 0x80;  // the second byte's range, narrower after some lead bytes
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        point = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        point = lead & 0x0F;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        point = lead & 0x07;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return 0;
    }
    if (text.size() - at < length) return 0;
    for (std::size_t i = 1; i < length; ++i) {
        const unsigned char next = byte(i);
        if (next < (i == 1 ? low : 0x80) || next > (i == 1 ? high : 0xBF)) return 0;
        point = (point << 6) | (next & 0x3F);
    }
    return length;
}

// C1 controls (some terminals take U+009B as the start of a command) and the marks, embeddings,
// overrides and isolates that reorder text on screen, with the line and paragraph separators.
bool shownAsEscape(std::uint32_t point) {
    return (point >= 0x80 && point <= 0x9F) || point == 0x200E || point == 0x200F ||
           (point >= 0x2028 && point <= 0x202E) || (point >= 0x2066 && point <= 0x2069);
}

}  // namespace

std::string printable(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        const auto c = static_cast<unsigned char>(text[at]);
        if (c < 0x80) {
            switch (c) {
                case '\t':
                    out += "\\t";
                    break;
                case '\n':
                    out += "\\n";
                    break;
                case '\r':
                    out += "\\r";
                    break;
                case '\\':
                    out += "\\\\";
                    break;
                default:
                    if (c < 0x20 || c == 0x7F) {
                        appendByte(out, c);
                    } else {
                        out += static_cast<char>(c);
                    }
            }
            ++at;
            continue;
        }
        std::uint32_t point = 0;
        const std::size_t length = sequenceAt(text, at, point);
        if (length == 0) {
            appendByte(out, c);
            ++at;
        } else if (shownAsEscape(point)) {
            appendCodePoint(out, point);
            at += length;
        } else {
            out.append(text.substr(at, length));
            at += length;
        }
    }
    return out;
}

std::optional<std::uint64_t> firstLineNotUtf8(std::string_view text) {
    std::uint64_t line = 1;
    for (std::size_t at = 0; at < text.size();) {
        const auto c = static_cast<unsigned char>(text[at]);
        if (c < 0x80) {
            if (c == '\n' || (c == '\r' && (at + 1 == text.size() || text[at + 1] != '\n'))) ++line;
            ++at;
            continue;
        }
        std::uint32_t point = 0;
        const std::size_t length = sequenceAt(text, at, point);
        if (length == 0) return line;
        at += length;
    }
    return std::nullopt;
}

}  // namespace bindora::planner
