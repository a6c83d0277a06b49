// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "core/number_text.h"
#include "plan/exact_number.h"

namespace bindora::plan {

// A smaller factor would make neighbouring concentrations of the series too alike. Compared
// with a factor's decimal text exactly: 1.49999999999999989 is below it, though its nearest
// double is 1.5.
inline constexpr std::string_view minimumFactorText = "1.5";

// The factor when none is given, on the page or the command line: each concentration half the
// one before.
inline constexpr std::string_view defaultFactorText = "2";

inline constexpr std::size_t seriesPoints = 6;

// A number of the plan's settings (the factor, the pipetting fields) with more significant
// figures than this is refused: no one measures so finely, and the exact arithmetic's time
// grows with the square of the figures.
inline constexpr std::size_t maximumFigures = 30;
inline constexpr std::string_view maximumFiguresText = "30";

// Whether the number at the start of `text` has more significant figures than maximumFigures.
bool tooManyFigures(std::string_view text);

// The dilution factor as typed, read as the window reads a box: the factor, or why it is
// refused (a comma, below the minimum, not a number).
struct Factor {
    std::optional<double> value;
    std::string refusal;  // empty when accepted
    std::string text;     // the text accepted, whose decimal value is the factor
};

Factor readFactor(std::string_view text);

// A dilution factor's exact value, read from the decimal it was written as, with its powers
// worked out once for every series made with it.
class Dilution {
  public:
    // `text` read as the window reads a number (fieldNumber); a "&H" or "&O" text at its whole
    // value.
    explicit Dilution(std::string_view text);
    // A factor given as a double: the decimal a person would type for it, its shortest text.
    Dilution(double factor);  // NOLINT: a double is a factor as much as its text is

    // Within the double range and at least minimumFactorText, compared exactly.
    bool usable() const;
    double value() const { return value_; }
    exact::Ratio ratio() const;

    // The six concentrations of the series from `highest` (a decimal above 0 as the
    // calculation wrote it): the first is `highest` as written, so that it reads as the
    // suggestion beside it; each next one the exact value of highest / factor^(k-1), to three
    // significant figures with an exact half up, written as threeFigures writes them and with
    // `decimalMark` for the point. A value above 0 never shows as 0: far below 1e-6 it takes
    // the exponent form. All six are empty when `highest` is not above 0.
    std::array<std::string, seriesPoints> series(std::string_view highest,
                                                 char decimalMark = '.') const;

  private:
    double value_ = 0;
    TypedDecimal decimal_;
    std::array<exact::Natural, seriesPoints> powers_;  // the factor's digits to the kth
};

// Dilution(factor).series(highest): for a single series.
std::array<std::string, seriesPoints> dilutionSeries(std::string_view highest,
                                                     std::string_view factor,
                                                     char decimalMark = '.');

// "a point is the decimal mark (2.5)": what a text with one comma presumably meant.
std::string decimalMarkHint(std::string_view text);

}  // namespace bindora::plan
