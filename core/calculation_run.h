// SPDX-License-Identifier: MIT
#pragma once

#include <optional>

namespace bindora {

// Assessment codes: in band, suggestion lower than tested (decrease), higher (increase).
enum class Status { InBand = 0, TooLow = 1, TooHigh = 9 };

// The working state of one click of "Calculate"; everything starts unset.
struct calculationRun {
    std::optional<double> suggestionFactor;
    std::optional<Status> analyteStatus;
    std::optional<Status> ligandStatus;
};

}  // namespace bindora
