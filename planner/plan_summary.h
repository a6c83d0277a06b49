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
    // Of the unplanned rows, those not planned for a number cell that goes on after its number
    // (unread_text.h).
    std::uint64_t unreadText = 0;
    // Whether some column was read as the class; without one every row is planned as the class
    // a fresh window starts with.
    bool classRead = true;
    // The first unplanned rows, at most `firstReasons` of them, in input order.
    std::vector<UnplannedRow> first;
    static constexpr std::size_t firstReasons = 3;

    void addUnplanned(csv::LineNumber line, const std::string& reason);
    // Adds the counts of the rows after these.
    void append(const PlanSummary& later);
};

// The summary as the page's note says it: "9 rows planned, 3 not planned: line 4: response is
// empty; ...", how many of those hold text after a number, the empty rows apart ("2 rows are
// empty, kept as they are.") and, without a class column, noClassWords().
// What planning without a class column comes to, said once: "No column is read as class: every
// row is planned as mild."
std::string noClassWords();
std::string summaryText(const PlanSummary& summary);

}  // namespace bindora::planner
