// SPDX-License-Identifier: MIT
#include "plan/figures.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "plan/series.h"

namespace bindora::plan {
namespace {

struct FigureCase {
    double value;
    const char* expected;
};

// Three significant figures as the plan has always shown them: zeros kept, exact halves up
// (printf alone would round 1.125 to even, "1.12"), plain digits up to 1e21.
TEST(Figures, ThreeSignificantFigures) {
    const FigureCase cases[] = {
        {366, "366"},          {45.75, "45.8"},
        {1.125, "1.13"},       {2, "2.00"},
        {0.0625, "0.0625"},    {0.125, "0.125"},
        {999.5, "1000"},       {9.995, "9.99"},
        {366000, "366000"},    {3.66e21, "3.66e+21"},
        {1.234e-7, "1.23e-7"}, {0.000123, "0.000123"},
        {-45.75, "-45.8"},     {11.4375, "11.4"},
        {99.96, "100"},        {1e20, "100000000000000000000"},
    };
    for (const FigureCase& c : cases) EXPECT_EQ(threeFigures(c.value), c.expected) << c.value;
}

// As the page's script would print a number it read: the shortest text that reads back.
TEST(Figures, ShortestText) {
    const FigureCase cases[] = {
        {0.2, "0.2"},    {100, "100"},   {2.415, "2.415"},       {0.1 + 0.2, "0.30000000000000004"},
        {1e21, "1e+21"}, {1e-7, "1e-7"}, {0.000001, "0.000001"}, {123456789012, "123456789012"},
        {-0.5, "-0.5"},  {0, "0"},       {1.5e300, "1.5e+300"},
    };
    for (const FigureCase& c : cases) EXPECT_EQ(shortestText(c.value), c.expected) << c.value;
}

// A ratio is shown with enough figures that its side of each bound can be read off the text.
TEST(Figures, RatioKeepsItsSideOfEachBound) {
    const FigureCase cases[] = {
        {1.87, "1.87"},
        {0.5, "0.500"},
        {0.4996, "0.4996"},
        {0.50004, "0.50004"},
        {2.0004, "2.0004"},
        {1.99996, "1.99996"},
        {0.5 - 1e-16, "0.4999999999999999"},
    };
    for (const FigureCase& c : cases) {
        const std::string text = ratioText(c.value, concentrationBand);
        EXPECT_EQ(text, c.expected) << c.value;
        const double shown = std::stod(text);
        EXPECT_EQ(shown < 0.5, c.value < 0.5) << text;
        EXPECT_EQ(shown > 2, c.value > 2) << text;
    }
}

struct SeriesCase {
    const char* label;
    double highest;
    const char* factor;
    std::array<const char*, seriesPoints> expected;
};

TEST(Series, SixConcentrationsForSeveralFactors) {
    const SeriesCase cases[] = {
        {"factor 2", 366, "2", {"366", "183", "91.5", "45.8", "22.9", "11.4"}},
        {"factor 3", 366, "3", {"366", "122", "40.7", "13.6", "4.52", "1.51"}},
        {"the smallest factor", 100, "1.5", {"100", "66.7", "44.4", "29.6", "19.8", "13.2"}},
        {"a small highest", 2, "2", {"2.00", "1.00", "0.500", "0.250", "0.125", "0.0625"}},
        {"blanks around the factor", 90, " 3 ", {"90.0", "30.0", "10.0", "3.33", "1.11", "0.370"}},
    };
    for (const SeriesCase& c : cases) {
        const Factor factor = readFactor(c.factor);
        ASSERT_TRUE(factor.value) << c.label << ": " << factor.refusal;
        const auto series = dilutionSeries(c.highest, *factor.value);
        for (std::size_t i = 0; i < seriesPoints; ++i) {
            EXPECT_EQ(series[i], c.expected[i]) << c.label << ", point " << i + 1;
        }
    }
}

TEST(Series, RefusedFactorsSayWhy) {
    const std::string tooSmall =
        "Not a factor: it must be at least 1.5, so that neighbouring concentrations differ.";
    const std::pair<const char*, std::string> cases[] = {
        {"1.4", tooSmall},
        {"1", tooSmall},
        {"-2", tooSmall},
        {"", tooSmall},
        {"abc", tooSmall},
        {"1e400", tooSmall},  // beyond the double range: no number at all
        {"2,5", "Not a factor: a point is the decimal mark (2.5)."},
        {"1,5,0", "Not a factor: a point is the decimal mark."},
    };
    for (const auto& [text, refusal] : cases) {
        const Factor factor = readFactor(text);
        EXPECT_FALSE(factor.value) << text;
        EXPECT_EQ(factor.refusal, refusal) << text;
    }
    EXPECT_EQ(readFactor("1.5").value, 1.5);
    EXPECT_EQ(readFactor("1.5").refusal, "");
}

}  // namespace
}  // namespace bindora::plan
