// SPDX-License-Identifier: MIT
#include "planner/text_encoding.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "planner/csv.h"

namespace bindora::planner {

namespace {

// The characters of bytes 0x80 to 0x9F; 0 where Windows-1252 has none. From 0xA0 on, a byte is
// the code point of the same number.
constexpr std::array<char16_t, 32> high1252{
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// Bytes below 0x80 and from 0xA0 on are their own code points; byte 0x85, say, reads entry 5 of
// high1252, and an entry of 0 gives U+FFFD.
std::uint32_t characterOf(unsigned char byte) {
    if (byte < 0x80 || byte >= 0xA0) return byte;
    const char16_t point = high1252[byte - 0x80];
    return point == 0 ? 0xFFFD : point;
}

// Only code points below 0x10000 are written, in at most three bytes, which covers all characterOf
// gives; 0xE9 becomes 0xC3 (0xC0 | 3) then 0xA9 (0x80 | 0x29).
void appendUtf8(std::string& out, std::uint32_t point) {
    if (point < 0x80) {
        out.push_back(static_cast<char>(point));
    } else if (point < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (point >> 6)));
        out.push_back(static_cast<char>(0x80 | (point & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xE0 | (point >> 12)));
        out.push_back(static_cast<char>(0x80 | ((point >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (point & 0x3F)));
    }
}

bool ascii(std::string_view text) {
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

}  // namespace

// need_, low_ and high_ carry a UTF-8 sequence split between pieces over into the next call.
void EncodingScan::add(std::string_view piece) {
    for (char c : piece) {
        const auto byte = static_cast<unsigned char>(c);
        if (seen_ < csv::byteOrderMark.size()) {
            byteOrderMark_ = byteOrderMark_ && c == csv::byteOrderMark[seen_];
            ++seen_;
        }
        if (byte >= 0x80 && byte < 0xA0 && high1252[byte - 0x80] == 0) undefined_ = true;
        // Once the bytes are not UTF-8, only an undefined byte can still change the answer, and
        // after one nothing later in the piece can.
        if (!utf8_) {
            if (undefined_) return;
            continue;
        }
        if (need_ > 0) {
            // low_ and high_ narrow only the first continuation byte after E0, ED, F0 and F4, as
            // well-formed UTF-8 requires: E0 80 80 is refused, E0 A0 80 taken; later ones range
            // over 0x80 to 0xBF.
            if (byte < low_ || byte > high_) {
                utf8_ = false;
            } else {
                --need_;
                low_ = 0x80;
                high_ = 0xBF;
            }
            continue;
        }
        if (byte < 0x80) continue;
        if (byte >= 0xC2 && byte <= 0xDF) {
            need_ = 1;
        } else if (byte >= 0xE0 && byte <= 0xEF) {
            need_ = 2;
            if (byte == 0xE0) low_ = 0xA0;
            if (byte == 0xED) high_ = 0x9F;
        } else if (byte >= 0xF0 && byte <= 0xF4) {
            need_ = 3;
            if (byte == 0xF0) low_ = 0x90;
            if (byte == 0xF4) high_ = 0x8F;
        } else {
            // C0, C1, F5 to FF and a continuation byte with no lead all end UTF-8.
            utf8_ = false;
        }
    }
}

TextEncoding EncodingScan::encoding() const {
    const bool marked = byteOrderMark_ && seen_ == csv::byteOrderMark.size();
    // A sequence cut off at the end leaves need_ above zero, so the text is not UTF-8; a mark
    // counts only once all its bytes matched, and an undefined byte makes it UTF-8 regardless.
    if ((utf8_ && need_ == 0) || marked || undefined_) return TextEncoding::Utf8;
    return TextEncoding::Windows1252;
}

TextEncoding encodingOf(std::string_view text) {
    EncodingScan scan;
    scan.add(text);
    return scan.encoding();
}

std::string fromWindows1252(std::string_view text) {
    std::string out;
    out.reserve(text.size() + text.size() / 4);
    for (char c : text) appendUtf8(out, characterOf(static_cast<unsigned char>(c)));
    return out;
}

std::string toWindows1252(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        const auto lead = static_cast<unsigned char>(text[at]);
        // The length comes from the lead byte alone, cut at the end of the text; continuation
        // bytes are not checked. C3 A9 has length 2, mask 0x3F >> 1 = 0x1F, point (0x03 << 6) |
        // 0x29 = 0xE9.
        std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        length = std::min(length, text.size() - at);
        std::uint32_t point = length == 1 ? lead : lead & (0x3F >> (length - 1));
        for (std::size_t i = 1; i < length; ++i) {
            point = (point << 6) | (static_cast<unsigned char>(text[at + i]) & 0x3F);
        }
        at += length;
        if (point < 0x80 || (point >= 0xA0 && point <= 0xFF)) {
            out.push_back(static_cast<char>(point));
            continue;
        }
        const auto found = std::find(high1252.begin(), high1252.end(), point);
        out.push_back(found != high1252.end() && point != 0
                          ? static_cast<char>(0x80 + (found - high1252.begin()))
                          : '?');
    }
    return out;
}

std::string_view decodedCell(std::string_view cell, TextEncoding encoding, std::string& buffer) {
    // ASCII reads the same in both encodings, so such a cell comes back without a copy; a decoded
    // one points into `buffer` and lasts while it does.
    if (encoding == TextEncoding::Utf8 || ascii(cell)) return cell;
    buffer = fromWindows1252(cell);
    return buffer;
}

}  // namespace bindora::planner
