// SPDX-License-Identifier: MIT
#pragma once

// The day's list: the calculations that computed during one sitting, each kept once with who and
// what it was for and when, so that one can be brought back into the window and the whole day
// saved as a table the planner reads (day_table.h).

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "day/day_table.h"
#include "plan/calculation.h"
#include "plan/plan_model.h"

namespace bindora::plan {

// One kept calculation and what the list says of it.
struct DayEntry {
    KeptCalculation kept;
    Plan plan;         // made when it was kept: its results, their judgements and the advice
    std::string when;  // isoTime of the moment it was kept; empty when no clock was given
};

// The kept calculations, oldest first.
class DayList {
  public:
    // The plan of click `click` (the caller numbers the clicks of "Calculate") is being asked
    // for with `settings` at `when`. The first asking keeps a click that computed, with the
    // settings' who and what; asking again for the same click (a new factor, a changed field, the
    // printed sheet) keeps nothing more, even after the list was cleared. Whether it was kept.
    bool keep(std::uint64_t click, const Calculation& calculation, const PlanSettings& settings,
              std::string when);
    void clear() { entries_.clear(); }
    const std::vector<DayEntry>& entries() const { return entries_; }
    // The day as a table in the planner's own format (dayTable).
    std::string table() const;

  private:
    std::vector<DayEntry> entries_;
    std::optional<std::uint64_t> lastAsked_;
};

// The list's one line for an entry: when, who and what, the class and both results with their
// judgements, e.g. "2026-12-13 11:30 +01:00 · IL-6, mAb 4 · slow · Max conc 187 nM (in band),
// Capture level 60.0 RU (too high)".
std::string daySummary(const DayEntry& entry);

// The page element of the option button for a kept class: the planner's reading of the class
// cell, so an empty one is the window's start choice, mild.
std::string_view dayOption(std::string_view dissociationClass);

// What the page calls the saved day.
inline constexpr std::string_view dayFileName = "bindora-day.csv";

}  // namespace bindora::plan
