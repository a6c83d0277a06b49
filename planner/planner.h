// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace bindora::planner {

// Input the planner cannot process as a whole: a missing required column, a row whose cell
// count differs from the header's, or malformed quoting. Nothing is written then.
class PlanError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

struct PlanOptions {
    // Threads planning rows side by side; the output is the same for any number.
    unsigned workers = 1;
    // A batch of rows ends after this many rows or once its input reaches this many bytes.
    std::size_t batchRows = 4096;
    std::size_t batchBytes = 256 * 1024;
};

// Receives the output table in order, a piece at a time.
using OutputSink = std::function<void(std::string_view)>;
// Told that the bytes of the input from `from` to `to` will not be read again in this pass,
// so that a mapped file's pages there can leave memory.
using InputRelease = std::function<void(std::size_t from, std::size_t to)>;

// Plans every row of a CSV table: the output table holds the input cells, then max_conc,
// capture_level, max_conc_check, capture_level_check, advice and error. The whole table's
// structure is checked first, so a PlanError comes before anything reaches `write`.
void planTable(std::string_view input, const PlanOptions& options, const OutputSink& write,
               const InputRelease& release = {});

// The same, appending the output table to `out`, on the calling thread.
void planTable(std::string_view input, std::string& out);

}  // namespace bindora::planner
