// SPDX-License-Identifier: MIT
#include "plan/series.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/arithmetic_fault.h"
#include "core/number_text.h"
#include "plan/figures.h"

namespace bindora::plan {

namespace {

// Strips spaces, tabs, newlines and carriage returns from both ends; a text made only of these
// gives an empty string.
std::string trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\n\r");
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t\n\r");
    return std::string(text.substr(first, last - first + 1));
}

}  // namespace

// The corrected example is offered only for exactly one comma. With none or with two or more, such
// as "1,000,5", the bare hint is returned, since which comma was meant is unclear. The example is
// trimmed, so " 2,5 " gives "(2.5)".
std::string decimalMarkHint(std::string_view text) {
    const auto comma = text.find(',');
    if (comma == std::string_view::npos || text.find(',', comma + 1) != std::string_view::npos) {
        return "a point is the decimal mark";
    }
    std::string meant(text);
    meant[comma] = '.';
    return "a point is the decimal mark (" + trimmed(meant) + ")";
}

bool tooManyFigures(std::string_view text) {
    // A text that reads as no decimal at all is never too long.
    const std::optional<TypedDecimal> read = fieldDecimal(text);
    return read && read->digits.size() > maximumFigures;
}

// The checks run in this order so that each refusal names the first thing wrong. The comma comes
// first, so "1,5" gets the decimal-mark hint rather than a "goes on after the number" refusal. The
// figure count comes before any exact arithmetic is done.
Factor readFactor(std::string_view text) {
    Factor factor;
    if (text.find(',') != std::string_view::npos) {
        factor.refusal = "Not a factor: " + decimalMarkHint(text) + ".";
        return factor;
    }
    if (tooManyFigures(text)) {
        factor.refusal = "Not a factor: it has more than " + std::string(maximumFiguresText) +
                         " significant figures.";
        return factor;
    }
    if (goesOnAfterNumber(text)) {
        factor.refusal = "Not a factor: \"" + std::string(text) + "\" " +
                         std::string(goesOnAfterNumberText) + ".";
        return factor;
    }
    // NaN stays when fieldNumber throws, which sends the text to the refusal below, as any other
    // unreadable text is sent.
    double read = std::nan("");
    try {
        read = fieldNumber(text);
    } catch (const ArithmeticFault&) {
    }
    // Both the double and the exact decimal must pass, so a text whose double is finite but whose
    // exact value is below the minimum is refused.
    if (std::isfinite(read) && Dilution(text).usable()) {
        factor.value = read;
        factor.text = std::string(text);
    } else {
        factor.refusal = "Not a factor: it must be at least " + std::string(minimumFactorText) +
                         ", so that neighbouring concentrations differ.";
    }
    return factor;
}

namespace {

exact::Ratio ratioOfText(std::string_view text) {
    return exact::ratioOf(fieldDecimal(text).value_or(TypedDecimal{}));
}

}  // namespace

Dilution::Dilution(std::string_view text) {
    // Infinity stands for "no number in range", which usable() rejects.
    value_ = fieldNumberInRange(text).value_or(std::numeric_limits<double>::infinity());
    const std::optional<TypedDecimal> read = fieldDecimal(text);
    // A "&H" text is a whole number, which its shortest text spells exactly.
    decimal_ = read ? *read : fieldDecimal(shortestText(value_)).value_or(TypedDecimal{});
    // powers_ is left unfilled for an unusable factor, and series() checks usable() before reading
    // it.
    if (!usable()) return;
    const exact::Natural digits = exact::Natural::fromDigits(decimal_.digits);
    powers_[0] = exact::Natural(1);
    // powers_[k] is the factor's digits raised to the kth power, for k from 0 to 5. For a factor
    // written with the digits 25, this gives 1, 25, 625 and so on; the decimal exponent is applied
    // separately in series().
    for (std::size_t k = 1; k < seriesPoints; ++k) powers_[k] = powers_[k - 1] * digits;
}

Dilution::Dilution(double factor) : Dilution(std::string_view(shortestText(factor))) {}

bool Dilution::usable() const {
    // A number beyond the double range reads as no number at all, as in a window box.
    if (!std::isfinite(value_) || decimal_.negative || decimal_.digits.empty() ||
        decimal_.digits.size() > maximumFigures) {
        return false;
    }
    // Only a factor near the minimum needs the exact comparison; there, its exponent is as
    // short as its text.
    if (value_ < 1 || value_ > 2) return value_ > 2;
    return exact::compare(exact::ratioOf(decimal_), ratioOfText(minimumFactorText)) >= 0;
}

exact::Ratio Dilution::ratio() const {
    return exact::ratioOf(decimal_);
}

std::array<std::string, seriesPoints> Dilution::series(std::string_view highest,
                                                       char decimalMark) const {
    std::array<std::string, seriesPoints> series;
    const std::optional<double> number = fieldNumberInRange(highest);
    const std::optional<TypedDecimal> read = fieldDecimal(highest);
    // `!(*number > 0)` also rejects NaN. Each of these failures returns six empty strings.
    if (!usable() || !number || !(*number > 0) || !read) return series;
    series[0] = trimmed(highest);
    const exact::Natural digits = exact::Natural::fromDigits(read->digits);
    for (std::size_t k = 1; k < seriesPoints; ++k) {
        // The kth value divides the highest's digits by the factor's digits to the kth, and the
        // exponent shift, the highest's exponent less k times the factor's, restores the scale.
        // For highest 100 and factor 2.5, k = 2 divides by 625, and the shifted exponent gives 16.
        exact::Figures figures = exact::significantFigures(digits, powers_[k], 3);
        figures.exponent += read->exponent - decimal_.exponent * static_cast<std::int64_t>(k);
        series[k] = writtenFigures(figures);
        // Only computed entries get the mark; the first is left as `highest` was written.
        if (decimalMark != '.') std::replace(series[k].begin(), series[k].end(), '.', decimalMark);
    }
    return series;
}

std::array<std::string, seriesPoints> dilutionSeries(std::string_view highest,
                                                     std::string_view factor, char decimalMark) {
    // Builds the powers anew on each call; a Dilution kept and reused builds them once for all its
    // series.
    return Dilution(factor).series(highest, decimalMark);
}

}  // namespace bindora::plan
