// SPDX-License-Identifier: MIT
#include "tools/planner/csv.h"

#include <cstring>

namespace bindora::csv {

namespace {
// These are the three bytes of a UTF-8 byte-order mark.
constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";
}  // namespace

CsvError::CsvError(std::size_t line, const std::string& what)
    : std::runtime_error(what), line_(line) {}

// Only a mark at the very start is skipped, and line_ stays at 1 because the mark is not a line.
Reader::Reader(std::string_view input) : input_(input) {
    if (input_.substr(0, byteOrderMark.size()) == byteOrderMark) pos_ = byteOrderMark.size();
}

// A lone CR is not a line end, so it stays inside an unquoted cell. At the end of input this
// returns false, so callers test for the end separately.
bool Reader::atLineEnd() const {
    if (pos_ >= input_.size()) return false;
    if (input_[pos_] == '\n') return true;
    return input_[pos_] == '\r' && pos_ + 1 < input_.size() && input_[pos_ + 1] == '\n';
}

void Reader::skipLineEnd() {
    // This relies on atLineEnd having been true: a CR here is always followed by LF, so two bytes
    // are skipped.
    pos_ += input_[pos_] == '\r' ? 2 : 1;
    ++line_;
}

bool Reader::next(std::vector<std::string>& cells, std::size_t& line) {
    while (atLineEnd()) skipLineEnd();
    if (pos_ >= input_.size()) return false;
    line = line_;
    std::size_t count = 0;
    for (;;) {
        // Strings are added only when the record is longer than any earlier one. Existing strings
        // are cleared and refilled, which keeps their capacity.
        if (count == cells.size()) cells.emplace_back();
        std::string& cell = cells[count++];
        cell.clear();
        if (input_[pos_] == '"') {
            readQuoted(cell);
        } else {
            readUnquoted(cell);
        }
        // Input that ends without a line break still closes the record.
        if (pos_ >= input_.size()) break;
        if (input_[pos_] == ',') {
            ++pos_;
            continue;
        }
        if (atLineEnd()) {
            skipLineEnd();
            break;
        }
        // This can only follow a quoted cell, since an unquoted cell stops only at a comma, a line
        // end or the end of input. For example, "a"b fails here.
        throw CsvError(line_, "text after the closing quote of a quoted cell");
    }
    // Cells left over from a longer earlier record are dropped.
    cells.resize(count);
    return true;
}

void Reader::readQuoted(std::string& cell) {
    // The opening line is saved because line_ keeps advancing over newlines inside the quotes.
    const std::size_t openedOn = line_;
    ++pos_;
    for (;;) {
        if (pos_ >= input_.size()) throw CsvError(openedOn, "a quoted cell is never closed");
        const char c = input_[pos_];
        if (c == '"') {
            // A doubled quote stands for one literal quote and does not close the cell.
            if (pos_ + 1 < input_.size() && input_[pos_ + 1] == '"') {
                cell.push_back('"');
                pos_ += 2;
                continue;
            }
            ++pos_;
            return;
        }
        // An embedded LF counts a physical line, so later records and errors report the right
        // line.
        if (c == '\n') ++line_;
        cell.push_back(c);
        ++pos_;
    }
}

void Reader::readUnquoted(std::string& cell) {
    const std::size_t start = pos_;
    while (pos_ < input_.size()) {
        const char c = input_[pos_];
        if (c == ',' || c == '\n') break;
        // A CR that is not followed by LF stays in the cell.
        if (c == '\r' && atLineEnd()) break;
        ++pos_;
    }
    cell.assign(input_.substr(start, pos_ - start));
}

void appendCell(std::string& out, std::string_view cell) {
    // One pass over the bytes: a set search would scan the cell once per special character.
    bool needsQuotes = false;
    // The flag is set if any byte is a comma, a quote, CR or LF.
    for (char c : cell) needsQuotes |= c == ',' || c == '"' || c == '\r' || c == '\n';
    if (!needsQuotes) {
        out.append(cell);
        return;
    }
    out.push_back('"');
    for (char c : cell) {
        // Each quote is doubled inside the quoted cell: a"b becomes "a""b".
        if (c == '"') out.push_back('"');
        out.push_back(c);
    }
    out.push_back('"');
}

}  // namespace bindora::csv
