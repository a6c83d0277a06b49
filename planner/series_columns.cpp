// SPDX-License-Identifier: MIT
#include "planner/series_columns.h"

#include <cmath>

#include "core/arithmetic_fault.h"
#include "core/number_text.h"
#include "planner/csv.h"

namespace bindora::planner {

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}
bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

// Digits with at most one point and at least one digit, an optional sign before them and an
// optional exponent after: the texts the window's reading takes whole.
bool wholeDecimalNumber(std::string_view text) {
    std::size_t at = 0;
    const auto digits = [&] {
        const std::size_t from = at;
        while (at < text.size() && isDigit(text[at])) ++at;
        return at - from;
    };
    while (at < text.size() && isBlank(text[at])) ++at;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) ++at;
    std::size_t mantissa = digits();
    if (at < text.size() && text[at] == '.') {
        ++at;
        mantissa += digits();
    }
    if (mantissa == 0) return false;
    if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
        ++at;
        if (at < text.size() && (text[at] == '+' || text[at] == '-')) ++at;
        if (digits() == 0) return false;
    }
    while (at < text.size() && isBlank(text[at])) ++at;
    return at == text.size();
}

std::string quoted(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

}  // namespace

plan::Factor readSeriesFactor(std::string_view text) {
    plan::Factor factor;
    const std::string atLeast = "it must be a number of at least " +
                                std::string(plan::minimumFactorText) + ", such as " +
                                std::string(defaultSeriesFactorText);
    if (text.find(',') != std::string_view::npos) {
        factor.refusal = "the dilution factor " + quoted(text) +
                         " is not a number: " + plan::decimalMarkHint(text);
        return factor;
    }
    if (text.find_first_not_of(" \t") == std::string_view::npos) {
        factor.refusal = "the dilution factor is empty: " + atLeast;
        return factor;
    }
    if (!wholeDecimalNumber(text)) {
        factor.refusal = "the dilution factor " + quoted(text) + " is not a number: " + atLeast;
        return factor;
    }
    double value = 0;
    try {
        value = fieldNumber(text);
    } catch (const ArithmeticFault&) {
        factor.refusal = "the dilution factor " + quoted(text) + " is beyond the range of numbers";
        return factor;
    }
    if (!(value >= plan::minimumFactor)) {
        factor.refusal = "the dilution factor " + quoted(text) + " is below " +
                         std::string(plan::minimumFactorText) +
                         ": neighbouring concentrations of the series would be too alike";
        return factor;
    }
    factor.value = value;
    return factor;
}

void appendSeries(std::string& out, std::string_view maxConc, double factor, char separator) {
    double highest = 0;
    try {
        highest = fieldNumber(maxConc);
    } catch (const ArithmeticFault&) {
    }
    if (!(highest > 0)) {
        appendNoSeries(out, separator);
        return;
    }
    for (const std::string& cell : plan::dilutionSeries(highest, factor)) {
        out.push_back(separator);
        csv::appendCell(out, cell, separator);
    }
}

void appendNoSeries(std::string& out, char separator) {
    out.append(seriesColumns.size(), separator);
}

}  // namespace bindora::planner
