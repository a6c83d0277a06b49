// SPDX-License-Identifier: MIT
#include <QApplication>
#include <QClipboard>

#include "tests/support/window/window_fixture.h"

namespace bindora::testing {
namespace {

// How the focus reaches a box.
enum class Arrival { Tab, ShiftTab, Mouse };

struct InputBoxCase {
    const char* box;
    const char* before;  // the tab stop before it
    const char* after;   // the tab stop after it
    Arrival arrival;
};

void PrintTo(const InputBoxCase& c, std::ostream* out) {
    static const char* arrivals[] = {"Tab", "ShiftTab", "Mouse"};
    *out << c.box << " by " << arrivals[static_cast<int>(c.arrival)];
}

class SelectOnFocus : public WindowTest, public ::testing::WithParamInterface<InputBoxCase> {
  protected:
    void arrive() const {
        const InputBoxCase& c = GetParam();
        switch (c.arrival) {
            case Arrival::Tab:
                click(c.before);
                pressKey(Qt::Key_Tab);
                break;
            case Arrival::ShiftTab:
                click(c.after);
                pressKey(Qt::Key_Backtab, Qt::ShiftModifier);
                break;
            case Arrival::Mouse:
                // Off-centre, where a plain click would drop the caret inside the text.
                clickAt(c.box, QPoint(box(c.box).width() / 2 + 3, box(c.box).height() / 2));
                break;
        }
        ASSERT_EQ(focusName(), c.box);
    }
};

TEST_P(SelectOnFocus, TheWholeTextIsSelectedAndTypingReplacesIt) {
    const char* name = GetParam().box;
    enter(name, "12.5");
    click("Text965");  // away, to an output box
    arrive();
    EXPECT_EQ(box(name).selectedText(), "12.5");
    EXPECT_EQ(box(name).selectionStart(), 0);
    type("3");
    EXPECT_EQ(box(name).text(), "3");
}

TEST_P(SelectOnFocus, AnEmptyBoxGetsTheCaretAtTheStart) {
    click("Text956");
    arrive();
    EXPECT_FALSE(box(GetParam().box).hasSelectedText());
    EXPECT_EQ(box(GetParam().box).cursorPosition(), 0);
}

TEST_P(SelectOnFocus, LeavingTheBoxLeavesTextThatIsNoNumberAlone) {
    const char* name = GetParam().box;
    enter(name, " abc,1 ");
    pressKey(Qt::Key_Tab);
    EXPECT_NE(focusName(), name);
    EXPECT_EQ(box(name).text(), " abc,1 ");
}

std::vector<InputBoxCase> inputBoxCases() {
    struct Neighbours {
        const char* box;
        const char* before;
        const char* after;
    };
    // The stops either side are clickable controls that take the focus.
    // clang-format off
    constexpr Neighbours inputs[] = {
        {"Text967", "Option2", "Text975"},
        {"Text975", "Text967", "Text966"},
        {"Text966", "Text975", "Text976"},
        {"Text976", "Text966", "Text957"},
        {"Text957", "Text976", "Command1"},
    };
    // clang-format on
    std::vector<InputBoxCase> cases;
    for (const Neighbours& n : inputs) {
        for (Arrival arrival : {Arrival::Tab, Arrival::ShiftTab, Arrival::Mouse}) {
            cases.push_back({n.box, n.before, n.after, arrival});
        }
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(InputBoxes, SelectOnFocus, ::testing::ValuesIn(inputBoxCases()));

// The output boxes have no focus behaviour: neither the keyboard nor a click selects in them.
class OutputBoxFocus : public WindowTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(OutputBoxFocus, TabbingInSelectsNothing) {
    const char* name = GetParam();
    enter(name, "426");
    click("Text967");
    for (int tabs = 0; tabs < 20 && focusName() != name; ++tabs) pressKey(Qt::Key_Tab);
    ASSERT_EQ(focusName(), name);
    EXPECT_FALSE(box(name).hasSelectedText());
}

TEST_P(OutputBoxFocus, ClickingInPlacesTheCaretWithoutSelecting) {
    const char* name = GetParam();
    enter(name, "426");
    click("Text967");
    clickAt(name, QPoint(2, box(name).height() / 2));  // left of the centred text
    EXPECT_EQ(focusName(), name);
    EXPECT_FALSE(box(name).hasSelectedText());
    EXPECT_EQ(box(name).cursorPosition(), 0);
    type("1");
    EXPECT_EQ(box(name).text(), "1426");
}

INSTANTIATE_TEST_SUITE_P(OutputBoxes, OutputBoxFocus, ::testing::Values("Text956", "Text965"));

using LongTexts = WindowTest;

TEST_F(LongTexts, APasteIsKeptWholeWhateverItsLength) {
    // Longer than QLineEdit's default limit of 32,767 characters.
    const QString pasted = QString("1") + QString(40000, QChar('0'));
    QApplication::clipboard()->setText(pasted);
    click("Text967");
    pressKey(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(box("Text967").text().size(), pasted.size());
}

}  // namespace
}  // namespace bindora::testing
