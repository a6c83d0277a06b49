// SPDX-License-Identifier: MIT
#pragma once

namespace bindora {

// A ratio strictly between low and high is in band; exactly on a bound is not judged.
struct Band {
    double low;
    double high;
};

// The suggested highest concentration against the tested one, judged on the suggestion before
// the capture correction: H = roundHalfEven(C * concentrationMultiplier / x).
inline constexpr Band concentrationBand{0.5, 2};
inline constexpr double concentrationMultiplier = 32;
// The suggested capture level against the tested one.
inline constexpr Band captureLevelBand{0.2, 5};
// The suggestion factor x; inclusive: outside it the test is out of dynamic range.
inline constexpr Band factorBand{4, 256};

}  // namespace bindora
