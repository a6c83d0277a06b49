// SPDX-License-Identifier: MIT
#include "planner/cell_text.h"

#include <algorithm>

namespace bindora::planner {

namespace {

// The full-width form whose UTF-8 bytes start `text` at `at`, or nullptr. Every one is three
// bytes long (U+3000 to U+FFFF).
const FullWidthForm* formAt(std::string_view text, std::size_t at) {
    if (text.size() - at < 3) return nullptr;
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[at + i]); };
    if ((byte(0) & 0xF0) != 0xE0) return nullptr;
    const char32_t point = (char32_t(byte(0) & 0x0F) << 12) | (char32_t(byte(1) & 0x3F) << 6) |
                           char32_t(byte(2) & 0x3F);
    for (const FullWidthForm& form : fullWidthForms) {
        if (form.point == point && (byte(1) & 0xC0) == 0x80 && (byte(2) & 0xC0) == 0x80) {
            return &form;
        }
    }
    return nullptr;
}

}  // namespace

std::string_view withAsciiForms(std::string_view text, std::string& buffer) {
    // Every form starts with a byte 0xE0 to 0xEF; most cells hold none (this runs for every cell
    // a table's rows are read from).
    if (std::none_of(text.begin(), text.end(),
                     [](char c) { return (static_cast<unsigned char>(c) & 0xF0) == 0xE0; })) {
        return text;
    }
    std::size_t at = 0;
    while (at < text.size() && !formAt(text, at)) ++at;
    if (at == text.size()) return text;
    buffer.assign(text.substr(0, at));
    while (at < text.size()) {
        if (const FullWidthForm* form = formAt(text, at)) {
            buffer.push_back(form->ascii);
            at += 3;
        } else {
            buffer.push_back(text[at++]);
        }
    }
    return buffer;
}

std::string_view cellAsRead(std::string_view cell, TextEncoding encoding, std::string& buffer) {
    std::string decoded;
    const std::string_view text = decodedCell(cell, encoding, decoded);
    std::string folded;
    const std::string_view read = withAsciiForms(text, folded);
    if (read.data() == cell.data()) return cell;
    buffer = read.data() == folded.data() ? std::move(folded) : std::move(decoded);
    return buffer;
}

std::vector<std::string> headerAsRead(const std::vector<std::string_view>& cells,
                                      TextEncoding encoding) {
    std::vector<std::string> out;
    out.reserve(cells.size());
    std::string buffer;
    for (std::string_view cell : cells) out.emplace_back(cellAsRead(cell, encoding, buffer));
    return out;
}

}  // namespace bindora::planner
