// SPDX-License-Identifier: MIT
#include "planner/unclaimed_inputs.h"

#include <algorithm>
#include <array>

#include "planner/column_choices.h"
#include "planner/header_cells.h"
#include "planner/plan_columns.h"
#include "planner/printable.h"

namespace bindora::planner {

namespace {

// Kind values are indices into kinds below and must stay in the same order; lookalikeOf returns
// them as lookalike kinds.
enum Kind : std::size_t {
    Capture,
    MaximumResponse,
    RateConstant,
    InSlopeUnits,
    InResponseUnits,
    ClassCells,  // found by its cells, never by its header cell (class_cells.h)
    KindCount
};

// One entry per Kind; a column of -1 means no column reads such a cell, so described names none.
constexpr std::array<Lookalike, KindCount> kinds{{
    {"a capture level", TestedCapture},
    {"a maximum response", MaxSignal},
    {"a rate constant", -1},
    {"a value in RU/s", Slope},
    {"a value in RU", -1},
    {"a class column", Class},
}};

// Names as comparableName writes them (lower case, no blanks, underscores or unit). A `whole`
// word is the whole name ("kd", but not "kdcheck"); the others may stand anywhere in it
// ("ligandcapture", "rmaxfit").
struct NameRule {
    std::string_view text;
    bool whole;
    Kind kind;
};
// Rules are tried in order and the first that matches wins: a name holding both "capture" and
// "rmax" is a capture level.
constexpr std::array<NameRule, 17> nameRules{{
    {"capture", false, Capture},
    {"rmax", false, MaximumResponse},
    {"maxresponse", false, MaximumResponse},
    {"maximumresponse", false, MaximumResponse},
    {"maximumsignal", false, MaximumResponse},
    {"responsemax", false, MaximumResponse},
    {"kd", true, RateConstant},
    {"ka", true, RateConstant},
    {"koff", true, RateConstant},
    {"kon", true, RateConstant},
    {"kdiss", true, RateConstant},
    {"offrate", true, RateConstant},
    {"onrate", true, RateConstant},
    {"rateconstant", false, RateConstant},
    {"dissociationrate", false, RateConstant},
    {"associationrate", false, RateConstant},
    {"kinetics", true, RateConstant},
}};

// The units of rate constants, first and second order, as comparableName would fold them
// (lower case, no blanks).
constexpr std::array<std::string_view, 12> rateUnits{"1/s",   "s-1",    "s^-1",     "/s",
                                                     "1/sec", "1/ms",   "1/(ms)",   "1/(m*s)",
                                                     "1/m/s", "m-1s-1", "m^-1s^-1", "m-1*s-1"};

// Only ASCII capitals are lowered and only spaces and tabs dropped; other bytes pass through
// unchanged, so "1/ (M*s)" folds to "1/(m*s)".
std::string lowerWithoutBlanks(std::string_view text) {
    std::string out;
    for (char c : text) {
        if (c == ' ' || c == '\t') continue;
        out.push_back(c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c);
    }
    return out;
}

std::string quoted(std::string_view cell) {
    return "\"" + printable(cell) + "\"";
}

// "a maximum response (max_signal)": what it looks like, and the column that reads such cells.
std::string described(const UnclaimedInput& input) {
    const Lookalike& kind = kinds[input.kind];
    std::string text(kind.what);
    // Class cells take no column name in parentheses but the words for every class cell; other
    // kinds add their column's name when they have one.
    if (input.kind == ClassCells) return text + " (every cell is " + classesText() + ")";
    if (kind.column >= 0) {
        text += " (" + std::string(planColumns()[static_cast<std::size_t>(kind.column)].name) + ")";
    }
    return text;
}

}  // namespace

std::span<const Lookalike> lookalikes() {
    return kinds;
}

std::size_t classCellsKind() {
    return ClassCells;
}

std::optional<std::size_t> lookalikeOf(std::string_view cell) {
    const std::string name = comparableName(cell);
    for (const NameRule& rule : nameRules) {
        const bool found =
            rule.whole ? name == rule.text : name.find(rule.text) != std::string::npos;
        if (found) return rule.kind;
    }
    // Only when no name rule matches is the written unit judged; a missing unit, or one of blanks
    // alone, makes the cell like none.
    const std::optional<std::string_view> unit = writtenUnit(cell);
    if (!unit || lowerWithoutBlanks(*unit).empty()) return std::nullopt;
    const std::string folded = lowerWithoutBlanks(*unit);
    // Rate units come before the columns' units, and slope units before response units, so a unit
    // agreeing with both is taken as RU/s.
    if (std::find(rateUnits.begin(), rateUnits.end(), folded) != rateUnits.end()) {
        return RateConstant;
    }
    if (unitAgrees(*unit, planColumns()[Slope].unit)) return InSlopeUnits;
    if (unitAgrees(*unit, planColumns()[Response].unit)) return InResponseUnits;
    return std::nullopt;
}

std::vector<UnclaimedInput> unclaimedInputs(std::span<const std::string_view> header,
                                            std::span<const int> matched,
                                            std::size_t earlierResults) {
    std::vector<UnclaimedInput> out;
    // The last earlierResults cells are left out, clamped so more results than cells leaves none:
    // a header of 6 cells with 2 earlier results checks cells 0 to 3.
    const std::size_t inputCells = header.size() - std::min(earlierResults, header.size());
    for (std::size_t i = 0; i < inputCells && i < matched.size(); ++i) {
        // Only cells matched to no column are judged; the loop also stops at the end of `matched`
        // when it is shorter than the header.
        if (matched[i] != notRead) continue;
        if (const std::optional<std::size_t> kind = lookalikeOf(header[i]))
            out.push_back({i, *kind});
    }
    return out;
}

std::string unclaimedWarning(const UnclaimedInput& input, std::string_view cell) {
    return "header cell " + quoted(cell) + " names no column, though it looks like " +
           described(input) + ": carried through to the output, not read";
}

std::string unclaimedNote(const std::vector<UnclaimedInput>& inputs,
                          const std::vector<std::string>& header) {
    // An empty list gives an empty note rather than a sentence about nothing.
    if (inputs.empty()) return {};
    const bool one = inputs.size() == 1;
    // "a", "a and b", "a, b and c"
    const auto listed = [&](auto text) {
        std::string out;
        for (std::size_t k = 0; k < inputs.size(); ++k) {
            // Three inputs join as "a, b and c": the second gets ", " before it and the last " and
            // ".
            if (k > 0) out += k + 1 == inputs.size() ? " and " : ", ";
            out += text(inputs[k]);
        }
        return out;
    };
    std::string note = one ? "The header cell " : "The header cells ";
    // Each cell is named from `header` by its place, so every input's cell must lie within it.
    note += listed([&](const UnclaimedInput& input) { return quoted(header[input.cell]); });
    // One input takes the singular verb and its own description; several say they look like inputs
    // and list a description for each, in the same order as the cells.
    note += one ? " names no column, though it looks like " + described(inputs.front()) + "."
                : " name no column, though they look like inputs: " +
                      listed([](const UnclaimedInput& input) { return described(input); }) + ".";
    return note + " Choose below what " + (one ? "it holds" : "each holds") + ", or \"" +
           std::string(notReadWords) + "\" to carry " + (one ? "it" : "them") +
           " through to the output unread; Plan waits for your choice.";
}

}  // namespace bindora::planner
