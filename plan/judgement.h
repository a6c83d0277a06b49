// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string_view>

#include "core/calculation_run.h"

namespace bindora::plan {

// What one calculation decided about one result. A ratio exactly on a bound of its band is
// not judged, and neither is the capture level without capture data: the window's box keeps
// the colours an earlier calculation gave it, and the plan says so rather than read them.
enum class Judgement { InBand, TooHigh, TooLow, OnEdge, NoCaptureData };

struct JudgementWords {
    Judgement judgement;
    std::string_view name;       // the judgement's name in the page's script
    bool flagged;                // judged out of band by this calculation
    std::string_view check;      // in the plan's lines, the copy and the sheet
    std::string_view heard;      // in the announcement, after the result
    std::string_view described;  // the result box's description, before the advice
    std::string_view checkCode;  // the planner's check column: empty where nothing was judged
};

inline constexpr JudgementWords judgementWords[] = {
    {Judgement::InBand, "inBand", false, "in band", "in band", "", "ok"},
    {Judgement::TooHigh, "tooHigh", true, "too high", "above its band, flagged",
     "Flagged: above its band.", "high"},
    {Judgement::TooLow, "tooLow", true, "too low", "below its band, flagged",
     "Flagged: below its band.", "low"},
    {Judgement::OnEdge, "onEdge", false, "not judged: on its band's edge",
     "not judged, on its band's edge; its colours are left from before this calculation",
     "Not judged by this calculation: on its band's edge. Its colours are left from "
     "before this calculation.",
     ""},
    {Judgement::NoCaptureData, "noCaptureData", false, "not judged: no capture data",
     "not judged, no capture data; its colours are left from before this calculation",
     "Not judged by this calculation: it needs a positive expected max signal and tested "
     "capture level. Its colours are left from before this calculation.",
     ""},
};

// What a capture level is judged on.
inline constexpr std::string_view captureDataNeeded =
    "a positive expected max signal and tested capture level";

const JudgementWords& wordsOf(Judgement judgement);

// The judgement of a completed calculation from its status as the run left it: unset means
// on the band's edge when the ratio was weighed, and no capture data when it was not.
Judgement judgementOf(const std::optional<Status>& status, bool weighed);

}  // namespace bindora::plan
