// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <deque>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace bindora::csv {

// Malformed input, with the physical line (counted from 1) where it was found.
class CsvError : public std::runtime_error {
  public:
    CsvError(std::size_t line, const std::string& what);
    std::size_t line() const { return line_; }

  private:
    std::size_t line_;
};

// One record as read. The cells view the input where they can and otherwise (a quoted cell with
// doubled quotes) a buffer of the record, so they stay valid until the next read into it.
struct Record {
    std::vector<std::string_view> cells;
    std::size_t line = 0;  // where the record starts
    // The record's bytes without its line end.
    std::string_view raw;
    // No quote and no CR anywhere: the cells joined by commas are `raw` itself, and writing
    // them back needs no quoting.
    bool plain = false;

  private:
    friend class Reader;
    std::deque<std::string> unescaped_;
    std::size_t unescapedUsed_ = 0;
};

// Reads RFC 4180 records: comma separator, double-quote quoting, CRLF or LF line ends. A
// leading UTF-8 byte-order mark is dropped and empty lines are skipped; other bytes pass
// through unchanged.
class Reader {
  public:
    explicit Reader(std::string_view input);
    // Goes on reading after an earlier record end: `input` starts at a record boundary and
    // its first physical line is `line`; nothing there is taken for a byte-order mark.
    static Reader continuing(std::string_view input, std::size_t line);

    // Fills `record` with the next record; false at the end. Throws CsvError on malformed quoting.
    bool next(Record& record);
    // Passes over the next record, counting its cells and giving the line it starts on; false at
    // the end. Cheaper than next() and throws the same errors.
    bool skip(std::size_t& cellCount, std::size_t& line);

    // Byte offset of the next unread byte in the input, and its physical line.
    std::size_t position() const { return pos_; }
    std::size_t line() const { return line_; }

  private:
    Reader(std::string_view input, std::size_t pos, std::size_t line);

    void skipBlankLines();
    bool atLineEnd() const;
    void skipLineEnd();
    std::string_view readQuoted(Record& record);
    std::string_view readUnquoted();
    // The common record: a physical line without any quote, which splits at commas alone. Gives
    // its content and where the next line starts; false when the line holds a quote.
    bool quoteFreeLine(std::string_view& content, std::size_t& next) const;
    void finishLine(std::size_t next);

    std::string_view input_;
    std::size_t pos_ = 0;
    std::size_t line_ = 1;
    Record scratch_;
};

// Appends one cell, quoted only when it holds a comma, a double quote, CR or LF.
void appendCell(std::string& out, std::string_view cell);

}  // namespace bindora::csv
