// SPDX-License-Identifier: MIT
#pragma once

// Whole calculations worked out by hand, typed out here once for every test, the calculation
// benchmark and the screenshot tool. Factors are shortened to four decimals.

#include <array>
#include <optional>
#include <string_view>

#include "core/advice.h"
#include "core/arithmetic_fault.h"
#include "core/calculation_run.h"
#include "core/fields.h"

namespace bindora::testing {

// The texts typed into the five input boxes.
struct InputTexts {
    const char* slope;               // Text967
    const char* response;            // Text975
    const char* concentration;       // Text966
    const char* maxSignal = "";      // Text976, optional
    const char* testedCapture = "";  // Text957, optional

    // In the order of the input boxes of namedBoxes.
    constexpr std::array<const char*, 5> inBoxOrder() const {
        return {slope, response, concentration, maxSignal, testedCapture};
    }
};

// One click of "Calculate" on a freshly opened window, and what each stage leaves.
struct WorkedRow {
    const char* label;  // letters, digits and underscores: it names parameterised tests
    OptionButton option;
    InputTexts inputs;
    // The class block: the factor from the cubic and the Text956 written from it (where they
    // are worked out), the factor after the band test, and Text965 as the block writes it.
    std::optional<double> cubicFactor;
    const char* firstMaxConc;  // nullptr where not worked out
    double factor;
    const char* blockCaptureLevel;
    // The whole calculation. None of these rows makes the assessment change Text956.
    const char* maxConc;                  // Text956
    const char* captureLevel;             // Text965
    std::optional<Status> analyteStatus;  // unset: Text956 keeps the colours it had
    std::optional<Status> ligandStatus;   // unset: Text965 keeps the colours it had
    std::string_view advice;              // Label13
};

// Inputs that end the calculation in an arithmetic fault. Their concentration and tested
// capture level are those of concentrationTooHigh, so a test can type over that row.
struct FaultRow {
    const char* label;
    OptionButton option;
    InputTexts inputs;
    FaultKind fault;
    const char* maxConcBeforeFault;  // Text956 as the class block wrote it; nullptr: not written
};

namespace worked {
using enum OptionButton;
using enum Status;

// clang-format off
// One test injection in all four classes: "slow" and "mild" keep the factor from the cubic,
// "fast" and "wink" fall below the band and take m * k.
inline constexpr WorkedRow slowAllInBand{"slow_all_in_band", Option1, {"0.5", "30", "100", "100", "200"}, 27.2063, "118", 27.2063, "800", "187", "800", InBand, InBand, advice::none};
inline constexpr WorkedRow mildAllInBand{"mild_all_in_band", Option2, {"0.5", "30", "100", "100", "200"}, 23.5348, "136", 23.5348, "726", "209", "726", InBand, InBand, advice::none};
inline constexpr WorkedRow fastAllInBand{"fast_all_in_band", Option3, {"0.5", "30", "100", "100", "200"}, 6.7422, "475", 34.6875, "854", "150", "854", InBand, InBand, advice::none};
inline constexpr WorkedRow winkAllInBand{"wink_all_in_band", Option4, {"0.5", "30", "100", "100", "200"}, 3.3821, "946", 24.375, "736", "203", "736", InBand, InBand, advice::none};
// Without capture data q is 0: the level "0" is blanked and never judged.
inline constexpr WorkedRow noCaptureData{"no_capture_data", Option2, {"1", "50", "50", "", ""}, 32.1608, "50", 32.1608, "0", "50", "", InBand, std::nullopt, advice::none};
// A negative factor from the cubic writes a negative first suggestion, then is replaced.
inline constexpr WorkedRow concentrationTooHigh{"concentration_too_high", Option1, {"0.2", "40", "100", "100", "200"}, -0.5818, "-5500", 11.25, "426", "366", "426", TooHigh, InBand, advice::increaseAnalyte};
// A factor far above the band: f and q are negative, the level is "0".
inline constexpr WorkedRow bothTooLow{"both_too_low", Option3, {"2", "20", "10", "60", "150"}, 1224.2864, "0", 208.125, "0", "2", "0", TooLow, TooLow, advice::decreaseAnalyte};
inline constexpr WorkedRow outOfDynamicRange{"out_of_dynamic_range", Option4, {"5", "10", "100", "100", "200"}, std::nullopt, nullptr, 731.25, "0", "4", "0", TooLow, TooLow, advice::outOfRange};
// The suggestion 1 is exactly twice the tested 0.5: on the band's edge nothing is judged, so
// no colour changes, and with no capture data the advice line is empty.
inline constexpr WorkedRow onTheBandEdge{"on_the_band_edge", Option1, {"0.2", "40", "0.5", "", ""}, std::nullopt, nullptr, 11.25, "0", "1", "", std::nullopt, std::nullopt, advice::none};
// clang-format on

inline constexpr std::array<WorkedRow, 8> rows{
    slowAllInBand, mildAllInBand,        fastAllInBand, winkAllInBand,
    noCaptureData, concentrationTooHigh, bothTooLow,    outOfDynamicRange,
};

using enum FaultKind;
// clang-format off
inline constexpr std::array<FaultRow, 4> faults{{
    // Read while validating, before the advice line is cleared.
    {"slope_beyond_double_range", Option1, {"1e400", "40", "100", "100", "200"}, Overflow, nullptr},
    // The cubic gives exactly 0 for this slope; C * 32 / x divides by it.
    {"factor_exactly_zero", Option3, {"0.015359299478594343", "1", "100", "100", "200"}, DivisionByZero, nullptr},
    // The replaced factor makes R * f exactly 0, and with no max signal q is 0 / 0.
    {"zero_over_zero", Option1, {"0.04210917913942884", "1", "100", "", "200"}, InvalidOperation, "37"},
    // The cubic still fits the double range, its replacement's cube does not.
    {"factor_cubed_too_large", Option1, {"2e100", "1", "100", "100", "200"}, Overflow, "0"},
}};
// clang-format on
}  // namespace worked

}  // namespace bindora::testing
