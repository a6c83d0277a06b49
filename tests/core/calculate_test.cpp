// SPDX-License-Identifier: MIT
#include "core/calculate.h"

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>

#include "core/advice.h"
#include "core/arithmetic_fault.h"
#include "core/colours.h"
#include "tests/core/recording_fields.h"
#include "tests/support/expect_fault.h"
#include "tests/support/printers.h"
#include "tests/support/test_names.h"

namespace bindora {
namespace {

using testing::Inputs;

// A window after typing: remembers how often each input was written so far.
struct TypedWindow {
    // The window under test; it counts the writes to each box.
    MemoryFields window;
    // Write counts of each input box, taken once typing and selecting are done.
    std::array<int, testing::inputBoxCount> inputWrites{};

    TypedWindow(const Inputs& in, OptionButton option) {
        testing::type(window, in);
        window.select(option);
        for (std::size_t i = 0; i < inputWrites.size(); ++i)
            inputWrites[i] = window.writes(testing::namedBoxes[i].box);
    }
    // Compares write counts, not texts, so even rewriting a box with the same text makes it false.
    bool inputsUntouched() const {
        for (std::size_t i = 0; i < inputWrites.size(); ++i) {
            if (window.writes(testing::namedBoxes[i].box) != inputWrites[i]) return false;
        }
        return true;
    }
};

// The colours an output box shows after a worked row, starting from `before`.
colours::ColourPair coloursAfter(const std::optional<Status>& judged, colours::ColourPair before) {
    // No status means the assessment left the box unpainted; InBand gives the normal pair and any
    // other status the alert pair.
    if (!judged) return before;
    return *judged == Status::InBand ? colours::normal : colours::alert;
}

class WholeCalculation : public ::testing::TestWithParam<testing::WorkedRow> {};

TEST_P(WholeCalculation, ShowsTheWorkedTextsColoursAndAdvice) {
    const testing::WorkedRow& row = GetParam();
    TypedWindow typed(row.inputs, row.option);
    MemoryFields& window = typed.window;
    // As on a fresh window: the highlight text colour, on white and on the desktop's background.
    const colours::ColourPair maxConcBefore{colours::systemHighlight, colours::white};
    const colours::ColourPair captureBefore{colours::systemHighlight,
                                            MemoryFields::systemWindowBackground};

    calculationRun run;
    // A worked row must run to its end, with no zero input and no fault.
    EXPECT_EQ(calculate(window, run), CalculationEnd::Completed);

    EXPECT_EQ(window.text(TextBox::Text956), row.maxConc);
    EXPECT_EQ(window.text(TextBox::Text965), row.captureLevel);
    EXPECT_EQ(run.analyteStatus, row.analyteStatus);
    EXPECT_EQ(run.ligandStatus, row.ligandStatus);
    const colours::ColourPair maxConcColours = coloursAfter(row.analyteStatus, maxConcBefore);
    const colours::ColourPair captureColours = coloursAfter(row.ligandStatus, captureBefore);
    EXPECT_EQ(window.foreColor(TextBox::Text956), maxConcColours.fore);
    EXPECT_EQ(window.backColor(TextBox::Text956), maxConcColours.back);
    EXPECT_EQ(window.foreColor(TextBox::Text965), captureColours.fore);
    EXPECT_EQ(window.backColor(TextBox::Text965), captureColours.back);
    EXPECT_EQ(window.caption(), row.advice);
    // The calculation writes only the output boxes and the caption.
    EXPECT_TRUE(typed.inputsUntouched());
}

// One instance per worked row, named by its label.
INSTANTIATE_TEST_SUITE_P(WorkedRows, WholeCalculation, ::testing::ValuesIn(testing::worked::rows),
                         testing::NamedByLabel());

using enum OptionButton;

TEST(Validation, AZeroRequiredInputEndsSilentlyBeforeReadingTheNextOne) {
    // "1e400" would fault if it were read, so a silent end proves the later field was skipped.
    // clang-format off
    const Inputs cases[] = {
        {"", "1e400", "1e400"},
        {"abc", "30", "100"},
        {"0.5", "0.0", "1e400"},
        {"0.5", "30", "abc", "1e400", "1e400"},
        {"-0", "30", "100"},
        {"1e-400", "30", "100"},
    };
    // clang-format on
    for (const Inputs& in : cases) {
        // Text956 and the caption are preset, so a ZeroInput end is seen to write neither, and the
        // result box keeps its white background.
        TypedWindow typed(in, Option2);
        typed.window.setText(TextBox::Text956, "old");
        typed.window.setCaption("Please decrease analyte concentration and retest.");
        // The first input names the case on failure.
        EXPECT_EQ(Command1_Click(typed.window), CalculationEnd::ZeroInput) << in.slope;
        EXPECT_EQ(typed.window.text(TextBox::Text956), "old");
        EXPECT_EQ(typed.window.caption(), "Please decrease analyte concentration and retest.");
        EXPECT_EQ(typed.window.backColor(TextBox::Text956), colours::white);
    }
}

TEST(Validation, NegativeAndFractionalInputsPass) {
    // A negative third input is not a zero input, so the calculation completes.
    TypedWindow typed({"0.5", "30", "-5"}, Option2);
    EXPECT_EQ(Command1_Click(typed.window), CalculationEnd::Completed);
    EXPECT_EQ(typed.window.text(TextBox::Text956), "0");  // a negative suggestion is shown as 0
}

TEST(Dispatch, RunsOnlyTheSelectedClass) {
    // One test injection, each class in turn: the result is that class's and no other's.
    for (const testing::WorkedRow& row :
         {testing::worked::slowAllInBand, testing::worked::mildAllInBand,
          testing::worked::fastAllInBand, testing::worked::winkAllInBand}) {
        // Only the option changes between rounds while the inputs stay those of the slow row, so
        // each class's own expected text shows that the option alone chose the class block.
        TypedWindow typed(testing::worked::slowAllInBand.inputs, row.option);
        Command1_Click(typed.window);
        EXPECT_EQ(typed.window.text(TextBox::Text956), row.maxConc) << row.label;
    }
}

TEST(Dispatch, WithNoOptionTheAssessmentFaultsOnTheOldOutputs) {
    TypedWindow typed(testing::worked::mildAllInBand.inputs, Option2);
    // With no option no class block runs, the factor stays unset, and the assessment meets the
    // division by zero seen in the assessment test.
    typed.window.selectNone();
    typed.window.setText(TextBox::Text956, "-12");
    typed.window.setText(TextBox::Text965, "77");
    typed.window.setCaption("stale");
    EXPECT_TRUE(
        testing::endsInFault(FaultKind::DivisionByZero, [&] { Command1_Click(typed.window); }));
    // "-12" is repaired to "0" and "77" is kept, while the caption is cleared before the fault.
    EXPECT_EQ(typed.window.text(TextBox::Text956), "0");
    EXPECT_EQ(typed.window.text(TextBox::Text965), "77");
    EXPECT_EQ(typed.window.caption(), "");
}

TEST(Faults, LeaveTheWritesMadeBeforeThemAndSkipTheAssessment) {
    // T * q^(7/6) overflows after Text956 got its first value.
    Inputs hugeCapture = testing::worked::slowAllInBand.inputs;
    // Sets both the maximum signal and the tested capture to 1e300.
    hugeCapture.maxSignal = hugeCapture.testedCapture = "1e300";
    TypedWindow typed(hugeCapture, Option1);
    typed.window.setCaption("stale");
    EXPECT_TRUE(testing::endsInFault(FaultKind::Overflow, [&] { Command1_Click(typed.window); }));
    // Text956 keeps its first value; Text965 was never written, and the caption was cleared before
    // the fault.
    EXPECT_EQ(typed.window.text(TextBox::Text956), testing::worked::slowAllInBand.firstMaxConc);
    EXPECT_EQ(typed.window.text(TextBox::Text965), "");
    EXPECT_EQ(typed.window.caption(), "");
    // White: the assessment that would paint the box never ran.
    EXPECT_EQ(typed.window.backColor(TextBox::Text956), colours::white);
    EXPECT_TRUE(typed.inputsUntouched());
}

TEST(Repeat, ABoundaryRatioKeepsThePreviousColoursAndSetsNoStatus) {
    // A first click with a too-high concentration on the first option paints Text956 red.
    TypedWindow typed(testing::worked::concentrationTooHigh.inputs, Option1);
    Command1_Click(typed.window);
    ASSERT_EQ(typed.window.backColor(TextBox::Text956), colours::red);

    // k = 0.07 gives x = 18.2 for "slow", so with C = 1 the suggestion is 2: u is exactly 2.
    testing::type(typed.window, {"0.07", "5.625", "1", "", ""});
    calculationRun run;
    // calculate must reset this stale status before judging.
    run.analyteStatus = Status::TooHigh;  // a stale code must not survive into this click
    EXPECT_EQ(calculate(typed.window, run), CalculationEnd::Completed);
    EXPECT_EQ(typed.window.text(TextBox::Text956), "2");
    // A ratio exactly on the band's edge sets no status.
    EXPECT_FALSE(run.analyteStatus.has_value());
    // With no status the box is left unpainted, so the red from the first click stays.
    EXPECT_EQ(typed.window.backColor(TextBox::Text956), colours::red);
    EXPECT_EQ(typed.window.caption(), "");
}

}  // namespace
}  // namespace bindora
