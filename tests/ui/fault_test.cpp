// SPDX-License-Identifier: MIT
#include <QLabel>
#include <QTest>

#include "tests/support/test_names.h"
#include "tests/support/window/message_box_closer.h"
#include "tests/support/window/window_fixture.h"

namespace bindora::testing {
namespace {

// Each fault row typed over the previous run, and what the window keeps from that run.
struct FaultCase {
    const FaultRow* row;
    const char* maxConc;       // as the calculation left it
    std::string_view message;  // of Label13
};

void PrintTo(const FaultCase& c, std::ostream* out) {
    *out << c.row->label;
}

std::string faultCaseName(const ::testing::TestParamInfo<FaultCase>& info) {
    return testNameFrom(info.param.row->label);
}

const WorkedRow& previousRun = worked::concentrationTooHigh;

class FaultyCalculation : public WindowTest, public ::testing::WithParamInterface<FaultCase> {};

TEST_P(FaultyCalculation, ReportsTheFaultAndLeavesTheFieldsAsTheCalculationLeftThem) {
    const FaultCase& c = GetParam();
    calculate(previousRun);
    const BoxColours maxConcColours = coloursOf("Text956");
    const BoxColours levelColours = coloursOf("Text965");

    MessageBoxCloser boxes;
    calculate(c.row->option, c.row->inputs);

    ASSERT_EQ(boxes.count(), 1);
    EXPECT_TRUE(boxes.lastWasModal());
    EXPECT_EQ(boxes.lastTitle(), "Bindora");
    EXPECT_TRUE(boxes.lastText().contains(qText(faultTitle(c.row->fault))))
        << boxes.lastText().toStdString();
    EXPECT_TRUE(boxes.lastText().contains("check the inputs")) << boxes.lastText().toStdString();

    EXPECT_TRUE(form->isVisible());
    for (std::size_t i = 0; i < inputBoxCount; ++i) {
        EXPECT_EQ(box(namedBoxes[i].name).text(), c.row->inputs.inBoxOrder()[i])
            << namedBoxes[i].name;
    }
    EXPECT_EQ(box("Text956").text(), c.maxConc);
    EXPECT_EQ(box("Text965").text(), previousRun.captureLevel);
    EXPECT_EQ(coloursOf("Text956"), maxConcColours);
    EXPECT_EQ(coloursOf("Text965"), levelColours);
    EXPECT_EQ(control<QLabel>("Label13").text(), qText(c.message));

    // The window goes on working. Without a window manager nobody hands the activation back
    // from the closed box.
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    calculate(previousRun);
    EXPECT_EQ(box("Text956").text(), previousRun.maxConc);
    EXPECT_EQ(boxes.count(), 1);
}

// A fault while validating comes before the message line is cleared; a later one after it,
// and only what the class block wrote before the fault replaces the previous suggestion.
INSTANTIATE_TEST_SUITE_P(
    Window, FaultyCalculation,
    ::testing::Values(FaultCase{&worked::faults[0], previousRun.maxConc, previousRun.advice},
                      FaultCase{&worked::faults[1], previousRun.maxConc, ""},
                      FaultCase{&worked::faults[2], worked::faults[2].maxConcBeforeFault, ""},
                      FaultCase{&worked::faults[3], worked::faults[3].maxConcBeforeFault, ""}),
    faultCaseName);

}  // namespace
}  // namespace bindora::testing
