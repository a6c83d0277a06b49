// SPDX-License-Identifier: MIT
#pragma once

// What planning a table came to, row by row: how many rows were planned, how many were not and
// the first reasons why, and how many were empty. A spreadsheet saves the empty rows it once
// had (";;;;;"): they are kept in the output but are no one's error, so they are counted apart.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "planner/csv.h"

namespace bindora::planner {

struct UnplannedRow {
    csv::LineNumber line = 0;  // the physical line the row starts on
    std::string reason;        // its reason cell
};

struct PlanSummary {
    std::uint64_t planned = 0;
    std::uint64_t unplanned = 0;
    std::uint64_t empty = 0;
    // The first unplanned rows, at most `firstReasons` of them, in input order.
    std::vector<UnplannedRow> first;
    static constexpr std::size_t firstReasons = 3;

    void addUnplanned(csv::LineNumber line, const std::string& reason);
    // Adds the counts of the rows after these.
    void append(const PlanSummary& later);
};

// The summary as the page's note says it: "9 rows planned, 3 not planned: line 4: response is
// empty; ...", then the empty rows apart ("2 rows are empty, kept as they are.").
std::string summaryText(const PlanSummary& summary);

}  // namespace bindora::planner
