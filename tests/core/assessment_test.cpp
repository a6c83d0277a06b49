// SPDX-License-Identifier: MIT
#include "core/assessment.h"

#include <gtest/gtest.h>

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

// A colour pair no assessment writes, to see when a field's colours are left alone.
constexpr colours::ColourPair earlier{0x123456, 0x654321};

// The texts already in the output boxes before the assessment: Text956 holds the maximum
// concentration, Text965 the capture level.
struct Outputs {
    const char* maxConc;
    const char* captureLevel;
};

// The window as the class block leaves it, with colours from an earlier calculation.
MemoryFields windowWith(const Inputs& in, Outputs out) {
    // Types the inputs, writes the earlier outputs and paints both output boxes with `earlier`, so
    // paintOf can tell a box left unpainted from one painted alert or normal.
    MemoryFields window;
    testing::type(window, in);
    window.setText(TextBox::Text956, out.maxConc);
    window.setText(TextBox::Text965, out.captureLevel);
    for (TextBox box : {TextBox::Text956, TextBox::Text965}) {
        window.setForeColor(box, earlier.fore);
        window.setBackColor(box, earlier.back);
    }
    return window;
}

enum class Paint { Alert, Normal, Kept };

// Any pair other than alert, normal or `earlier` fails the two EXPECT_EQ checks, yet still returns
// Kept, so the test goes on.
Paint paintOf(const MemoryFields& w, TextBox box) {
    const Colour fore = w.foreColor(box), back = w.backColor(box);
    if (fore == colours::alert.fore && back == colours::alert.back) return Paint::Alert;
    if (fore == colours::normal.fore && back == colours::normal.back) return Paint::Normal;
    EXPECT_EQ(fore, earlier.fore);
    EXPECT_EQ(back, earlier.back);
    return Paint::Kept;
}

// `factor` goes into run.suggestionFactor; the expected fields are the two box texts after repair,
// their paints, the statuses written to run and the caption.
struct AssessCase {
    const char* label;
    Inputs inputs;
    Outputs outputs;
    std::optional<double> factor;
    // Expected:
    const char* maxConc;
    const char* captureLevel;
    Paint maxConcPaint;
    Paint capturePaint;
    std::optional<Status> analyte;
    std::optional<Status> ligand;
    std::string_view advice;
};

// gtest prints a failing case by its label alone.
void PrintTo(const AssessCase& c, std::ostream* os) {
    *os << c.label;
}

class AssessmentTest : public ::testing::TestWithParam<AssessCase> {};

TEST_P(AssessmentTest, RepairsJudgesColoursAndAdvises) {
    const AssessCase& c = GetParam();
    MemoryFields window = windowWith(c.inputs, c.outputs);
    // A caption every case must overwrite, so comparing with c.advice shows that assessResults
    // wrote the caption.
    window.setCaption("stale");
    calculationRun run;
    run.suggestionFactor = c.factor;

    // Reads the boxes and run.suggestionFactor, then repairs the output texts, paints them, sets
    // run's statuses and writes the advice caption.
    assessResults(run, window);

    EXPECT_EQ(window.text(TextBox::Text956), c.maxConc);
    EXPECT_EQ(window.text(TextBox::Text965), c.captureLevel);
    EXPECT_EQ(paintOf(window, TextBox::Text956), c.maxConcPaint);
    EXPECT_EQ(paintOf(window, TextBox::Text965), c.capturePaint);
    EXPECT_EQ(run.analyteStatus, c.analyte);
    EXPECT_EQ(run.ligandStatus, c.ligand);
    EXPECT_EQ(window.caption(), c.advice);
}

using enum Paint;
using enum Status;
constexpr std::nullopt_t unset = std::nullopt;
// With C = 100 here, the "u 0.32" row's x = 100 gives round(100 * 32 / 100) / 100 = 0.32, below
// 0.5, so it expects TooLow, Alert and decreaseAnalyte.
const Inputs noCapture{"1", "1", "100"};
// Adds the fourth and fifth inputs, 100 and 500, so the capture part runs.
const Inputs capture500{"1", "1", "100", "100", "500"};

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Cases, AssessmentTest,
    ::testing::Values(
        // name, inputs, outputs before, x -> Text956, Text965, their paints, statuses, advice.
        // The concentration ratio u = round(C * 32 / x) / C against 0.5 < u < 2.
        AssessCase{"u exactly 0.5", noCapture, {"50", "0"}, 64, "50", "", Kept, Kept, unset, unset, advice::none},
        AssessCase{"u 0.32", noCapture, {"32", "0"}, 100, "32", "", Alert, Kept, TooLow, unset, advice::decreaseAnalyte},
        AssessCase{"u 3.2", noCapture, {"320", "0"}, 10, "320", "", Alert, Kept, TooHigh, unset, advice::increaseAnalyte},
        AssessCase{"u exactly 2", noCapture, {"200", "0"}, 16, "200", "", Kept, Kept, unset, unset, advice::none},
        AssessCase{"u in band", noCapture, {"100", "0"}, 32, "100", "", Normal, Kept, InBand, unset, advice::none},
        // The band of x for the dynamic-range advice is inclusive.
        AssessCase{"x 300", noCapture, {"11", "0"}, 300, "11", "", Alert, Kept, TooLow, unset, advice::outOfRange},
        AssessCase{"x 3", noCapture, {"1067", "0"}, 3, "1067", "", Alert, Kept, TooHigh, unset, advice::outOfRange},
        AssessCase{"x exactly 4", noCapture, {"800", "0"}, 4, "800", "", Alert, Kept, TooHigh, unset, advice::increaseAnalyte},
        AssessCase{"x exactly 256", noCapture, {"13", "0"}, 256, "13", "", Alert, Kept, TooLow, unset, advice::decreaseAnalyte},
        // A negative x: "0" is shown, u is negative, and x lies below the band.
        AssessCase{"negative x", noCapture, {"-5500", "0"}, -0.58, "0", "", Alert, Kept, TooLow, unset, advice::outOfRange},
        // A negative C: u comes from the unclamped suggestion, so it is positive.
        AssessCase{"negative C", {"1", "1", "-100"}, {"-100", "0"}, 32, "0", "", Normal, Kept, InBand, unset, advice::none},
        // The capture part only runs with E and T both positive.
        AssessCase{"E negative keeps Text965", {"1", "1", "100", "-1", "500"}, {"100", "-7"}, 32, "100", "0", Normal, Kept, InBand, unset, advice::none},
        AssessCase{"T zero blanks Text965", {"1", "1", "100", "100", "0"}, {"100", "300"}, 32, "100", "", Normal, Kept, InBand, unset, advice::none},
        AssessCase{"level 0 is far too low", capture500, {"100", "0"}, 32, "100", "0", Normal, Alert, InBand, TooLow, advice::decreaseLigand},
        AssessCase{"level far too high", capture500, {"100", "2501"}, 32, "100", "2501", Normal, Alert, InBand, TooHigh, advice::increaseLigand},
        AssessCase{"v exactly 0.2", capture500, {"100", "100"}, 32, "100", "100", Normal, Kept, InBand, unset, advice::none},
        AssessCase{"v exactly 5", capture500, {"100", "2500"}, 32, "100", "2500", Normal, Kept, InBand, unset, advice::none},
        AssessCase{"v in band", capture500, {"100", "600"}, 32, "100", "600", Normal, Normal, InBand, InBand, advice::none},
        // Analyte advice wins over ligand advice, dynamic range over both.
        AssessCase{"both out of band", capture500, {"32", "3000"}, 100, "32", "3000", Alert, Alert, TooLow, TooHigh, advice::decreaseAnalyte},
        AssessCase{"both out, x out", capture500, {"11", "3000"}, 300, "11", "3000", Alert, Alert, TooLow, TooHigh, advice::outOfRange}),
    testing::NamedByLabel());
// clang-format on

TEST(AssessmentFaults, AnUnsetFactorFaultsAfterTheRepairsBeforeAnyColour) {
    // The fourth input is empty, and the outputs "-3" and "-4" need repair.
    MemoryFields window = windowWith({"1", "1", "100", "", "5"}, {"-3", "-4"});
    window.setCaption("");
    // Without a class block run.suggestionFactor stays unset, which the assessment meets as a
    // division by zero.
    calculationRun run;  // no class block ran
    EXPECT_TRUE(
        testing::endsInFault(FaultKind::DivisionByZero, [&] { assessResults(run, window); }));
    // The negative "-3" was already repaired to "0" when the fault struck.
    EXPECT_EQ(window.text(TextBox::Text956), "0");
    // An empty fourth input reads as 0, not positive, so Text965 is blanked as in the "T zero"
    // row.
    EXPECT_EQ(window.text(TextBox::Text965), "");
    EXPECT_EQ(paintOf(window, TextBox::Text956), Paint::Kept);
    // The caption stays as it was set, and no status is set: both steps come after the fault.
    EXPECT_EQ(window.caption(), "");
    EXPECT_FALSE(run.analyteStatus.has_value());
}

TEST(AssessmentFaults, AnOverflowingConcentrationFaultsAtTheJudgement) {
    // C = 1e307 times the factor 32 is 3.2e308, beyond the largest double (about 1.8e308), so the
    // judgement overflows.
    MemoryFields window = windowWith({"1", "1", "1e307"}, {"5", "0"});
    calculationRun run;
    run.suggestionFactor = 32;
    EXPECT_TRUE(testing::endsInFault(FaultKind::Overflow, [&] { assessResults(run, window); }));
    // The fault comes before any colour is written.
    EXPECT_EQ(paintOf(window, TextBox::Text956), Paint::Kept);
}

}  // namespace
}  // namespace bindora
