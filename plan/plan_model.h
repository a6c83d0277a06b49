// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "core/fields.h"
#include "plan/calculation.h"
#include "plan/judgement.h"
#include "plan/pipetting.h"
#include "plan/series.h"

namespace bindora::plan {

// One result of the calculation as the plan speaks of it.
struct ResultPlan {
    TextBox box;
    std::string name;     // "Max conc"
    std::string caption;  // the window's caption, "Max conc (nM)"
    std::string unit;
    std::string value;  // as the window shows it; empty when none was suggested
    Judgement judgement = Judgement::InBand;
    bool flagged = false;     // judged out of band by this calculation
    std::string check;        // "too high", "not judged: on its band's edge", ...
    std::string basis;        // the numbers behind the judgement, empty when none were weighed
    std::string description;  // the box's description while this plan stands (with the
                              // advice while flagged)
    std::string line;         // shown under the window: the result, its check and basis
};

// One line of the plan as it is copied and printed.
struct PlanLine {
    std::string name;
    std::string value;
    std::string check;
    std::string basis;
    bool flagged = false;
};

// Who and what the plan is for, as typed; each is optional.
struct Record {
    std::string analyte;
    std::string ligand;
    std::string run;  // run or sample ID
    std::string operatorName;
    std::string note;
};

// The reader's clock: the moment and its offset from UTC.
struct LocalTime {
    double epochMilliseconds = 0;
    int offsetMinutes = 0;
};

// "2026-12-13 11:30 +01:00": the date and time in ISO 8601 with the offset, which no reader
// takes for another day.
std::string isoTime(LocalTime time);

// What the plan is made with besides the calculation.
struct PlanSettings {
    std::string factor{defaultFactorText};
    std::optional<PipettingSettings> pipetting;  // unset: no pipetting table asked for
    Record record;
};

// Everything the page says about one click of "Calculate": worked out here so that both the
// screen and the paper say only what this calculation decided.
struct Plan {
    End end = End::Completed;
    bool hasPlan = false;  // a completed calculation: results, lines and series below
    std::string note;      // why the click computed nothing, or how it read decimal commas
    std::array<ResultPlan, 2> results;
    std::string advice;
    Factor factor;
    std::string factorNote;  // the refusal, or the factor's hint
    std::vector<std::string> series;
    std::string seriesEmpty;  // why there is no series, when there is none
    std::string announcement;
    std::vector<PlanLine> lines;
    std::optional<Pipetting> pipetting;  // when asked for and there is a series
    std::vector<PlanLine> recordLines;   // who and what, and the association the plan assumes
    // Each box whose text goes on after the number the window read, as its line among `lines`
    // says it: "concentration "1 µM": read as 1 nM, the rest is not read".
    std::vector<std::string> unread;
    // Above a plan kept from an earlier click (keptPlanLine), else empty.
    std::string kept;
};

// The plan of a recorded calculation with the dilution factor as typed.
Plan makePlan(const Calculation& calculation, std::string_view factorText);
Plan makePlan(const Calculation& calculation, const PlanSettings& settings);

// The calculation whose results the window shows after `click`, given the one it showed before:
// a click that computed nothing leaves the boxes as they were; a fault may have written some of
// them, so they are no calculation's.
std::optional<Calculation> shownAfter(std::optional<Calculation> shown, const Calculation& click);

// The plan after `click`: a click that computed nothing keeps the plan of the calculation the
// window still shows (`shown`), marked as that one's, with why this click computed nothing.
Plan makePlan(const Calculation& click, const std::optional<Calculation>& shown,
              const PlanSettings& settings);

// The text "Copy plan" puts on the clipboard; `when` is the time of copying (isoTime).
std::string planText(const Plan& plan, std::string_view when);

// Shown before any calculation, and under the factor while it is accepted.
inline constexpr std::string_view noPlanYet =
    "Calculate to see the serial dilution of the suggestion.";
// Above a kept plan: the window's results, and so this plan, are still an earlier click's.
inline constexpr std::string_view keptPlanLine =
    "The plan below is of the last calculation that computed, whose results the window still "
    "shows.";
inline constexpr std::string_view planTitle = "Bindora dilution plan";

}  // namespace bindora::plan
