// SPDX-License-Identifier: MIT
#include <QApplication>
#include <QImage>
#include <QLabel>

#include "tests/support/test_names.h"
#include "tests/support/window/window_fixture.h"

namespace bindora::testing {
namespace {

// Each instance gets one worked row, which supplies the selected class, the typed inputs, the
// expected suggestions, each suggestion's status and the advice line.
class CalculateButton : public WindowTest, public ::testing::WithParamInterface<WorkedRow> {};

TEST_P(CalculateButton, ShowsTheSuggestionsTheirColoursAndTheAdvice) {
    const WorkedRow& row = GetParam();
    // The colours are read before the click so that the expectation can be derived from each
    // status and the colours already there. A status that leaves the colours alone is then checked
    // against the earlier ones.
    const BoxColours maxConcBefore = coloursOf("Text956");
    const BoxColours levelBefore = coloursOf("Text965");
    calculate(row);
    EXPECT_EQ(box("Text956").text(), row.maxConc);
    EXPECT_EQ(box("Text965").text(), row.captureLevel);
    EXPECT_EQ(coloursOf("Text956"), coloursFor(row.analyteStatus, maxConcBefore));
    EXPECT_EQ(coloursOf("Text965"), coloursFor(row.ligandStatus, levelBefore));
    EXPECT_EQ(control<QLabel>("Label13").text(), qText(row.advice));
    // The calculation never rewrites what the user typed.
    for (std::size_t i = 0; i < inputBoxCount; ++i) {
        // The row's inputs are listed in the same order as namedBoxes, so index i pairs a box with
        // its typed text. The name is streamed so that a failure says which box changed.
        EXPECT_EQ(box(namedBoxes[i].name).text(), row.inputs.inBoxOrder()[i]) << namedBoxes[i].name;
    }
}

INSTANTIATE_TEST_SUITE_P(WorkedRows, CalculateButton, ::testing::ValuesIn(worked::rows),
                         NamedByLabel());

using CalculationOnScreen = WindowTest;

TEST_F(CalculationOnScreen, TheAlertColoursArePainted) {
    // This row flags both suggestions, so both output boxes should carry the alert colours.
    calculate(worked::bothTooLow);
    for (const char* name : {"Text956", "Text965"}) {
        const QImage shown = box(name).grab().toImage();
        // Left of the centred digits, inside the box's frame.
        const QPoint inside = QPoint(5, box(name).height() / 2) * shown.devicePixelRatio();
        EXPECT_EQ(shown.pixelColor(inside), QColor(255, 0, 0)) << name;
    }
}

TEST_F(CalculationOnScreen, AZeroInputEndsTheClickBeforeAnythingIsWritten) {
    // This is a copy of an in-band row with only the response changed to zero, so any other fault
    // cannot end the click first.
    InputTexts zeroResponse = worked::slowAllInBand.inputs;
    zeroResponse.response = "0.0";
    const BoxColours levelAtStart = coloursOf("Text965");
    calculate(worked::slowAllInBand.option, zeroResponse);
    EXPECT_EQ(box("Text956").text(), "");
    EXPECT_EQ(box("Text965").text(), "");
    // The colour is compared with the colour before the click as well as the texts, because an
    // unchanged colour is the only sign that the painting step never ran.
    EXPECT_EQ(coloursOf("Text965"), levelAtStart);
    EXPECT_EQ(control<QLabel>("Label13").text(), "");
}

TEST_F(CalculationOnScreen, AZeroInputKeepsTheMessageOfThePreviousRun) {
    calculate(worked::concentrationTooHigh);
    // Emptying the box counts here as the zero input, typed over a finished run.
    enter("Text967", "");
    click("Command1");
    // Both the advice and the suggestion from the earlier run must survive the aborted click.
    EXPECT_EQ(control<QLabel>("Label13").text(), qText(worked::concentrationTooHigh.advice));
    EXPECT_EQ(box("Text956").text(), worked::concentrationTooHigh.maxConc);
}

// The parameter is the run made first, whose colours the band-edge run must then leave in place.
class BoundaryRatio : public WindowTest, public ::testing::WithParamInterface<WorkedRow> {};

// On the band's edge the colours are not touched; without capture data neither are the
// level's: both keep what the previous calculation painted.
TEST_P(BoundaryRatio, KeepsTheColoursOfThePreviousCalculation) {
    calculate(GetParam());
    const BoxColours maxConcBefore = coloursOf("Text956");
    const BoxColours levelBefore = coloursOf("Text965");
    // This guards that the first run really painted what its status implies, starting from default
    // colours. Without it, the later equality could mean only that the colours were never set.
    ASSERT_EQ(maxConcBefore, coloursFor(GetParam().analyteStatus, {}));

    calculate(worked::onTheBandEdge);
    EXPECT_EQ(box("Text956").text(), worked::onTheBandEdge.maxConc);
    EXPECT_EQ(box("Text965").text(), worked::onTheBandEdge.captureLevel);
    EXPECT_EQ(coloursOf("Text956"), maxConcBefore);
    EXPECT_EQ(coloursOf("Text965"), levelBefore);
    EXPECT_EQ(control<QLabel>("Label13").text(), qText(worked::onTheBandEdge.advice));
}

// One earlier run paints the alert colours and one paints in-band colours, so keeping them is
// shown against both sets.
INSTANTIATE_TEST_SUITE_P(AfterEitherColours, BoundaryRatio,
                         ::testing::Values(worked::bothTooLow, worked::slowAllInBand),
                         NamedByLabel());

}  // namespace
}  // namespace bindora::testing
