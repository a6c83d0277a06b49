// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace bindora::planner {

// Text from the input (a cell, a header cell, a file name) as a message may show it on a
// terminal: what could move the cursor, colour or clear the screen, end the line or turn the
// text around is written as an escape, so that a cell can neither drive the terminal nor forge a
// line of its own. Tab, LF and CR become \t, \n and \r, other control bytes and bytes that are
// not UTF-8 \xNN (two hex digits), the C1 controls and the characters that set the direction of
// text \uNNNN, and a backslash is doubled so that an escape cannot be faked. Everything else,
// UTF-8 text in any script included, is kept as it is. The output table never passes through
// this: its cells are data and keep their bytes.
std::string printable(std::string_view text);

// The physical line (from 1; a line ends in LF, CRLF or CR) holding the text's first byte that
// is not part of well-formed UTF-8, or nullopt when all of it is UTF-8: a file saved in a
// spreadsheet's older encoding, whose cells a page shows with replacement characters.
std::optional<std::uint64_t> firstLineNotUtf8(std::string_view text);

}  // namespace bindora::planner
