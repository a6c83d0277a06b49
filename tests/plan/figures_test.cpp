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
    const char* highest;  // as the calculation writes it
    const char* factor;
    std::array<const char*, seriesPoints> expected;
};

TEST(Series, SixConcentrationsForSeveralFactors) {
    const SeriesCase cases[] = {
        {"factor 2", "366", "2", {"366", "183", "91.5", "45.8", "22.9", "11.4"}},
        {"factor 3", "366", "3", {"366", "122", "40.7", "13.6", "4.52", "1.51"}},
        {"the smallest factor", "100", "1.5", {"100", "66.7", "44.4", "29.6", "19.8", "13.2"}},
        {"a small highest", "2", "2", {"2", "1.00", "0.500", "0.250", "0.125", "0.0625"}},
        {"blanks around the factor", "90", " 3 ", {"90", "30.0", "10.0", "3.33", "1.11", "0.370"}},
        // The first is the suggestion as written, not rounded to three figures beside it.
        {"four figures", "3556", "2", {"3556", "1780", "889", "445", "222", "111"}},
        // Exact halves of the decimal value, whose nearest doubles lie below them.
        {"1.005 and 0.01005", "1005", "10", {"1005", "101", "10.1", "1.01", "0.101", "0.0101"}},
        {"10.35", "1035", "10", {"1035", "104", "10.4", "1.04", "0.104", "0.0104"}},
        {"a factor with a fraction", "1000", "2.5", {"1000", "400", "160", "64.0", "25.6", "10.2"}},
        {"99.95 rounds up to the next power",
         "9995",
         "100",
         {"9995", "100", "1.00", "0.0100", "0.000100", "0.00000100"}},
        // Far below the double range, yet not 0.
        {"a factor of 1e62",
         "136",
         "1e62",
         {"136", "1.36e-60", "1.36e-122", "1.36e-184", "1.36e-246", "1.36e-308"}},
        {"the window's exponent form",
         "1.5E+15",
         "3",
         {"1.5E+15", "500000000000000", "167000000000000", "55600000000000", "18500000000000",
          "6170000000000"}},
    };
    for (const SeriesCase& c : cases) {
        const Factor factor = readFactor(c.factor);
        ASSERT_TRUE(factor.value) << c.label << ": " << factor.refusal;
        const auto series = dilutionSeries(c.highest, factor.text);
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
        // Below 1.5 as a decimal, though its nearest double is 1.5.
        {"1.49999999999999989", tooSmall},
        {"1.4999999999999999999999999", tooSmall},
        // No one measures so finely, and exact arithmetic on it grows with its figures.
        {"2.000000000000000000000000000001",
         "Not a factor: it has more than 30 significant figures."},
        {"2,5", "Not a factor: a point is the decimal mark (2.5)."},
        {"1,5,0", "Not a factor: a point is the decimal mark."},
        // Read by a window box as 2 and 2.5; the plan's field refuses what goes on after them.
        {"2x", "Not a factor: \"2x\" goes on after its number: type the number alone."},
        {"2.5.1", "Not a factor: \"2.5.1\" goes on after its number: type the number alone."},
        {" 3 fold", "Not a factor: \" 3 fold\" goes on after its number: type the number alone."},
        {"-2x", "Not a factor: \"-2x\" goes on after its number: type the number alone."},
    };
    for (const auto& [text, refusal] : cases) {
        const Factor factor = readFactor(text);
        EXPECT_FALSE(factor.value) << text;
        EXPECT_EQ(factor.refusal, refusal) << text;
    }
    EXPECT_EQ(readFactor("1.5").value, 1.5);
    EXPECT_EQ(readFactor(" 2.5e0 ").value, 2.5);  // blanks around a number are not more text
    EXPECT_EQ(readFactor("1.5").refusal, "");
    EXPECT_EQ(readFactor("1.50000000000000001").refusal, "");
    EXPECT_EQ(readFactor("2.00000000000000000000000000001").refusal, "");  // 30 figures
}

// In a table read with decimal commas, the series is written with them too.
TEST(Series, WrittenWithTheTablesDecimalMark) {
    const auto series = dilutionSeries("194", "2", ',');
    const std::array<std::string, seriesPoints> expected = {"194",  "97,0", "48,5",
                                                            "24,3", "12,1", "6,06"};
    EXPECT_EQ(series, expected);
    EXPECT_EQ(dilutionSeries("0", "2"), (std::array<std::string, seriesPoints>{}));
    EXPECT_EQ(dilutionSeries("-5500", "2"), (std::array<std::string, seriesPoints>{}));
}

}  // namespace
}  // namespace bindora::plan
