// SPDX-License-Identifier: MIT
#include "day/day_list.h"

#include <span>
#include <utility>

#include "core/dissociation_class.h"
#include "layout/form_layout.h"

namespace bindora::plan {

bool DayList::keep(std::uint64_t click, const Calculation& calculation,
                   const PlanSettings& settings, std::string when) {
    // A repeated click is refused before its end is looked at; clear() leaves lastAsked_ alone, so
    // a click asked for before clearing is still refused afterwards.
    if (lastAsked_ == click) return false;
    // The click is recorded even when it did not complete, so asking again for it never keeps it
    // later.
    lastAsked_ = click;
    if (calculation.end != End::Completed) return false;
    // The plan is made now, from the settings given at this asking, and stays as it was when later
    // settings change.
    entries_.push_back({keptCalculation(calculation, settings.record),
                        makePlan(calculation, settings), std::move(when)});
    return true;
}

std::string DayList::table() const {
    std::vector<KeptCalculation> kept;
    kept.reserve(entries_.size());
    // dayTable takes only the kept parts, so they are copied out of the entries in order.
    for (const DayEntry& entry : entries_) kept.push_back(entry.kept);
    return dayTable(kept);
}

std::string daySummary(const DayEntry& entry) {
    constexpr std::string_view between = " · ";
    std::string out = entry.when;
    // Empty parts are skipped, and the separator comes only after earlier text, so an empty when
    // leaves no leading separator.
    const auto part = [&](std::string_view text) {
        if (text.empty()) return;
        if (!out.empty()) out += between;
        out += text;
    };
    // Who and what in a few words: the analyte, the ligand and the run, as typed.
    const Record& record = entry.kept.record;
    std::string who;
    for (const std::string* text : {&record.analyte, &record.ligand, &record.run}) {
        if (text->empty()) continue;
        if (!who.empty()) who += ", ";
        who += *text;
    }
    part(who);
    part(entry.kept.dissociationClass);
    std::string results;
    for (const ResultPlan& result : entry.plan.results) {
        if (!results.empty()) results += ", ";
        results += result.name;
        // A result with no value reads " none" and shows no unit.
        results += result.value.empty() ? " none" : " " + result.value + " " + result.unit;
        results += " (" + std::string(wordsOf(result.judgement).check) + ")";
    }
    part(results);
    return out;
}

// The class is matched by caption and its option's page row is returned; an empty or unknown
// caption falls through to Option2's row, and an empty view is returned when no row matches.
std::string_view dayOption(std::string_view dissociationClass) {
    for (const DissociationClass& cls : dissociationClasses) {
        if (cls.caption != dissociationClass) continue;
        for (const layout::OptionRow& row : layout::options) {
            if (row.option == cls.option) return row.name;
        }
    }
    for (const layout::OptionRow& row : layout::options) {
        if (row.option == OptionButton::Option2) return row.name;
    }
    return {};
}

}  // namespace bindora::plan
