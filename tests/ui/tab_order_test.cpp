// SPDX-License-Identifier: MIT
#include <QRadioButton>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/test_names.h"
#include "tests/support/window/window_fixture.h"

namespace bindora::testing {
namespace {

// One parameter set holds the option clicked first, whether the About picture is shown, and the
// full expected focus round.
struct TabOrderCase {
    const char* label;
    std::optional<OptionButton> selectedOption;  // clicked before tabbing
    bool aboutShown;
    std::vector<const char*> stops;  // from Text967 round to Text967
};

// gtest calls this to name each instance by its label instead of dumping the struct's bytes.
void PrintTo(const TabOrderCase& c, std::ostream* out) {
    *out << c.label;
}

// This is the head shared by every round: five input boxes, the button, four pictures and the two
// output boxes, before the option group's stop.
const std::vector<const char*> stopsBeforeOptions{
    "Text967",  "Text975",  "Text966",  "Text976",  "Text957", "Command1",
    "Picture1", "Picture2", "Picture3", "Picture4", "Text965", "Text956",
};

// The case's tail is appended to the shared head, and Text967 closes the round, so the last key
// press must wrap. For example, chainWith({"Option2"}) has 14 entries, which gives 13 presses.
std::vector<const char*> chainWith(std::vector<const char*> tail) {
    std::vector<const char*> stops = stopsBeforeOptions;
    stops.insert(stops.end(), tail.begin(), tail.end());
    stops.push_back("Text967");
    return stops;
}

class TabOrder : public WindowTest, public ::testing::WithParamInterface<TabOrderCase> {
  protected:
    // The option and About state are set before focusing Text967, so both walks start from the
    // same stop. The ASSERT records a fatal failure if the About click moved the focus.
    void prepare() const {
        if (GetParam().selectedOption) selectClass(*GetParam().selectedOption);
        click("Text967");
        // "About" is a label: showing the picture leaves the focus where it was.
        if (GetParam().aboutShown) click("Label5");
        ASSERT_EQ(focusName(), "Text967");
    }
};

TEST_P(TabOrder, TabVisitsEveryStopOnceAndReturnsToTheSlope) {
    prepare();
    const std::vector<const char*>& stops = GetParam().stops;
    // The loop starts at 1 because stops[0] is the Text967 that prepare already focused.
    for (std::size_t i = 1; i < stops.size(); ++i) {
        pressKey(Qt::Key_Tab);
        EXPECT_EQ(focusName(), stops[i]) << "after Tab from " << stops[i - 1];
    }
}

TEST_P(TabOrder, ShiftTabWalksTheSameStopsBackwards) {
    prepare();
    const std::vector<const char*>& stops = GetParam().stops;
    // The walk runs from the closing Text967 down to index 1, each step expecting the entry
    // before. The condition i > 0 keeps the unsigned index from wrapping.
    for (std::size_t i = stops.size() - 1; i > 0; --i) {
        // Qt reports Shift+Tab as Key_Backtab with the Shift modifier, so both are sent.
        pressKey(Qt::Key_Backtab, Qt::ShiftModifier);
        EXPECT_EQ(focusName(), stops[i - 1]) << "after Shift+Tab from " << stops[i];
    }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Window, TabOrder,
    ::testing::Values(
        TabOrderCase{"mild at start", std::nullopt, false, chainWith({"Option2"})},
        TabOrderCase{"wink selected", OptionButton::Option4, false, chainWith({"Option4"})},
        TabOrderCase{"About shown", std::nullopt, true, chainWith({"Option2", "Picture5"})}),
    NamedByLabel());
// clang-format on

}  // namespace
}  // namespace bindora::testing

namespace bindora::testing {
namespace {

using OptionGroup = WindowTest;

// Only the checked radio button is a tab stop. Right moves both the check and the focus to
// Option3, so tabbing in from Text956 lands on Option3, and the next Tab leaves the group for
// Text967.
TEST_F(OptionGroup, ArrowKeysMoveTheSelectionAndTheTabStopGoesWithIt) {
    click("Text956");
    pressKey(Qt::Key_Tab);
    ASSERT_EQ(focusName(), "Option2");
    pressKey(Qt::Key_Right);
    EXPECT_EQ(focusName(), "Option3");
    EXPECT_TRUE(control<QRadioButton>("Option3").isChecked());
    EXPECT_FALSE(control<QRadioButton>("Option2").isChecked());

    click("Text956");
    pressKey(Qt::Key_Tab);
    EXPECT_EQ(focusName(), "Option3");
    pressKey(Qt::Key_Tab);
    EXPECT_EQ(focusName(), "Text967");
}

}  // namespace
}  // namespace bindora::testing
