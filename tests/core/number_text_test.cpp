// SPDX-License-Identifier: MIT
#include "core/number_text.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "core/arithmetic_fault.h"
#include "tests/support/expect_fault.h"

namespace bindora {
namespace {

struct FieldCase {
    std::string text;
    double number;
};

void PrintTo(const FieldCase& c, std::ostream* os) {
    *os << '"' << c.text << '"';
}

class FieldNumberTest : public ::testing::TestWithParam<FieldCase> {};

TEST_P(FieldNumberTest, ReadsTheNumberAtTheStartOfTheText) {
    EXPECT_EQ(fieldNumber(GetParam().text), GetParam().number) << '"' << GetParam().text << '"';
    EXPECT_EQ(fieldNumberInRange(GetParam().text), GetParam().number)
        << '"' << GetParam().text << '"';
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    FieldTexts, FieldNumberTest,
    ::testing::Values(
        FieldCase{"", 0},
        FieldCase{"abc", 0},
        FieldCase{"  12.5  ", 12.5},
        FieldCase{"1 000", 1000},
        FieldCase{"12,5", 12},
        FieldCase{".5", 0.5},
        FieldCase{"-3", -3},
        FieldCase{"1e3", 1000},
        FieldCase{"2D2", 200},
        FieldCase{"100 nM", 100},
        FieldCase{"1.2.3", 1.2},
        FieldCase{"-", 0},
        FieldCase{"&H10", 16},
        FieldCase{"&HFFFF", -1},
        FieldCase{"&O10", 8},
        // Blanks, tabs and line feeds vanish anywhere, also inside prefixes and exponents.
        FieldCase{"\t- 1\n2 e 1", -120},
        FieldCase{"& h ff", 255},
        FieldCase{"+.5e+1", 5},
        // An exponent letter without digits, or a point without digits, adds nothing.
        FieldCase{"7e", 7},
        FieldCase{"7e-", 7},
        FieldCase{".", 0},
        FieldCase{"-.e5", 0},
        FieldCase{"e5", 0},
        FieldCase{"5.", 5},
        FieldCase{"0.25E-2", 0.0025},
        // A carriage return is not skipped: it ends the number like any other character.
        FieldCase{"1\r2", 1},
        // Hexadecimal and octal are 16-bit two's complement, wider ones 32-bit.
        FieldCase{"&H7FFF", 32767},
        FieldCase{"&H8000", -32768},
        FieldCase{"&H10000", 65536},
        FieldCase{"&HFFFFFFFF", -1},
        FieldCase{"&H80000000", -2147483648.0},
        FieldCase{"&O177777", -1},
        FieldCase{"&o17x", 15},
        FieldCase{"&H", 0},
        FieldCase{"&Hg", 0},
        FieldCase{"&O8", 0},
        FieldCase{"&X12", 0},
        FieldCase{"&H00000000000000001", 1},
        // Correctly rounded to the nearest double, however many digits are typed.
        FieldCase{"0.1", 0.1},
        FieldCase{"2.2250738585072011e-308", 2.2250738585072011e-308},
        FieldCase{"9007199254740993", 9007199254740992.0},
        FieldCase{"9007199254740993.0000000000000000000001", 9007199254740994.0},
        FieldCase{"1.7976931348623157e308", 1.7976931348623157e308},
        FieldCase{"0.000000000000000000000000000000000000000000000000000000000001e60", 1},
        FieldCase{"1e0000000000000000000000000000003", 1000},
        // Below the smallest double the number underflows to zero.
        FieldCase{"1e-400", 0},
        FieldCase{"-2e-324", 0},
        FieldCase{"1e-99999999999999999999999", 0},
        FieldCase{"0e999999", 0}));
// clang-format on

TEST(FieldNumberFaults, NumbersBeyondTheDoubleRangeOverflowWhenReadOrAreNoneInRange) {
    for (const char* text : {"1e400", "-1e309", "1.8e308", "1e99999999999999999999", "&H100000000",
                             "&O40000000000", "&HFFFFFFFFFFFFFFFFFFFF"}) {
        EXPECT_TRUE(testing::endsInFault(FaultKind::Overflow, [&] { fieldNumber(text); })) << text;
        EXPECT_EQ(fieldNumberInRange(text), std::nullopt) << text;
    }
}

TEST(FieldNumber, LongTextsShiftTheirExponentExactly) {
    // A hundred thousand zeros around the point, balanced by a large typed exponent.
    const std::string zeros(100005, '0');
    EXPECT_EQ(fieldNumber("0." + zeros + "1e100010"), 1e4);
    EXPECT_EQ(fieldNumber("1" + zeros + "e-100010"), 1e-5);
}

TEST(FieldNumber, IgnoresTheProcessLocale) {
    // A window process takes its locale from the desktop; a comma locale must not change reads.
    // The test command provides this one (scripts/with-xvfb.sh generates it where missing).
    constexpr const char* commaLocale = "de_DE.UTF-8";
    if (!std::setlocale(LC_NUMERIC, commaLocale)) {
        GTEST_SKIP() << "no " << commaLocale << " locale here, so nothing is tested; "
                     << "generate it with locale-gen";
    }
    const std::lconv* conventions = std::localeconv();
    ASSERT_STREQ(conventions->decimal_point, ",") << "not a comma locale";
    const double read = fieldNumber("12.5");
    const std::string written = numberText(1.5e15);
    std::setlocale(LC_NUMERIC, "C");
    EXPECT_EQ(read, 12.5);
    EXPECT_EQ(written, "1.5E+15");
}

struct RoundCase {
    double value;
    double rounded;
};

TEST(RoundHalfEven, TakesExactHalvesToTheEvenNeighbour) {
    const RoundCase cases[] = {
        {2.5, 2},
        {3.5, 4},
        {-2.5, -2},
        {0.5, 0},
        {49.5, 50},
        {50.5, 50},
        {0.4, 0},
        {-0.6, -1},
        {2.5000001, 3},
        {1.5, 2},
        {-1.5, -2},
        {0.49999999999999994, 0},
        {4503599627370495.5, 4503599627370496.0},
        {1e300, 1e300},
        {-7, -7},
    };
    for (const RoundCase& c : cases) EXPECT_EQ(roundHalfEven(c.value), c.rounded) << c.value;
}

TEST(NumberText, WritesWholeNumbersAsTheOutputBoxesShowThem) {
    const std::pair<double, const char*> cases[] = {
        {50, "50"},
        {0, "0"},
        {-0.0, "0"},
        {-12, "-12"},
        {999999999999999, "999999999999999"},
        {-999999999999999, "-999999999999999"},
        {1e15, "1E+15"},
        {1.5e15, "1.5E+15"},
        {-1.5e15, "-1.5E+15"},
        // Fifteen significant digits, an exact tie going to the even digit.
        {1000000000000005, "1E+15"},
        {1000000000000015, "1.00000000000002E+15"},
        {123456789012345678.0, "1.23456789012346E+17"},
        {1e300, "1E+300"},
    };
    for (const auto& [value, text] : cases) EXPECT_EQ(numberText(value), text) << value;
}

TEST(NumberText, EveryWrittenValueReadsBackUnchanged) {
    // Outputs are read back as numbers later in the same calculation.
    for (double magnitude = 0.3; magnitude < 1e15; magnitude *= 1.37) {
        for (double x : {magnitude, -magnitude, 1e15 - magnitude}) {
            const double whole = roundHalfEven(x);
            EXPECT_EQ(fieldNumber(numberText(whole)), whole) << whole;
        }
    }
    EXPECT_EQ(fieldNumber(""), 0);
}

// The decimal a text spells, read as fieldNumber reads it but kept exact: the digits and the
// power of ten of the last one.
TEST(FieldDecimal, TheDigitsTheWindowReadsKeptExactly) {
    struct Case {
        const char* text;
        bool negative;
        const char* digits;
        std::int64_t exponent;
    };
    const Case cases[] = {
        {"1.005", false, "1005", -3},
        {"1005", false, "1005", 0},
        {"1500", false, "15", 2},
        {"1.5E+15", false, "15", 14},
        {"0.000120", false, "12", -5},
        {" 1 0.5 x", false, "105", -1},  // blanks ignored, the number ends at the letter
        {"-0.50e1", true, "5", 0},
        {"1.49999999999999989", false, "149999999999999989", -17},
        {"2d3", false, "2", 3},
        {"0.0", false, "", 0},
        {"abc", false, "", 0},
        {"", false, "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const std::optional<TypedDecimal> read = fieldDecimal(c.text);
        ASSERT_TRUE(read);
        EXPECT_EQ(read->digits, c.digits);
        if (read->digits.empty()) continue;
        EXPECT_EQ(read->negative, c.negative);
        EXPECT_EQ(read->exponent, c.exponent);
    }
    // A radix text is a whole number, exact as a double: there is no decimal to keep.
    EXPECT_FALSE(fieldDecimal("&H10"));
    EXPECT_FALSE(fieldDecimal(" &o7"));
}

// What the window leaves unread of a box: from the first character after the number that is not
// a blank; the part before it alone reads as the whole text does.
TEST(FieldNumberRest, WhatFollowsTheNumberTheWindowRead) {
    const std::pair<const char*, const char*> cases[] = {
        {"1 \xC2\xB5M", "\xC2\xB5M"},  // a unit after the number
        {"100nM", "nM"},
        {"1 0 0 RU", "RU"},  // blanks inside the number are read past
        {"2.5e3x", "x"},
        {"2e", ""},  // an exponent mark with no digits is still read
        {"1.5.2", ".2"},
        {"1,5", ",5"},
        {"-3 - 4", "- 4"},
        {"&H1Fz", "z"},
        {"&o78", "8"},
        {"12", ""},
        {" 12 \t\n", ""},
        {"", ""},
        {"abc", "abc"},
        {"  x1", "x1"},
    };
    for (const auto& [text, rest] : cases) {
        SCOPED_TRACE(text);
        const std::string_view whole(text);
        EXPECT_EQ(fieldNumberRest(whole), rest);
        const std::string_view read = whole.substr(0, whole.size() - fieldNumberRest(whole).size());
        EXPECT_EQ(fieldNumber(read), fieldNumber(whole));
    }
}

}  // namespace
}  // namespace bindora
