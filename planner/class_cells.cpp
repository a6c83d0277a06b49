// SPDX-License-Identifier: MIT
#include "planner/class_cells.h"

#include <algorithm>

#include "core/dissociation_class.h"
#include "planner/header_cells.h"
#include "planner/plan_columns.h"

namespace bindora::planner {

std::optional<OptionButton> classNamed(std::string_view cell) {
    const std::string_view name = trimBlanks(cell);
    // Folds only ASCII letters, so "Slow" or "SLOW" matches, but the whole trimmed cell must equal
    // a caption: "slowly" names none.
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c + 32) : c; };
    // The first class, in table order, whose caption matches is returned.
    for (const DissociationClass& cls : dissociationClasses) {
        if (std::equal(name.begin(), name.end(), cls.caption.begin(), cls.caption.end(),
                       [&](char a, char b) { return lower(a) == lower(b); })) {
            return cls.option;
        }
    }
    return std::nullopt;
}

bool isClassWord(std::string_view cell) {
    return classNamed(cell).has_value();
}

ClassCellScan::ClassCellScan(const std::vector<int>& matched, std::size_t earlierResults) {
    // When some header cell is already matched as the class, there are no candidates, left_ stays
    // 0 and active() is false.
    if (std::find(matched.begin(), matched.end(), static_cast<int>(Class)) != matched.end()) return;
    // The min keeps the subtraction from wrapping when earlierResults exceeds the cell count; then
    // there are no candidates.
    const std::size_t inputCells = matched.size() - std::min(earlierResults, matched.size());
    for (std::size_t i = 0; i < inputCells; ++i) {
        if (matched[i] == -1) candidates_.push_back({i});
    }
    left_ = candidates_.size();
}

void ClassCellScan::look(const csv::Record& record) {
    for (Candidate& candidate : candidates_) {
        // A candidate once out stays out, and a row too short to reach the cell leaves the
        // candidate as it was. Because out is checked first, left_ drops only once per candidate.
        if (candidate.out || candidate.cell >= record.cells.size()) continue;
        const std::string_view cell = record.cells[candidate.cell];
        // Blank cells count neither for nor against a column.
        if (trimBlanks(cell).empty()) continue;
        if (isClassWord(cell)) {
            candidate.seen = true;
        } else {
            candidate.out = true;
            --left_;
        }
    }
}

std::vector<std::size_t> ClassCellScan::found() const {
    std::vector<std::size_t> out;
    for (const Candidate& candidate : candidates_) {
        // A column whose cells were all blank has seen false, so it is not reported.
        if (!candidate.out && candidate.seen) out.push_back(candidate.cell);
    }
    return out;
}

void addClassColumns(std::vector<UnclaimedInput>& unclaimed,
                     const std::vector<std::size_t>& found) {
    for (std::size_t cell : found) {
        const auto at =
            std::find_if(unclaimed.begin(), unclaimed.end(),
                         [&](const UnclaimedInput& input) { return input.cell == cell; });
        if (at != unclaimed.end()) {
            // An input already listed under another kind is switched to the class kind, not added
            // twice.
            at->kind = classCellsKind();
        } else {
            unclaimed.push_back({cell, classCellsKind()});
        }
    }
    // Appended cells would otherwise sit at the end, so the list is sorted back into header order.
    std::sort(unclaimed.begin(), unclaimed.end(),
              [](const UnclaimedInput& a, const UnclaimedInput& b) { return a.cell < b.cell; });
}

}  // namespace bindora::planner
