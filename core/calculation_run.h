// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string_view>

namespace bindora {

// Assessment codes: in band, suggestion lower than tested (decrease), higher (increase).
enum class Status { InBand = 0, TooLow = 1, TooHigh = 9 };

// The working state of one click of "Calculate"; everything starts unset.
struct calculationRun {
    std::optional<double> suggestionFactor;
    std::optional<Status> analyteStatus;
    std::optional<Status> ligandStatus;

    // What the assessment weighed and wrote, kept for callers that explain its judgement; the
    // calculation itself never reads them back.
    std::optional<double> uncorrectedSuggestion;  // H, before the capture correction
    std::optional<double> concentrationRatio;     // H over the tested concentration
    std::optional<double> captureRatio;           // unset when the capture data are missing
    std::optional<std::string_view> advice;       // the advice line's text
};

}  // namespace bindora
