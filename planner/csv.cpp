// SPDX-License-Identifier: MIT
#include "planner/csv.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

namespace bindora::csv {

namespace {
constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";

// The bytes that make a cell need quotes when written.
constexpr std::array<bool, 256> quotedByte = [] {
    std::array<bool, 256> table{};
    for (unsigned char c : {',', '"', '\r', '\n'}) table[c] = true;
    return table;
}();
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

// The structure check's common case, eight bytes at a time: the physical line from `from`, if it
// holds no quote, ends before `next` (its LF included) and has `commas` commas.
bool countQuoteFreeLine(std::string_view input, std::size_t from, std::size_t& commas,
                        std::size_t& next) {
    constexpr std::uint64_t lineFeeds = byteOnes * '\n';
    constexpr std::uint64_t quotes = byteOnes * '"';
    constexpr std::uint64_t commaBytes = byteOnes * ',';
    std::size_t count = 0;
    std::size_t i = from;
    for (; i + 8 <= input.size(); i += 8) {
        std::uint64_t word = 0;
        std::memcpy(&word, input.data() + i, 8);  // bytes in memory order: little-endian
        const std::uint64_t stops = matchingBytes(word, lineFeeds) | matchingBytes(word, quotes);
        const std::uint64_t commaMarks = matchingBytes(word, commaBytes);
        if (stops == 0) {
            count += markedBytes(commaMarks);
            continue;
        }
        const std::uint64_t firstStop = stops & (~stops + 1);
        const std::size_t at = static_cast<std::size_t>(__builtin_ctzll(firstStop)) / 8;
        if (input[i + at] == '"') return false;
        commas = count + markedBytes(commaMarks & (firstStop - 1));
        next = i + at + 1;
        return true;
    }
    for (; i < input.size(); ++i) {
        if (input[i] == '"') return false;
        if (input[i] == '\n') break;
        count += input[i] == ',' ? 1 : 0;
    }
    commas = count;
    next = i < input.size() ? i + 1 : i;
    return true;
}

}  // namespace

CsvError::CsvError(std::size_t line, const std::string& what)
    : std::runtime_error(what), line_(line) {}

Reader::Reader(std::string_view input, std::size_t pos, std::size_t line)
    : input_(input), pos_(pos), line_(line) {}

Reader::Reader(std::string_view input)
    : Reader(input,
             input.substr(0, byteOrderMark.size()) == byteOrderMark ? byteOrderMark.size() : 0, 1) {
}

Reader Reader::continuing(std::string_view input, std::size_t line) {
    return Reader(input, 0, line);
}

bool Reader::atLineEnd() const {
    if (pos_ >= input_.size()) return false;
    if (input_[pos_] == '\n') return true;
    return input_[pos_] == '\r' && pos_ + 1 < input_.size() && input_[pos_ + 1] == '\n';
}

void Reader::skipLineEnd() {
    pos_ += input_[pos_] == '\r' ? 2 : 1;
    ++line_;
}

void Reader::skipBlankLines() {
    while (atLineEnd()) skipLineEnd();
}

bool Reader::quoteFreeLine(std::string_view& content, std::size_t& next) const {
    const char* const start = input_.data() + pos_;
    const std::size_t rest = input_.size() - pos_;
    const auto* lineFeed = static_cast<const char*>(std::memchr(start, '\n', rest));
    std::size_t length = lineFeed ? static_cast<std::size_t>(lineFeed - start) : rest;
    if (std::memchr(start, '"', length)) return false;
    next = pos_ + length + (lineFeed ? 1 : 0);
    // A CR belongs to the line end only right before the LF.
    if (lineFeed && length > 0 && start[length - 1] == '\r') --length;
    content = std::string_view(start, length);
    return true;
}

void Reader::finishLine(std::size_t next) {
    if (next > pos_ && input_[next - 1] == '\n') ++line_;
    pos_ = next;
}

bool Reader::next(Record& record) {
    skipBlankLines();
    if (pos_ >= input_.size()) return false;
    record.line = line_;
    record.cells.clear();
    record.unescapedUsed_ = 0;

    std::string_view content;
    std::size_t following = 0;
    if (quoteFreeLine(content, following)) {
        for (std::size_t from = 0;;) {
            const std::size_t comma = content.find(',', from);
            record.cells.push_back(content.substr(from, comma - from));
            if (comma == std::string_view::npos) break;
            from = comma + 1;
        }
        record.raw = content;
        record.plain = content.find('\r') == std::string_view::npos;
        finishLine(following);
        return true;
    }

    const std::size_t start = pos_;
    std::size_t contentEnd = 0;
    for (;;) {
        const bool quoted = pos_ < input_.size() && input_[pos_] == '"';
        record.cells.push_back(quoted ? readQuoted(record) : readUnquoted());
        // A record that ends in a comma at the very end of the input ends in an empty cell.
        if (pos_ >= input_.size()) {
            contentEnd = pos_;
            break;
        }
        if (input_[pos_] == ',') {
            ++pos_;
            continue;
        }
        if (atLineEnd()) {
            contentEnd = pos_;
            skipLineEnd();
            break;
        }
        throw CsvError(line_, "text after the closing quote of a quoted cell");
    }
    record.raw = input_.substr(start, contentEnd - start);
    record.plain = false;
    return true;
}

bool Reader::skip(std::size_t& cellCount, std::size_t& line) {
    skipBlankLines();
    if (pos_ >= input_.size()) return false;
    std::size_t commas = 0;
    std::size_t following = 0;
    if (countQuoteFreeLine(input_, pos_, commas, following)) {
        line = line_;
        cellCount = 1 + commas;
        finishLine(following);
        return true;
    }
    next(scratch_);
    line = scratch_.line;
    cellCount = scratch_.cells.size();
    return true;
}

std::string_view Reader::readQuoted(Record& record) {
    const std::size_t openedOn = line_;
    const std::size_t start = ++pos_;
    // Only a cell with doubled quotes needs a copy of its own.
    std::string* copy = nullptr;
    for (;;) {
        if (pos_ >= input_.size()) throw CsvError(openedOn, "a quoted cell is never closed");
        const char c = input_[pos_];
        if (c == '"') {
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
        if (c == '\n') ++line_;
        if (copy) copy->push_back(c);
        ++pos_;
    }
}

std::string_view Reader::readUnquoted() {
    const std::size_t start = pos_;
    while (pos_ < input_.size()) {
        const char c = input_[pos_];
        if (c == ',' || c == '\n') break;
        if (c == '\r' && atLineEnd()) break;
        ++pos_;
    }
    return input_.substr(start, pos_ - start);
}

void appendCell(std::string& out, std::string_view cell) {
    // One table look-up per byte: a set search would scan the cell once per special character.
    bool needsQuotes = false;
    for (char c : cell) needsQuotes |= quotedByte[static_cast<unsigned char>(c)];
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
