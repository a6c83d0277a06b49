// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "plan/series.h"
#include "planner/column_choices.h"
#include "planner/ordered_batches.h"
#include "planner/plan_summary.h"
#include "planner/table_shape.h"

namespace bindora::planner {

// Input the planner cannot process as a whole: a header without a required column or with two
// cells naming the same column, a row whose cell count differs from the header's, or malformed
// quoting. Nothing is written then. Also input
// that changed between the structure check and the planning (its message says so), seen when
// part of the output may have been written already.
class PlanError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Where the planner reads the table from: in memory, or a file read a piece at a time.
class TableInput {
  public:
    virtual ~TableInput() = default;
    // The input's bytes from `offset` on: `count` of them, fewer only where the input ends.
    // Input held in memory gives a view of its own bytes; other input is copied into `buffer`
    // and the view is of that. Called on the thread that plans the table only; an exception
    // (the input cannot be read, or changed) ends the planning.
    virtual std::string_view read(std::uint64_t offset, std::size_t count, std::string& buffer) = 0;
};

// A table held in memory.
class MemoryInput final : public TableInput {
  public:
    explicit MemoryInput(std::string_view text) : text_(text) {}
    std::string_view read(std::uint64_t offset, std::size_t count, std::string&) override;

  private:
    std::string_view text_;
};

struct PlanOptions {
    // Threads planning rows side by side; the output is the same for any number.
    unsigned workers = 1;
    // A batch of rows ends after this many rows or once its input reaches this many bytes.
    std::size_t batchRows = 4096;
    std::size_t batchBytes = 256 * 1024;
    // The structure check reads the input this many bytes at a time (more for a longer record).
    std::size_t readBytes = 1024 * 1024;
    // How the workers are started (std::thread when empty).
    ThreadStarter startThread;
    // ',', ';' or '\t'; 0 finds it from the header (see ShapeOptions). The output is written
    // with the same separator.
    char separator = 0;
    // Number cells that look like "0,5" are read as "0.5"; otherwise they are read as typed
    // into the window, where the comma ends the number.
    bool decimalComma = false;
    // The user chose the window's reading of such cells, where the comma ends the number: "1,5"
    // is then read as 1. Without either choice a number cell that goes on after its number,
    // comma or other text, leaves its row unplanned (unread_text.h).
    bool commaEndsNumber = false;
    // Set: six more columns after the result columns, conc_1 to conc_6, the serial dilution of
    // each row's max_conc by this factor (series_columns.h; readSeriesFactor reads one from
    // text, whose decimal value the series divides by), written with a decimal comma when
    // decimalComma is set. A factor below plan::minimumFactorText, or not finite, is a
    // PlanError. Unset: the output has no such columns.
    std::optional<plan::Dilution> seriesFactor;
    // Empty: header cells name columns by their words (see columnNamedBy). Otherwise one entry
    // per header cell: an index into columnChoices() (a column and its unit), or -1 for a cell
    // not read.
    std::vector<int> columnOfCell;
    // With columnOfCell empty: columns named by their header cells, the others by their words
    // (see choiceOfNamedColumns); a name that finds no cell is a PlanError.
    std::vector<NamedColumn> namedColumns;
    // Called once the whole table's structure has been checked, before anything is written:
    // the separator, the header, each cell's column, the cells that look like an input no
    // column claims and the decimal commas found (`missing` and `error` stay empty, since the
    // table can be planned). Only with it set, and without decimalComma, does the structure
    // check look for decimal commas (nor with commaEndsNumber).
    std::function<void(const TableShape&)> checked;
};

// Receives the output table in order, a piece at a time.
using OutputSink = std::function<void(std::string_view)>;

// Plans every row of a CSV table: the output table holds the input cells, then max_conc,
// capture_level, max_conc_check, capture_level_check, advice, error and reason (and the series
// columns with PlanOptions::seriesFactor), separated as the input is; it starts with a UTF-8
// byte-order mark when the input does, and its lines end in CRLF when the header's does, in LF
// otherwise. A concentration column whose header gives pM, µM, mM or M (or its column choice names
// one) is read in nM (concentration_units.h). A row whose every cell is empty is kept with empty
// result cells, whatever its cell count, and counted apart. Returns how many rows were planned, how
// many were not and why, and how many were empty. A table the planner wrote can be planned again: a
// header ending in the result columns (see earlierResultCells) has them, and each row's cells under
// them, replaced by fresh ones, so planning a planned table writes what planning the table it came
// from wrote. The whole table's structure is checked first, so a PlanError about the table comes
// before anything reaches `write`.
PlanSummary planTable(TableInput& input, const PlanOptions& options, const OutputSink& write);
PlanSummary planTable(std::string_view input, const PlanOptions& options, const OutputSink& write);

// The same, appending the output table to `out`, on the calling thread.
PlanSummary planTable(std::string_view input, std::string& out);

}  // namespace bindora::planner
