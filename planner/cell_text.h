// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "planner/text_encoding.h"

namespace bindora::planner {

// The full-width forms that East Asian spreadsheets and input methods write for the characters
// of a number or a unit, and the ASCII character each is read as in a table: "１２．５" is
// 12.5 and "濃度（nM）" gives its unit in parentheses. The window reads its boxes as typed, so
// only the table planner reads these.
struct FullWidthForm {
    char32_t point;
    char ascii;
};
inline constexpr FullWidthForm fullWidthForms[] = {
    {U'\uFF10', '0'}, {U'\uFF11', '1'}, {U'\uFF12', '2'}, {U'\uFF13', '3'}, {U'\uFF14', '4'},
    {U'\uFF15', '5'}, {U'\uFF16', '6'}, {U'\uFF17', '7'}, {U'\uFF18', '8'}, {U'\uFF19', '9'},
    {U'\uFF0B', '+'}, {U'\uFF0D', '-'}, {U'\uFF0E', '.'}, {U'\uFF08', '('}, {U'\uFF09', ')'},
    {U'\uFF3B', '['}, {U'\uFF3D', ']'}, {U'\uFF45', 'e'}, {U'\uFF25', 'E'}, {U'\u3000', ' '},
};

// The text with each full-width form above written as its ASCII character; the text itself
// when it holds none, otherwise the changed copy in `buffer`.
std::string_view withAsciiForms(std::string_view text, std::string& buffer);

// A cell the planner reads (a header cell or a number cell) as it reads it: decoded from the
// table's encoding, its full-width forms made ASCII. `buffer` holds a changed copy.
std::string_view cellAsRead(std::string_view cell, TextEncoding encoding, std::string& buffer);

// The header cells as the planner reads them.
std::vector<std::string> headerAsRead(const std::vector<std::string_view>& cells,
                                      TextEncoding encoding);

}  // namespace bindora::planner
