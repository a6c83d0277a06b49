// SPDX-License-Identifier: MIT
#include "core/calculate.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "core/advice.h"
#include "core/arithmetic_fault.h"
#include "core/colours.h"
#include "tests/core/recording_fields.h"

namespace bindora {
namespace {

using testing::Inputs;

constexpr std::array inputBoxes{TextBox::Text967, TextBox::Text975, TextBox::Text966,
                                TextBox::Text976, TextBox::Text957};

// A window after typing: remembers how often each input was written so far.
struct TypedWindow {
    MemoryFields window;
    std::array<int, inputBoxes.size()> inputWrites{};

    TypedWindow(const Inputs& in, OptionButton option) {
        testing::type(window, in);
        window.select(option);
        for (std::size_t i = 0; i < inputBoxes.size(); ++i)
            inputWrites[i] = window.writes(inputBoxes[i]);
    }
    bool inputsUntouched() const {
        for (std::size_t i = 0; i < inputBoxes.size(); ++i) {
            if (window.writes(inputBoxes[i]) != inputWrites[i]) return false;
        }
        return true;
    }
};

struct WholeRun {
    OptionButton option;
    Inputs inputs;
    const char* maxConc;
    const char* captureLevel;
    colours::ColourPair maxConcColours;
    colours::ColourPair captureColours;
    std::string_view advice;
};

void PrintTo(const WholeRun& w, std::ostream* os) {
    *os << "Option" << static_cast<int>(w.option) + 1 << " s=" << w.inputs.slope
        << " R=" << w.inputs.response;
}

class WholeCalculation : public ::testing::TestWithParam<WholeRun> {};

TEST_P(WholeCalculation, ShowsThePublishedTextsColoursAndAdvice) {
    const WholeRun& w = GetParam();
    TypedWindow typed(w.inputs, w.option);
    MemoryFields& window = typed.window;

    EXPECT_EQ(Command1_Click(window), CalculationEnd::Completed);

    EXPECT_EQ(window.text(TextBox::Text956), w.maxConc);
    EXPECT_EQ(window.text(TextBox::Text965), w.captureLevel);
    EXPECT_EQ(window.foreColor(TextBox::Text956), w.maxConcColours.fore);
    EXPECT_EQ(window.backColor(TextBox::Text956), w.maxConcColours.back);
    EXPECT_EQ(window.foreColor(TextBox::Text965), w.captureColours.fore);
    EXPECT_EQ(window.backColor(TextBox::Text965), w.captureColours.back);
    EXPECT_EQ(window.caption(), w.advice);
    EXPECT_TRUE(typed.inputsUntouched());
}

using enum OptionButton;
// Text965's colours at start: the highlight text colour on the desktop's window background.
constexpr colours::ColourPair captureAtStart{colours::systemHighlight,
                                             MemoryFields::systemWindowBackground};

INSTANTIATE_TEST_SUITE_P(PublishedTable, WholeCalculation,
                         ::testing::Values(WholeRun{Option1,
                                                    {"0.5", "30", "100", "100", "200"},
                                                    "187",
                                                    "800",
                                                    colours::normal,
                                                    colours::normal,
                                                    advice::none},
                                           WholeRun{Option2,
                                                    {"1", "50", "50", "", ""},
                                                    "50",
                                                    "",
                                                    colours::normal,
                                                    captureAtStart,
                                                    advice::none},
                                           WholeRun{Option1,
                                                    {"0.2", "40", "100", "100", "200"},
                                                    "366",
                                                    "426",
                                                    colours::alert,
                                                    colours::normal,
                                                    advice::increaseAnalyte},
                                           WholeRun{Option3,
                                                    {"2", "20", "10", "60", "150"},
                                                    "2",
                                                    "0",
                                                    colours::alert,
                                                    colours::alert,
                                                    advice::decreaseAnalyte},
                                           WholeRun{Option4,
                                                    {"5", "10", "100", "100", "200"},
                                                    "4",
                                                    "0",
                                                    colours::alert,
                                                    colours::alert,
                                                    advice::outOfRange}));

TEST(Validation, AZeroRequiredInputEndsSilentlyBeforeReadingTheNextOne) {
    // "1e400" would fault if it were read, so a silent end proves the later field was skipped.
    const Inputs cases[] = {
        {"", "1e400", "1e400"},  {"abc", "30", "100"},
        {"0.5", "0.0", "1e400"}, {"0.5", "30", "abc", "1e400", "1e400"},
        {"-0", "30", "100"},     {"1e-400", "30", "100"},
    };
    for (const Inputs& in : cases) {
        TypedWindow typed(in, Option2);
        typed.window.setText(TextBox::Text956, "old");
        typed.window.setCaption("Please decrease analyte concentration and retest.");
        EXPECT_EQ(Command1_Click(typed.window), CalculationEnd::ZeroInput) << in.slope;
        EXPECT_EQ(typed.window.text(TextBox::Text956), "old");
        EXPECT_EQ(typed.window.caption(), "Please decrease analyte concentration and retest.");
        EXPECT_EQ(typed.window.backColor(TextBox::Text956), colours::white);
    }
}

TEST(Validation, NegativeAndFractionalInputsPass) {
    TypedWindow typed({"0.5", "30", "-5"}, Option2);
    EXPECT_EQ(Command1_Click(typed.window), CalculationEnd::Completed);
    EXPECT_EQ(typed.window.text(TextBox::Text956), "0");  // a negative suggestion is shown as 0
}

TEST(Dispatch, RunsOnlyTheSelectedClass) {
    const char* expected[] = {"187", "209", "150", "203"};
    for (OptionButton option : {Option1, Option2, Option3, Option4}) {
        TypedWindow typed({"0.5", "30", "100", "100", "200"}, option);
        Command1_Click(typed.window);
        EXPECT_EQ(typed.window.text(TextBox::Text956), expected[static_cast<int>(option)]);
    }
}

TEST(Dispatch, WithNoOptionTheAssessmentFaultsOnTheOldOutputs) {
    TypedWindow typed({"0.5", "30", "100", "100", "200"}, Option2);
    typed.window.selectNone();
    typed.window.setText(TextBox::Text956, "-12");
    typed.window.setText(TextBox::Text965, "77");
    typed.window.setCaption("stale");
    try {
        Command1_Click(typed.window);
        FAIL() << "no fault";
    } catch (const ArithmeticFault& fault) {
        EXPECT_EQ(fault.kind(), FaultKind::DivisionByZero);
    }
    EXPECT_EQ(typed.window.text(TextBox::Text956), "0");
    EXPECT_EQ(typed.window.text(TextBox::Text965), "77");
    EXPECT_EQ(typed.window.caption(), "");
}

TEST(Faults, LeaveTheWritesMadeBeforeThemAndSkipTheAssessment) {
    // T * q^(7/6) overflows after Text956 got its first value.
    TypedWindow typed({"0.5", "30", "100", "1e300", "1e300"}, Option1);
    typed.window.setCaption("stale");
    EXPECT_THROW(Command1_Click(typed.window), ArithmeticFault);
    EXPECT_EQ(typed.window.text(TextBox::Text956), "118");
    EXPECT_EQ(typed.window.text(TextBox::Text965), "");
    EXPECT_EQ(typed.window.caption(), "");
    EXPECT_EQ(typed.window.backColor(TextBox::Text956), colours::white);
    EXPECT_TRUE(typed.inputsUntouched());
}

TEST(Repeat, ABoundaryRatioKeepsThePreviousColoursAndSetsNoStatus) {
    TypedWindow typed({"0.2", "40", "100", "100", "200"}, Option1);
    Command1_Click(typed.window);
    ASSERT_EQ(typed.window.backColor(TextBox::Text956), colours::red);

    // k = 0.07 gives x = 18.2 for "slow", so with C = 1 the suggestion is 2: u is exactly 2.
    testing::type(typed.window, {"0.07", "5.625", "1", "", ""});
    calculationRun run;
    run.analyteStatus = Status::TooHigh;  // a stale code must not survive into this click
    EXPECT_EQ(calculate(typed.window, run), CalculationEnd::Completed);
    EXPECT_EQ(typed.window.text(TextBox::Text956), "2");
    EXPECT_FALSE(run.analyteStatus.has_value());
    EXPECT_EQ(typed.window.backColor(TextBox::Text956), colours::red);
    EXPECT_EQ(typed.window.caption(), "");
}

}  // namespace
}  // namespace bindora
