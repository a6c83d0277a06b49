// SPDX-License-Identifier: MIT
#include "planner/plan_summary.h"

#include "planner/table_shape.h"

namespace bindora::planner {

namespace {

std::string rows(std::uint64_t count) {
    return std::to_string(count) + (count == 1 ? " row" : " rows");
}

}  // namespace

void PlanSummary::addUnplanned(csv::LineNumber line, const std::string& reason) {
    ++unplanned;
    if (first.size() < firstReasons) first.push_back({line, reason});
}

void PlanSummary::append(const PlanSummary& later) {
    planned += later.planned;
    unplanned += later.unplanned;
    empty += later.empty;
    for (const UnplannedRow& row : later.first) {
        if (first.size() >= firstReasons) break;
        first.push_back(row);
    }
}

std::string summaryText(const PlanSummary& summary) {
    std::string text = rows(summary.planned) + " planned";
    if (summary.unplanned > 0) {
        text += ", " + std::to_string(summary.unplanned) + " not planned: ";
        for (std::size_t i = 0; i < summary.first.size(); ++i) {
            if (i > 0) text += "; ";
            text +=
                "line " + std::to_string(summary.first[i].line) + ": " + summary.first[i].reason;
        }
        // The rest are said in the output's own column of reasons, as the planner names it.
        if (summary.unplanned > summary.first.size()) {
            text += "; " + std::to_string(summary.unplanned - summary.first.size()) +
                    " more in the " + std::string(resultColumns.back()) + " column";
        }
    }
    text += ".";
    if (summary.empty > 0) {
        text += " " + rows(summary.empty) + (summary.empty == 1 ? " is" : " are") +
                " empty, kept as " + (summary.empty == 1 ? "it is." : "they are.");
    }
    return text;
}

}  // namespace bindora::planner
