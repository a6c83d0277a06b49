// SPDX-License-Identifier: MIT
#include <QApplication>
#include <QImage>
#include <QLabel>

#include "window_fixture.h"

namespace bindora::testing {
namespace {

enum class Shown { Normal, Alert, AsAtStart };

struct WholeCalculation {
    TypedInputs inputs;
    const char* maxConc;
    const char* captureLevel;
    Shown maxConcColours;
    Shown captureLevelColours;
    const char* message;
};

void PrintTo(const WholeCalculation& c, std::ostream* out) {
    const TypedInputs& in = c.inputs;
    *out << in.option << " " << in.slope << "/" << in.response << "/" << in.concentration << "/"
         << in.maxSignal << "/" << in.testedCapture;
}

class CalculateButton : public WindowTest, public ::testing::WithParamInterface<WholeCalculation> {
  protected:
    BoxColours expected(Shown shown, const char* boxName) const {
        switch (shown) {
            case Shown::Normal:
                return normalColours();
            case Shown::Alert:
                return alertColours();
            case Shown::AsAtStart:
                break;
        }
        return startColours(QApplication::palette(&box(boxName)).color(QPalette::Base));
    }
};

TEST_P(CalculateButton, ShowsTheSuggestionsTheirColoursAndTheAdvice) {
    const WholeCalculation& c = GetParam();
    calculate(c.inputs);
    EXPECT_EQ(box("Text956").text(), c.maxConc);
    EXPECT_EQ(box("Text965").text(), c.captureLevel);
    EXPECT_EQ(coloursOf("Text956"), expected(c.maxConcColours, "Text956"));
    EXPECT_EQ(coloursOf("Text965"), expected(c.captureLevelColours, "Text965"));
    EXPECT_EQ(control<QLabel>("Label13").text(), c.message);
    // The calculation never rewrites what the user typed.
    EXPECT_EQ(box("Text967").text(), c.inputs.slope);
    EXPECT_EQ(box("Text957").text(), c.inputs.testedCapture);
}

constexpr const char* increaseAnalyte = "Please increase analyte concentration and retest.";
constexpr const char* decreaseAnalyte = "Please decrease analyte concentration and retest.";
constexpr const char* outOfRange = "Out of dynamic range, please retest.";

INSTANTIATE_TEST_SUITE_P(
    WorkedRuns, CalculateButton,
    ::testing::Values(
        // One test injection, four classes: the cubic factor stays for slow and mild.
        WholeCalculation{{"Option1", "0.5", "30", "100", "100", "200"},
                         "187",
                         "800",
                         Shown::Normal,
                         Shown::Normal,
                         ""},
        WholeCalculation{{"Option2", "0.5", "30", "100", "100", "200"},
                         "209",
                         "726",
                         Shown::Normal,
                         Shown::Normal,
                         ""},
        WholeCalculation{{"Option3", "0.5", "30", "100", "100", "200"},
                         "150",
                         "854",
                         Shown::Normal,
                         Shown::Normal,
                         ""},
        WholeCalculation{{"Option4", "0.5", "30", "100", "100", "200"},
                         "203",
                         "736",
                         Shown::Normal,
                         Shown::Normal,
                         ""},
        // Without capture data the level is blanked and keeps its colours.
        WholeCalculation{
            {"Option2", "1", "50", "50", "", ""}, "50", "", Shown::Normal, Shown::AsAtStart, ""},
        WholeCalculation{{"Option1", "0.2", "40", "100", "100", "200"},
                         "366",
                         "426",
                         Shown::Alert,
                         Shown::Normal,
                         increaseAnalyte},
        WholeCalculation{{"Option3", "2", "20", "10", "60", "150"},
                         "2",
                         "0",
                         Shown::Alert,
                         Shown::Alert,
                         decreaseAnalyte},
        WholeCalculation{{"Option4", "5", "10", "100", "100", "200"},
                         "4",
                         "0",
                         Shown::Alert,
                         Shown::Alert,
                         outOfRange},
        // A zero required input ends the click before anything is written.
        WholeCalculation{{"Option1", "0.5", "0.0", "100", "100", "200"},
                         "",
                         "",
                         Shown::Normal,
                         Shown::AsAtStart,
                         ""}));

using CalculationOnScreen = WindowTest;

TEST_F(CalculationOnScreen, TheAlertColoursArePainted) {
    calculate({"Option3", "2", "20", "10", "60", "150"});
    for (const char* name : {"Text956", "Text965"}) {
        const QImage shown = box(name).grab().toImage();
        // Left of the centred digits, inside the box's frame.
        const QPoint inside = QPoint(5, box(name).height() / 2) * shown.devicePixelRatio();
        EXPECT_EQ(shown.pixelColor(inside), QColor(255, 0, 0)) << name;
    }
}

TEST_F(CalculationOnScreen, AZeroInputKeepsTheMessageOfThePreviousRun) {
    calculate({"Option1", "0.2", "40", "100", "100", "200"});
    enter("Text967", "");
    click("Command1");
    EXPECT_EQ(control<QLabel>("Label13").text(), increaseAnalyte);
    EXPECT_EQ(box("Text956").text(), "366");
}

struct BoundaryCase {
    const char* label;
    TypedInputs previous;
    Shown previousColours;  // of both output boxes after the previous run
};

void PrintTo(const BoundaryCase& c, std::ostream* out) {
    *out << c.label;
}

class BoundaryRatio : public WindowTest, public ::testing::WithParamInterface<BoundaryCase> {};

// Concentration 0.5 with factor 11.25 suggests H = 1, exactly twice the tested concentration:
// on the band's edge, so the colours are not touched; without capture data neither are the
// level's.
TEST_P(BoundaryRatio, KeepsTheColoursOfThePreviousCalculation) {
    calculate(GetParam().previous);
    const BoxColours maxConcBefore = coloursOf("Text956");
    const BoxColours levelBefore = coloursOf("Text965");
    ASSERT_EQ(maxConcBefore,
              GetParam().previousColours == Shown::Alert ? alertColours() : normalColours());

    calculate({"Option1", "0.2", "40", "0.5", "", ""});
    EXPECT_EQ(box("Text956").text(), "1");
    EXPECT_EQ(box("Text965").text(), "");
    EXPECT_EQ(coloursOf("Text956"), maxConcBefore);
    EXPECT_EQ(coloursOf("Text965"), levelBefore);
    EXPECT_EQ(control<QLabel>("Label13").text(), "");
}

INSTANTIATE_TEST_SUITE_P(
    AfterEitherColours, BoundaryRatio,
    ::testing::Values(
        BoundaryCase{"after_alert", {"Option3", "2", "20", "10", "60", "150"}, Shown::Alert},
        BoundaryCase{"after_normal", {"Option1", "0.5", "30", "100", "100", "200"}, Shown::Normal}),
    [](const auto& info) { return std::string(info.param.label); });

}  // namespace
}  // namespace bindora::testing
