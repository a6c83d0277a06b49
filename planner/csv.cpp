// SPDX-License-Identifier: MIT
#include "planner/csv.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

namespace bindora::csv {

namespace {

// The bytes that make a cell need quotes when written, with each separator a table is written
// with.
constexpr std::array<bool, 256> quotedBytes(char separator) {
    std::array<bool, 256> table{};
    for (char c : {separator, '"', '\r', '\n'}) table[static_cast<unsigned char>(c)] = true;
    return table;
}
constexpr std::array<bool, 256> quotedWithComma = quotedBytes(',');
constexpr std::array<bool, 256> quotedWithSemicolon = quotedBytes(';');
constexpr std::array<bool, 256> quotedWithTab = quotedBytes('\t');

// Word-at-a-time byte tests: the high bit of every byte of `word` that equals the byte in
// `pattern` (a byte repeated eight times), exactly, with no borrow between neighbours.
constexpr std::uint64_t byteOnes = 0x0101010101010101ull;
constexpr std::uint64_t lowBits = 0x7F7F7F7F7F7F7F7Full;
std::uint64_t matchingBytes(std::uint64_t word, std::uint64_t pattern) {
    const std::uint64_t x = word ^ pattern;
    return ~(((x & lowBits) + lowBits) | x | lowBits);
}
// How many bytes a matchingBytes() result marks.
std::size_t markedBytes(std::uint64_t marks) {
    return static_cast<std::size_t>(((marks >> 7) * byteOnes) >> 56);
}

// Eight bytes with the first in memory as the least significant byte, whatever the machine's
// byte order: "the bytes before a mark" are then the bits below it.
static_assert(std::endian::native == std::endian::little || std::endian::native == std::endian::big,
              "the CSV scanner reads words in little- or big-endian byte order");
std::uint64_t loadWord(const char* at) {
    std::uint64_t word = 0;
    std::memcpy(&word, at, sizeof word);
    if constexpr (std::endian::native == std::endian::big) word = __builtin_bswap64(word);
    return word;
}

// The common case, eight bytes at a time: the physical line from `from`, if it holds no quote,
// ends at `end` (its line-end byte, or the input's end) and has `commas` separators. The line
// ends at LF, or also at CR when `carriageReturns`.
bool countQuoteFreeLine(std::string_view input, std::size_t from, bool carriageReturns,
                        char separator, std::size_t& commas, std::size_t& end) {
    constexpr std::uint64_t lineFeeds = byteOnes * '\n';
    constexpr std::uint64_t returns = byteOnes * '\r';
    constexpr std::uint64_t quotes = byteOnes * '"';
    const std::uint64_t commaBytes = byteOnes * static_cast<unsigned char>(separator);
    std::size_t count = 0;
    std::size_t i = from;
    for (; i + 8 <= input.size(); i += 8) {
        const std::uint64_t word = loadWord(input.data() + i);
        std::uint64_t stops = matchingBytes(word, lineFeeds) | matchingBytes(word, quotes);
        if (carriageReturns) stops |= matchingBytes(word, returns);
        const std::uint64_t commaMarks = matchingBytes(word, commaBytes);
        if (stops == 0) {
            count += markedBytes(commaMarks);
            continue;
        }
        const std::uint64_t firstStop = stops & (~stops + 1);
        const std::size_t at = static_cast<std::size_t>(std::countr_zero(firstStop)) / 8;
        if (input[i + at] == '"') return false;
        commas = count + markedBytes(commaMarks & (firstStop - 1));
        end = i + at;
        return true;
    }
    for (; i < input.size(); ++i) {
        const char c = input[i];
        if (c == '"') return false;
        if (c == '\n' || (carriageReturns && c == '\r')) break;
        count += c == separator ? 1 : 0;
    }
    commas = count;
    end = i;
    return true;
}

}  // namespace

CsvError::CsvError(LineNumber line, const std::string& what)
    : std::runtime_error(what), line_(line) {}

Reader::Reader(std::string_view input, std::size_t pos, LineNumber line, LineEnds lineEnds,
               bool final, char separator)
    : input_(input),
      pos_(pos),
      line_(line),
      lineEnds_(lineEnds),
      final_(final),
      separator_(separator) {
    markBoundary();
}

Reader::Reader(std::string_view input, bool final, char separator)
    : Reader(input, 0, 1, LineEnds::Undecided, final, separator) {
    if (input.substr(0, byteOrderMark.size()) == byteOrderMark) {
        pos_ = byteOrderMark.size();
        byteOrderMark_ = true;
        markBoundary();
    } else if (!final && input.size() < byteOrderMark.size() &&
               byteOrderMark.substr(0, input.size()) == input) {
        throw NeedMoreInput();
    }
}

Reader Reader::continuing(std::string_view input, LineNumber line, LineEnds lineEnds, bool final,
                          char separator) {
    return Reader(input, 0, line, lineEnds, final, separator);
}

std::size_t Reader::lineEndAt(std::size_t at) const {
    if (at >= input_.size()) return 0;
    const char c = input_[at];
    if (c == '\n') return 1;
    if (c != '\r') return 0;
    if (at + 1 < input_.size()) {
        if (input_[at + 1] == '\n') return 2;
    } else if (!final_) {
        throw NeedMoreInput();  // CR LF, or a lone CR?
    }
    return lineEnds_ == LineEnds::LineFeed ? 0 : 1;
}

void Reader::passLineEnd(std::size_t length) {
    if (lineEnds_ == LineEnds::Undecided) {
        lineEnds_ =
            length == 1 && input_[pos_] == '\r' ? LineEnds::CarriageReturn : LineEnds::LineFeed;
    }
    pos_ += length;
    ++line_;
}

bool Reader::atRecord() {
    while (const std::size_t length = lineEndAt(pos_)) {
        passLineEnd(length);
        markBoundary();
    }
    if (pos_ < input_.size()) return true;
    if (!final_) throw NeedMoreInput();
    return false;
}

bool Reader::quoteFreeLine(std::size_t& length) const {
    std::size_t commas = 0;
    std::size_t end = 0;
    if (!countQuoteFreeLine(input_, pos_, lineEnds_ != LineEnds::LineFeed, separator_, commas,
                            end)) {
        return false;
    }
    if (end == input_.size() && !final_) throw NeedMoreInput();
    // Reading LF line ends, a CR belongs to the line end only right before the LF.
    if (end < input_.size() && end > pos_ && input_[end] == '\n' && input_[end - 1] == '\r') --end;
    length = end - pos_;
    return true;
}

bool Reader::next(Record& record) {
    if (!atRecord()) return false;
    record.line = line_;
    record.cells.clear();
    record.unescapedUsed_ = 0;

    std::size_t length = 0;
    if (quoteFreeLine(length)) {
        const std::string_view content = input_.substr(pos_, length);
        for (std::size_t from = 0;;) {
            const std::size_t comma = content.find(separator_, from);
            record.cells.push_back(content.substr(from, comma - from));
            if (comma == std::string_view::npos) break;
            from = comma + 1;
        }
        record.raw = content;
        record.plain = content.find('\r') == std::string_view::npos;
        pos_ += length;
        if (pos_ < input_.size()) passLineEnd(lineEndAt(pos_));
        markBoundary();
        return true;
    }

    const std::size_t start = pos_;
    std::size_t contentEnd = 0;
    for (;;) {
        const bool quoted = pos_ < input_.size() && input_[pos_] == '"';
        record.cells.push_back(quoted ? readQuoted(record) : readUnquoted());
        // A record that ends in a separator at the very end of the input ends in an empty cell.
        if (pos_ >= input_.size()) {
            if (!final_) throw NeedMoreInput();
            contentEnd = pos_;
            break;
        }
        if (input_[pos_] == separator_) {
            ++pos_;
            continue;
        }
        if (const std::size_t lineEnd = lineEndAt(pos_)) {
            contentEnd = pos_;
            passLineEnd(lineEnd);
            break;
        }
        throw CsvError(line_, "text after the closing quote of a quoted cell");
    }
    record.raw = input_.substr(start, contentEnd - start);
    record.plain = false;
    markBoundary();
    return true;
}

bool Reader::skip(std::size_t& cellCount, LineNumber& line) {
    if (!atRecord()) return false;
    std::size_t commas = 0;
    std::size_t end = 0;
    if (lineEnds_ != LineEnds::Undecided &&
        countQuoteFreeLine(input_, pos_, lineEnds_ == LineEnds::CarriageReturn, separator_, commas,
                           end)) {
        if (end == input_.size() && !final_) throw NeedMoreInput();
        line = line_;
        cellCount = 1 + commas;
        pos_ = end;
        if (pos_ < input_.size()) passLineEnd(lineEndAt(pos_));
        markBoundary();
        return true;
    }
    next(scratch_);
    line = scratch_.line;
    cellCount = scratch_.cells.size();
    return true;
}

void Reader::countQuotedLineEnd(std::size_t at) {
    if (lineEnds_ != LineEnds::CarriageReturn) {
        line_ += input_[at] == '\n' ? 1 : 0;
        return;
    }
    // A CR LF inside the cell is one line end; the cell's opening quote is before `at`.
    line_ += input_[at] == '\r' || input_[at - 1] != '\r' ? 1 : 0;
}

std::string_view Reader::readQuoted(Record& record) {
    const LineNumber openedOn = line_;
    const std::size_t start = ++pos_;
    // Only a cell with doubled quotes needs a copy of its own.
    std::string* copy = nullptr;
    for (;;) {
        if (pos_ >= input_.size()) {
            if (!final_) throw NeedMoreInput();
            throw CsvError(openedOn, "a quoted cell is never closed");
        }
        const char c = input_[pos_];
        if (c == '"') {
            if (pos_ + 1 >= input_.size() && !final_) throw NeedMoreInput();
            if (pos_ + 1 < input_.size() && input_[pos_ + 1] == '"') {
                if (!copy) {
                    if (record.unescapedUsed_ == record.unescaped_.size()) {
                        record.unescaped_.emplace_back();
                    }
                    copy = &record.unescaped_[record.unescapedUsed_++];
                    copy->assign(input_.substr(start, pos_ - start));
                }
                copy->push_back('"');
                pos_ += 2;
                continue;
            }
            ++pos_;
            return copy ? std::string_view(*copy) : input_.substr(start, pos_ - 1 - start);
        }
        if (c == '\n' || c == '\r') countQuotedLineEnd(pos_);
        if (copy) copy->push_back(c);
        ++pos_;
    }
}

std::string_view Reader::readUnquoted() {
    const std::size_t start = pos_;
    while (pos_ < input_.size()) {
        const char c = input_[pos_];
        if (c == separator_ || c == '\n') break;
        if (c == '\r' && lineEndAt(pos_) > 0) break;
        ++pos_;
    }
    return input_.substr(start, pos_ - start);
}

void appendCell(std::string& out, std::string_view cell, char separator) {
    // One table look-up per byte: a set search would scan the cell once per special character.
    bool needsQuotes = false;
    const std::array<bool, 256>& quoted = separator == ','   ? quotedWithComma
                                          : separator == ';' ? quotedWithSemicolon
                                                             : quotedWithTab;
    for (char c : cell) needsQuotes |= quoted[static_cast<unsigned char>(c)];
    if (!needsQuotes) {
        out.append(cell);
        return;
    }
    out.push_back('"');
    for (char c : cell) {
        if (c == '"') out.push_back('"');
        out.push_back(c);
    }
    out.push_back('"');
}

}  // namespace bindora::csv
