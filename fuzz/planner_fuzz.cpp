// SPDX-License-Identifier: MIT
// The whole planner on arbitrary bytes: it either plans the table or rejects it with nothing
// written; a planned table is well-formed CSV holding every input record, in order, with its
// cells carried through and six result cells of the known values, and starts with a byte-order
// mark exactly when the input does; planning side by side in small batches, reading the input
// as a file is read (copied a few bytes at a time), gives the same outcome and bytes as
// planning on one thread from memory, and finds the decimal commas describeTable finds.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/advice.h"
#include "fuzz/property.h"
#include "planner/csv.h"
#include "planner/planner.h"
#include "planner/table_shape.h"

namespace {

using namespace bindora;
using namespace bindora::fuzz;

struct Outcome {
    int status;
    std::string out;
};

// Input read as a file is: copied into the planner's buffer, which its next read overwrites.
class CopiedInput final : public planner::TableInput {
  public:
    explicit CopiedInput(std::string_view text) : text_(text) {}
    std::string_view read(std::uint64_t offset, std::size_t count, std::string& buffer) override {
        buffer.assign(offset < text_.size() ? text_.substr(offset, count) : std::string_view());
        return buffer;
    }

  private:
    std::string_view text_;
};

Outcome planOnce(planner::TableInput& input, const planner::PlanOptions& options) {
    Outcome outcome{0, ""};
    try {
        planner::planTable(input, options, [&](std::string_view piece) { outcome.out += piece; });
    } catch (const planner::PlanError&) {
        outcome.status = 2;
    }
    return outcome;
}

planner::PlanOptions options(unsigned workers, std::size_t batchRows, std::size_t batchBytes,
                             std::size_t readBytes) {
    planner::PlanOptions options;
    options.workers = workers;
    options.batchRows = batchRows;
    options.batchBytes = batchBytes;
    options.readBytes = readBytes;
    return options;
}

using Records = std::vector<std::vector<std::string>>;

// The output's lines end in LF or CRLF (as the input's header line does), and it starts with a
// byte-order mark only when the input did: otherwise such bytes there are the first header cell's
// own (an input with a blank first line).
Records records(std::string_view text, bool dropByteOrderMark, char separator) {
    Records all;
    csv::Reader reader = dropByteOrderMark ? csv::Reader(text, true, separator)
                                           : csv::Reader::continuing(
                                                 text, 1, csv::LineEnds::LineFeed, true, separator);
    csv::Record record;
    while (reader.next(record)) all.emplace_back(record.cells.begin(), record.cells.end());
    return all;
}

bool oneOf(const std::string& cell, std::initializer_list<std::string_view> allowed) {
    return std::find(allowed.begin(), allowed.end(), cell) != allowed.end();
}

bool isWholeNumberText(const std::string& cell) {
    return !cell.empty() && cell.find_first_not_of("0123456789-+.E") == std::string::npos;
}

void checkResultCells(const std::vector<std::string>& row, std::size_t inputCells) {
    const std::string& maxConc = row[inputCells];
    const std::string& captureLevel = row[inputCells + 1];
    const std::string& error = row[inputCells + 5];
    require(oneOf(error, {"", "zero-input", "division-by-zero", "overflow", "invalid-operation",
                          "unknown-class", "unread-text"}),
            "the error is one of the listed values");
    require(error.empty() == row[inputCells + 6].empty(),
            "a row with an error, and only such a row, says why in words");
    for (std::size_t check : {inputCells + 2, inputCells + 3}) {
        require(oneOf(row[check], {"", "ok", "low", "high"}), "a check is one of its values");
        require(error.empty() || row[check].empty(), "a row with an error has no checks");
    }
    require(
        std::find(advice::all.begin(), advice::all.end(), row[inputCells + 4]) != advice::all.end(),
        "the advice is one of the window's messages");
    for (const std::string* written : {&maxConc, &captureLevel}) {
        require(written->empty() || isWholeNumberText(*written),
                "a suggestion is empty or a written whole number");
    }
}

void checkPlannedTable(std::string_view input, const std::string& out) {
    // The table was planned, so its header has a separator, which the output keeps.
    planner::ShapeOptions header;
    header.scanDecimalCommas = false;
    const char separator = planner::describeTable(input, header).separator;
    require(separator != 0, "a planned table has a separator");
    const Records in = records(input, true, separator);
    const bool marked = input.substr(0, csv::byteOrderMark.size()) == csv::byteOrderMark;
    require(!marked || out.substr(0, csv::byteOrderMark.size()) == csv::byteOrderMark,
            "a byte-order mark starting the input starts the output");
    Records planned;
    try {
        planned = records(out, marked, separator);
    } catch (const csv::CsvError&) {
        require(false, "the output is well-formed CSV");
    }
    require(!in.empty() && planned.size() == in.size(), "one output record per input record");
    constexpr std::array<std::string_view, 7> resultNames{
        "max_conc", "capture_level", "max_conc_check", "capture_level_check",
        "advice",   "error",         "reason"};
    const auto blank = [](const std::string& cell) {
        return cell.find_first_not_of(" \t") == std::string::npos;
    };
    for (std::size_t i = 0; i < in.size(); ++i) {
        // An empty row of another cell count is written with the header's count of empty cells.
        const bool empty = i > 0 && std::all_of(in[i].begin(), in[i].end(), blank);
        const std::size_t cells = empty ? in[0].size() : in[i].size();
        require(planned[i].size() == cells + resultNames.size(), "seven cells are added");
        require(empty ? std::all_of(planned[i].begin(), planned[i].end(), blank)
                      : std::equal(in[i].begin(), in[i].end(), planned[i].begin()),
                "the input cells are carried through, and an empty row's results are empty");
        if (i == 0) {
            require(std::equal(resultNames.begin(), resultNames.end(), planned[i].begin() + cells),
                    "the header names the result columns");
        } else {
            checkResultCells(planned[i], cells);
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    planner::MemoryInput memory(input);
    const Outcome alone = planOnce(memory, options(1, 4096, 256 * 1024, 1024 * 1024));
    require(alone.status == 0 || alone.status == 2, "the planner succeeds or rejects the table");
    require(alone.status == 0 || alone.out.empty(), "a rejected table writes nothing");

    // Tiny batches on several threads, so that even a short input is planned side by side, and
    // tiny pieces, so that records cross the pieces' ends.
    CopiedInput copied(input);
    planner::PlanOptions small = options(3, 1 + size % 3, 64, 1 + size % 7);
    std::vector<planner::DecimalCommas> seen;
    small.checked = [&](const planner::TableShape& shape) { seen = shape.decimalCommas; };
    const Outcome sideBySide = planOnce(copied, small);
    require(sideBySide.status == alone.status, "the same outcome on any number of threads");
    require(sideBySide.out == alone.out, "the same bytes on any number of threads");
    if (alone.status == 0) {
        // The structure check finds decimal commas in pieces as describeTable does at once.
        const std::vector<planner::DecimalCommas> whole =
            planner::describeTable(input, {}).decimalCommas;
        require(seen.size() == whole.size() && std::equal(seen.begin(), seen.end(), whole.begin(),
                                                          [](const auto& a, const auto& b) {
                                                              return a.column == b.column &&
                                                                     a.cell == b.cell &&
                                                                     a.line == b.line;
                                                          }),
                "the decimal commas found in pieces are those of the whole table");
    }

    if (alone.status == 0) checkPlannedTable(input, alone.out);
    return 0;
}
