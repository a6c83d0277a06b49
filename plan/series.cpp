// SPDX-License-Identifier: MIT
#include "plan/series.h"

#include <cmath>

#include "core/arithmetic_fault.h"
#include "core/number_text.h"
#include "plan/figures.h"

namespace bindora::plan {

namespace {

std::string trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\n\r");
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t\n\r");
    return std::string(text.substr(first, last - first + 1));
}

}  // namespace

std::string decimalMarkHint(std::string_view text) {
    const auto comma = text.find(',');
    if (comma == std::string_view::npos || text.find(',', comma + 1) != std::string_view::npos) {
        return "a point is the decimal mark";
    }
    std::string meant(text);
    meant[comma] = '.';
    return "a point is the decimal mark (" + trimmed(meant) + ")";
}

Factor readFactor(std::string_view text) {
    Factor factor;
    if (text.find(',') != std::string_view::npos) {
        factor.refusal = "Not a factor: " + decimalMarkHint(text) + ".";
        return factor;
    }
    double read = std::nan("");
    try {
        read = fieldNumber(text);
    } catch (const ArithmeticFault&) {
    }
    if (read >= minimumFactor) {
        factor.value = read;
    } else {
        factor.refusal = "Not a factor: it must be at least " + std::string(minimumFactorText) +
                         ", so that neighbouring concentrations differ.";
    }
    return factor;
}

std::array<std::string, seriesPoints> dilutionSeries(double highest, double factor) {
    // The power by repeated multiplication, not pow: IEEE products are the same in every
    // library, so the page and the command line print the same figures.
    std::array<std::string, seriesPoints> series;
    double power = 1;
    for (std::size_t i = 0; i < seriesPoints; ++i) {
        series[i] = threeFigures(highest / power);
        power *= factor;
    }
    return series;
}

}  // namespace bindora::plan
