// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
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

// Reads RFC 4180 records: comma separator, double-quote quoting, CRLF or LF line ends. A
// leading UTF-8 byte-order mark is dropped and empty lines are skipped; other bytes pass
// through unchanged.
class Reader {
  public:
    explicit Reader(std::string_view input);

    // Fills `cells` with the next record and `line` with the line it starts on; false at the end.
    // The cells' storage is reused between calls. Throws CsvError on malformed quoting.
    bool next(std::vector<std::string>& cells, std::size_t& line);

  private:
    bool atLineEnd() const;
    void skipLineEnd();
    void readQuoted(std::string& cell);
    void readUnquoted(std::string& cell);

    std::string_view input_;
    std::size_t pos_ = 0;
    std::size_t line_ = 1;
};

// Appends one cell, quoted only when it holds a comma, a double quote, CR or LF.
void appendCell(std::string& out, std::string_view cell);

}  // namespace bindora::csv
