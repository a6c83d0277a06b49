// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace bindora::csv {

// Physical lines are counted in 64 bits: a table read a piece at a time may hold more lines than
// a 32-bit size counts.
using LineNumber = std::uint64_t;

// Malformed input, with the physical line (counted from 1) where it was found.
class CsvError : public std::runtime_error {
  public:
    CsvError(LineNumber line, const std::string& what);
    LineNumber line() const { return line_; }

  private:
    LineNumber line_;
};

// Which bytes end a line outside quotes. The first line end of a table decides: a lone CR there
// is a table written with classic Mac line ends.
enum class LineEnds : unsigned char {
    Undecided,       // no line end read yet
    LineFeed,        // LF or CRLF; a lone CR is part of a cell
    CarriageReturn,  // CR, LF or CRLF
};

// Thrown by a reader of a piece that is not the whole rest of the input, when what it reads
// next depends on bytes past the piece's end. Reading goes on from boundary() in a longer piece.
struct NeedMoreInput {};

// A place between records (or blank lines) where reading can stop and go on later.
struct Boundary {
    std::size_t position = 0;  // offset in the piece read
    LineNumber line = 1;       // the physical line starting there
    LineEnds lineEnds = LineEnds::Undecided;
};

// One record as read. The cells view the input where they can and otherwise (a quoted cell with
// doubled quotes) a buffer of the record, so they stay valid until the next read into it.
struct Record {
    std::vector<std::string_view> cells;
    LineNumber line = 0;  // where the record starts
    // The record's bytes without its line end.
    std::string_view raw;
    // No quote and no CR anywhere: the cells joined by the separator are `raw` itself, and
    // writing them back needs no quoting.
    bool plain = false;

  private:
    friend class Reader;
    std::deque<std::string> unescaped_;
    std::size_t unescapedUsed_ = 0;
};

// Reads RFC 4180 records: comma separator (or another one byte: a semicolon, a tab), double-quote
// quoting, CRLF or LF line ends, or, in a
// table whose first line ends in a lone CR, CR line ends too. A leading UTF-8 byte-order mark
// is passed over (hasByteOrderMark() tells) and empty lines are skipped; other bytes pass
// through unchanged.
//
// The input may be a piece of a longer one (`final` false): then the reader throws
// NeedMoreInput instead of taking the piece's end for the input's end.
class Reader {
  public:
    explicit Reader(std::string_view input, bool final = true, char separator = ',');
    // Goes on reading after an earlier record end: `input` starts at a record boundary, its
    // first physical line is `line` and its line ends are `lineEnds`; nothing there is taken
    // for a byte-order mark.
    static Reader continuing(std::string_view input, LineNumber line, LineEnds lineEnds,
                             bool final = true, char separator = ',');

    // Fills `record` with the next record; false at the end. Throws CsvError on malformed quoting.
    bool next(Record& record);
    // Passes over the next record, counting its cells and giving the line it starts on; false at
    // the end. Cheaper than next() and throws the same errors.
    bool skip(std::size_t& cellCount, LineNumber& line);

    // Byte offset of the next unread byte in the input, and its physical line.
    std::size_t position() const { return pos_; }
    LineNumber line() const { return line_; }
    LineEnds lineEnds() const { return lineEnds_; }
    // The last record boundary passed: after the last record or blank line read whole.
    const Boundary& boundary() const { return boundary_; }
    bool hasByteOrderMark() const { return byteOrderMark_; }

  private:
    Reader(std::string_view input, std::size_t pos, LineNumber line, LineEnds lineEnds, bool final,
           char separator);

    // Length of the line end at `at` (0 when there is none), throwing NeedMoreInput when it
    // depends on the byte after the piece.
    std::size_t lineEndAt(std::size_t at) const;
    void passLineEnd(std::size_t length);
    void markBoundary() { boundary_ = {pos_, line_, lineEnds_}; }
    // After the blank lines: false at the end of the input.
    bool atRecord();
    std::string_view readQuoted(Record& record);
    std::string_view readUnquoted();
    void countQuotedLineEnd(std::size_t at);
    // The common record: a physical line without any quote, which splits at separators alone. Gives
    // its length from the current position (up to its line end or the input's end); false when
    // the line holds a quote.
    bool quoteFreeLine(std::size_t& length) const;

    std::string_view input_;
    std::size_t pos_ = 0;
    LineNumber line_ = 1;
    LineEnds lineEnds_ = LineEnds::Undecided;
    bool final_ = true;
    char separator_ = ',';
    bool byteOrderMark_ = false;
    Boundary boundary_;
    Record scratch_;
};

// Appends one cell, quoted only when it holds the separator (',', ';' or '\t'), a double quote,
// CR or LF.
void appendCell(std::string& out, std::string_view cell, char separator = ',');

// The UTF-8 byte-order mark.
inline constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";

}  // namespace bindora::csv
