// SPDX-License-Identifier: MIT
#include "core/suggestion_model.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/arithmetic_fault.h"
#include "core/number_text.h"
#include "tests/core/recording_fields.h"
#include "tests/support/expect_fault.h"
#include "tests/support/printers.h"
#include "tests/support/test_names.h"

namespace bindora {
namespace {

using testing::Inputs;
using testing::RecordingFields;

// Searches the class table by caption and returns a reference into it. A caption that is not in
// the table throws rather than falling back to some class, so a mistyped name fails the test where
// it is used.
const DissociationClass& classNamed(std::string_view caption) {
    for (const DissociationClass& cls : dissociationClasses) {
        if (cls.caption == caption) return cls;
    }
    throw std::invalid_argument("no such class");
}

// The worked rows whose class block is worked out step by step.
std::vector<testing::WorkedRow> rowsWithCubicFactors() {
    // Keeps only the worked rows that set cubicFactor, in their original order. The parameterised
    // suite below is built from this list, so a row without a factor adds no test case.
    std::vector<testing::WorkedRow> rows;
    for (const testing::WorkedRow& row : testing::worked::rows) {
        if (row.cubicFactor) rows.push_back(row);
    }
    return rows;
}

class ClassBlockWorkedRuns : public ::testing::TestWithParam<testing::WorkedRow> {};

// The inputs are typed into fields.window directly, not through RecordingFields::setText, so the
// typing is not logged. Every entry in fields.writes therefore comes from runClassBlock.
TEST_P(ClassBlockWorkedRuns, WriteTheWorkedTextsInOrder) {
    const testing::WorkedRow& row = GetParam();
    RecordingFields fields;
    testing::type(fields.window, row.inputs);
    calculationRun run;

    // The row's OptionButton value is used as an index into dissociationClasses, so the table
    // order must follow the option order. An index past the end throws from at().
    runClassBlock(dissociationClasses.at(static_cast<std::size_t>(row.option)), run, fields);

    const std::vector<std::string> maxConcWrites = fields.writesTo(TextBox::Text956);
    // ASSERT rather than EXPECT, so that indexing [0] and [1] below only happens when both writes
    // exist.
    ASSERT_EQ(maxConcWrites.size(), 2u);
    EXPECT_EQ(maxConcWrites[0], row.firstMaxConc);
    EXPECT_EQ(maxConcWrites[1], row.maxConc);
    EXPECT_EQ(fields.writesTo(TextBox::Text965), std::vector<std::string>{row.blockCaptureLevel});
    ASSERT_TRUE(run.suggestionFactor.has_value());
    EXPECT_NEAR(*run.suggestionFactor, row.factor, 5e-5);
    // Only the two outputs are written, Text956 first and last.
    ASSERT_EQ(fields.writes.size(), 3u);
    // Three writes in total, with the two Text956 writes already checked, fix the order as
    // Text956, then Text965, then Text956.
    EXPECT_EQ(fields.writes[1].box, TextBox::Text965);
}

INSTANTIATE_TEST_SUITE_P(WorkedRows, ClassBlockWorkedRuns,
                         ::testing::ValuesIn(rowsWithCubicFactors()), testing::NamedByLabel());

// A class row whose cubic is the constant `factor`, with a replacement multiplier that
// makes any replacement obvious.
DissociationClass constantFactorClass(double factor) {
    // Starting from "mild" keeps that class's other coefficients, including the p terms. m = 1000
    // lies far outside the 16 to 64 band, so a factor of exactly 1000 can only mean that the cubic
    // value was replaced.
    DissociationClass cls = classNamed("mild");
    cls.a1 = cls.a2 = cls.a3 = 0;
    cls.c0 = -factor;
    cls.m = 1000;
    return cls;
}

// The band is inclusive. For example, 16 and 64 are kept as they are, while 15.999999 and
// 64.000001, one millionth outside, both come back as m = 1000.
TEST(ClassBlockBand, KeepsFactorsOnTheBandEdgesAndReplacesThoseJustOutside) {
    // clang-format off
    const struct {
        double cubic;
        bool replaced;
    } cases[] = {
        {16, false},
        {64, false},
        {15.999999, true},
        {64.000001, true},
        {40, false},
    };
    // clang-format on
    for (const auto& c : cases) {
        RecordingFields fields;
        testing::type(fields.window, {"1", "5.625", "100"});  // k = 1
        calculationRun run;
        runClassBlock(constantFactorClass(c.cubic), run, fields);
        // An exact comparison is possible because a kept factor is the cubic value itself. The
        // cubic value is streamed so a failure names its case.
        EXPECT_EQ(*run.suggestionFactor, c.replaced ? 1000.0 : c.cubic) << c.cubic;
    }
}

TEST(ClassBlockCapture, ACaptureLevelThatRoundsToZeroLeavesTheConcentrationUncorrected) {
    // T * q^(7/6) is about 0.05 and shows as 0: the displayed level, not the exact one,
    // decides whether the concentration is corrected.
    RecordingFields fields;
    // The last two texts are the capture inputs that feed the displayed level.
    testing::type(fields.window, {"1", "5.625", "100", "1", "0.4"});
    DissociationClass cls = constantFactorClass(32);
    cls.p0 = 1;  // f = 1, so with R = 5.625, q = 1 / 5.625
    cls.p1 = cls.p2 = cls.p3 = 0;
    calculationRun run;
    runClassBlock(cls, run, fields);
    EXPECT_EQ(fields.window.text(TextBox::Text965), "0");
    // Because the displayed level reads "0", the correction step leaves C alone. The unchanged C
    // is times 32 and divided by 32, giving 100.
    EXPECT_EQ(fields.window.text(TextBox::Text956), "100");  // 100 * 32 / 32, no correction
}

TEST(ClassBlockCapture, NegativeOrMissingCaptureInputsGiveZeroLevel) {
    // The expectation holds only while this worked row uses class "slow" with the same slope,
    // response and concentration as each input set below.
    const testing::WorkedRow& slow = testing::worked::slowAllInBand;
    for (Inputs in :
         {Inputs{"0.5", "30", "100", "-100", "200"}, Inputs{"0.5", "30", "100", "100", "-200"},
          Inputs{"0.5", "30", "100", "100", "abc"}}) {
        RecordingFields fields;
        testing::type(fields.window, in);
        calculationRun run;
        runClassBlock(classNamed("slow"), run, fields);
        EXPECT_EQ(fields.window.text(TextBox::Text965), "0");
        // The first suggestion of the worked row, uncorrected.
        EXPECT_EQ(fields.window.text(TextBox::Text956), slow.firstMaxConc);
    }
}

// An empty write list means the fault ended the block before that box received anything.
struct FaultCase {
    const char* name;
    DissociationClass cls;
    Inputs inputs;
    FaultKind kind;
    std::vector<std::string> maxConcWrites;  // what Text956 received before the fault
    std::vector<std::string> captureWrites;
};

// Zeroing every p coefficient makes f = 0. The division by R * f then faults after the first
// Text956 write, as the cases below show.
DissociationClass zeroScaleClass() {
    DissociationClass cls = constantFactorClass(32);
    cls.p0 = cls.p1 = cls.p2 = cls.p3 = 0;  // f = 0, so R * f = 0
    return cls;
}

// In the "R*f = 0" and "capture level beyond range" cases, Text956 already holds its first
// suggestion ("100", "118") when the fault happens. No case reaches a Text965 write.
TEST(ClassBlockFaults, EndTheBlockAtTheFaultyStepKeepingEarlierWrites) {
    // clang-format off
    const FaultCase cases[] = {
        {"s/R beyond range", classNamed("slow"), {"1e300", "1e-300", "100"}, FaultKind::Overflow, {}, {}},
        {"cube of k beyond range", classNamed("mild"), {"1e110", "1", "100"}, FaultKind::Overflow, {}, {}},
        {"factor exactly 0", constantFactorClass(0), {"1", "1", "100"}, FaultKind::DivisionByZero, {}, {}},
        {"R*f = 0 with E nonzero", zeroScaleClass(), {"1", "5.625", "100", "5", "5"}, FaultKind::DivisionByZero, {"100"}, {}},
        {"R*f = 0 with E = 0 is 0/0", zeroScaleClass(), {"1", "5.625", "100", "", "5"}, FaultKind::InvalidOperation, {"100"}, {}},
        {"capture level beyond range", classNamed("slow"), {"0.5", "30", "100", "1e300", "1e300"}, FaultKind::Overflow, {"118"}, {}},
        {"C*32 beyond range", classNamed("slow"), {"0.5", "30", "1e308"}, FaultKind::Overflow, {}, {}},
    };
    // clang-format on
    for (const FaultCase& c : cases) {
        RecordingFields fields;
        testing::type(fields.window, c.inputs);
        calculationRun run;
        // run is captured by reference, so whatever the block stored before faulting is still
        // there after endsInFault returns.
        EXPECT_TRUE(testing::endsInFault(c.kind, [&] { runClassBlock(c.cls, run, fields); }))
            << c.name;
        EXPECT_EQ(fields.writesTo(TextBox::Text956), c.maxConcWrites) << c.name;
        EXPECT_EQ(fields.writesTo(TextBox::Text965), c.captureWrites) << c.name;
    }
}

}  // namespace
}  // namespace bindora
