// SPDX-License-Identifier: MIT
#include "planner/series_columns.h"

#include <cmath>

#include "core/arithmetic_fault.h"
#include "core/number_text.h"
#include "plan/figures.h"
#include "planner/csv.h"
#include "planner/printable.h"

namespace bindora::planner {

namespace {

std::string quoted(std::string_view text) {
    return "\"" + printable(text) + "\"";
}

}  // namespace

// The checks run in this order, and the first that fails fills refusal and returns with value and
// text as a default plan::Factor has them; the comma comes first so that "2,5" gets the
// decimal-mark hint rather than a bare "not a number".
plan::Factor readSeriesFactor(std::string_view text) {
    plan::Factor factor;
    const std::string atLeast = "it must be a number of at least " +
                                std::string(plan::minimumFactorText) + ", such as " +
                                std::string(defaultSeriesFactorText);
    if (text.find(',') != std::string_view::npos) {
        factor.refusal = "the dilution factor " + quoted(text) +
                         " is not a number: " + printable(plan::decimalMarkHint(text));
        return factor;
    }
    if (text.find_first_not_of(" \t") == std::string_view::npos) {
        factor.refusal = "the dilution factor is empty: " + atLeast;
        return factor;
    }
    if (!plan::isDecimalNumber(text)) {
        factor.refusal = "the dilution factor " + quoted(text) + " is not a number: " + atLeast;
        return factor;
    }
    double value = 0;
    // fieldNumber throws ArithmeticFault for a number beyond the double range; since the range is
    // tested before the figures, such a text gets the range refusal.
    try {
        value = fieldNumber(text);
    } catch (const ArithmeticFault&) {
        factor.refusal = "the dilution factor " + quoted(text) + " is beyond the range of numbers";
        return factor;
    }
    if (plan::tooManyFigures(text)) {
        factor.refusal = "the dilution factor " + quoted(text) + " has more than " +
                         std::string(plan::maximumFiguresText) + " significant figures";
        return factor;
    }
    if (!plan::Dilution(text).usable()) {
        factor.refusal = "the dilution factor " + quoted(text) + " is below " +
                         std::string(plan::minimumFactorText) +
                         ": neighbouring concentrations of the series would be too alike";
        return factor;
    }
    // Reached only when every check passed; the text is stored as passed in, not trimmed here.
    factor.value = value;
    factor.text = std::string(text);
    return factor;
}

void appendSeries(std::string& out, std::string_view maxConc, const plan::Dilution& factor,
                  char separator, char decimalMark) {
    const auto series = factor.series(maxConc, decimalMark);
    // Only the first cell is tested: when it is empty the row gets appendNoSeries' empty cells
    // instead, so the row has the same number of cells either way.
    if (series[0].empty()) {
        appendNoSeries(out, separator);
        return;
    }
    for (const std::string& cell : series) {
        out.push_back(separator);
        csv::appendCell(out, cell, separator);
    }
}

void appendNoSeries(std::string& out, char separator) {
    // One separator per series column, each opening an empty cell: with the six columns, six
    // separators.
    out.append(seriesColumns.size(), separator);
}

}  // namespace bindora::planner
