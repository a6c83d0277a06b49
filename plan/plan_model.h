// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "core/fields.h"
#include "plan/calculation.h"
#include "plan/judgement.h"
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
};

// The plan of a recorded calculation with the dilution factor as typed.
Plan makePlan(const Calculation& calculation, std::string_view factorText);

// The text "Copy plan" puts on the clipboard; `when` is the time of copying as the reader's
// clock shows it.
std::string planText(const Plan& plan, std::string_view when);

// Shown before any calculation, and under the factor while it is accepted.
inline constexpr std::string_view noPlanYet =
    "Calculate to see the serial dilution of the suggestion.";
inline constexpr std::string_view planTitle = "Bindora dilution plan";

}  // namespace bindora::plan
