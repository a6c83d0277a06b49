// SPDX-License-Identifier: MIT
#include "planner/plan_summary.h"

#include "core/dissociation_class.h"
#include "planner/plan_columns.h"
#include "planner/planned_row.h"

namespace bindora::planner {

namespace {

// Counts with their noun: 1 gives "1 row", while 0 and 2 give "0 rows" and "2 rows".
std::string rows(std::uint64_t count) {
    return std::to_string(count) + (count == 1 ? " row" : " rows");
}

}  // namespace

void PlanSummary::addUnplanned(csv::LineNumber line, const std::string& reason) {
    ++unplanned;
    // Every unplanned row is counted, but only the first `firstReasons` (three) keep their line
    // and reason.
    if (first.size() < firstReasons) first.push_back({line, reason});
}

void PlanSummary::append(const PlanSummary& later) {
    planned += later.planned;
    unplanned += later.unplanned;
    empty += later.empty;
    unreadText += later.unreadText;
    // Later rows only fill the room left, so 2 kept plus 3 later adds just one; appending
    // summaries in input order keeps `first` in input order.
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
            // With 5 unplanned and 3 listed, this adds "; 2 more in the reason column".
            text += "; " + std::to_string(summary.unplanned - summary.first.size()) +
                    " more in the " + std::string(resultColumns.back()) + " column";
        }
    }
    text += ".";
    if (summary.unreadText > 0) {
        text += " " + rows(summary.unreadText) + " not planned for text after a number (" +
                std::string(unreadTextCode) + "): the reading would have dropped it.";
    }
    if (summary.empty > 0) {
        // One empty row reads " 1 row is empty, kept as it is."; two read " 2 rows are empty, kept
        // as they are."
        text += " " + rows(summary.empty) + (summary.empty == 1 ? " is" : " are") +
                " empty, kept as " + (summary.empty == 1 ? "it is." : "they are.");
    }
    if (!summary.classRead) text += " " + noClassWords();
    return text;
}

std::string noClassWords() {
    std::string words = "No column is read as " + std::string(planColumns()[Class].name) +
                        ": every row is planned as ";
    for (const DissociationClass& cls : dissociationClasses) {
        // Picks the caption of the class whose option a default-built RowInputs holds.
        if (cls.option == RowInputs{}.option) words += cls.caption;
    }
    return words + ".";
}

}  // namespace bindora::planner
