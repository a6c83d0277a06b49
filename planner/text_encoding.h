// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace bindora::planner {

// How the planner reads a table's text. A table that is all UTF-8 (or starts with UTF-8's
// byte-order mark) is UTF-8. One that is not, but whose every byte is a character of
// Windows-1252 (the encoding older spreadsheets save a CSV file in on Windows), is read as
// Windows-1252: its header and the cells the planner reads are decoded for matching and for
// messages, while the output keeps the input's own bytes. Any other table (a byte that neither
// reads) is read as UTF-8, as it always was, its stray bytes shown as escapes.
enum class TextEncoding { Utf8, Windows1252 };

// Finds a table's encoding from its bytes, given piece by piece in order.
class EncodingScan {
  public:
    void add(std::string_view piece);
    // Whether more bytes can no longer change the answer.
    bool settled() const { return !utf8_ && undefined_; }
    // The encoding of the bytes given, when they are all of the table.
    TextEncoding encoding() const;

  private:
    bool byteOrderMark_ = true;  // the bytes so far begin UTF-8's byte-order mark
    std::size_t seen_ = 0;
    bool utf8_ = true;
    bool undefined_ = false;  // a byte Windows-1252 leaves without a character
    int need_ = 0;            // continuation bytes the UTF-8 sequence under way still needs
    unsigned char low_ = 0x80;
    unsigned char high_ = 0xBF;
};

TextEncoding encodingOf(std::string_view text);

// Windows-1252 text as UTF-8: every byte is one character (a byte it leaves undefined becomes
// U+FFFD, which a table read as Windows-1252 never holds).
std::string fromWindows1252(std::string_view text);

// UTF-8 text as Windows-1252, for the planner's own words written into a Windows-1252 table; a
// character it has no byte for becomes '?'.
std::string toWindows1252(std::string_view text);

// A cell as the planner reads it: itself in a UTF-8 table or when it is ASCII, otherwise
// decoded into `buffer`.
std::string_view decodedCell(std::string_view cell, TextEncoding encoding, std::string& buffer);

}  // namespace bindora::planner
