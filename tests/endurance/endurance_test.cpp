// SPDX-License-Identifier: MIT
// Thousands of texts typed, pasted and calculated through the real window on an X server,
// checked after every step against the planner and against a window model kept in lockstep.
#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTest>
#include <QWindow>
#include <array>
#include <cstdlib>
#include <deque>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "field_texts.h"
#include "planner/planned_row.h"
#include "seeded_random.h"
#include "tests/support/data/worked_rows.h"
#include "tests/support/window/message_box_closer.h"
#include "text_entry.h"
#include "window_state.h"

namespace bindora::testing {
namespace {

constexpr std::uint64_t defaultSeed = 0x5eed'b1d0'2a00'0001;
constexpr int textsToEnter = 10000;
// The boxes have no length limit; the longest texts reach past the 32,767 characters a line
// edit holds by default.
constexpr int longestText = 40000;

enum class Step { EnterText, EnterWorkedRow, ChooseClass, Calculate, ClearAll, About };
constexpr std::array<Weighted<Step>, 6> stepWeights{{
    {Step::EnterText, 70},
    {Step::EnterWorkedRow, 1},
    {Step::Calculate, 20},
    {Step::ChooseClass, 4},
    {Step::ClearAll, 1},
    {Step::About, 2},
}};
constexpr int pastedShortTexts = 5;  // per cent of the texts short enough to type
constexpr int tabbedMoves = 50;      // per cent of moves to the next input box made with Tab
constexpr std::size_t recentStepsShown = 12;

std::uint64_t scenarioSeed() {
    // Another seed explores other sequences; a failure message names the seed to replay.
    if (const char* text = std::getenv("BINDORA_ENDURANCE_SEED")) {
        return std::strtoull(text, nullptr, 0);
    }
    return defaultSeed;
}

// Whole inputs whose endings random texts almost never reach: each arithmetic fault, a
// suggestion exactly on its band's edge (the colours stay as they were), and each advice.
struct TypedRow {
    const char* label;
    OptionButton option;
    InputTexts inputs;
};

std::vector<TypedRow> rowsToType() {
    std::vector<TypedRow> rows;
    for (const FaultRow& row : worked::faults) rows.push_back({row.label, row.option, row.inputs});
    for (const WorkedRow& row : worked::rows) rows.push_back({row.label, row.option, row.inputs});
    const WorkedRow& edge = worked::onTheBandEdge;
    rows.push_back({edge.label, edge.option, edge.inputs});
    return rows;
}

std::string shortText(const QString& text) {
    constexpr qsizetype shown = 30;
    return '"' + text.left(shown).toStdString() + (text.size() > shown ? "...\"" : "\"");
}

// How the runs ended, to show that the scenario reaches every outcome.
struct Tally {
    std::map<std::string, int> counts;
    void add(const std::string& what) { ++counts[what]; }
    int operator[](const std::string& what) const {
        const auto found = counts.find(what);
        return found == counts.end() ? 0 : found->second;
    }
};

class Endurance : public WindowTest {
  protected:
    Endurance() : seed_(scenarioSeed()), random_(seed_) {}

    void TearDown() override {
        QApplication::clipboard()->clear();
        WindowTest::TearDown();
    }

    QLineEdit& inputBox(std::size_t index) const { return box(namedBoxes[index].name); }

    void note(std::string step) {
        recent_.push_back(std::to_string(stepNumber_) + ": " + std::move(step));
        if (recent_.size() > recentStepsShown) recent_.pop_front();
    }

    // Where a failure happened and how to get there again.
    std::string context() const {
        std::ostringstream out;
        out << "seed " << seed_ << ", step " << stepNumber_ << "; last steps:";
        for (const std::string& step : recent_) out << "\n  " << step;
        return out.str();
    }

    // The window is still there, shown, not blocked by a dialog, and shows what it should.
    ::testing::AssertionResult windowIsTrue() const {
        if (!form->isVisible() || !form->windowHandle() || !form->windowHandle()->isExposed()) {
            return ::testing::AssertionFailure() << "the window is gone";
        }
        if (QApplication::activeModalWidget()) {
            return ::testing::AssertionFailure() << "a modal dialog is still open";
        }
        const std::string difference = firstDifference(readWindow(*form), expected_.state());
        if (!difference.empty()) return ::testing::AssertionFailure() << difference;
        return ::testing::AssertionSuccess();
    }

    // Reaches the box by mouse or by Tab from the box before it, selects its text (the
    // got-focus handler does that on a new focus) and enters `text` over it.
    ::testing::AssertionResult enterText(std::size_t index, const QString& text) {
        const NamedBox& target = namedBoxes[index];
        QLineEdit& edit = inputBox(index);
        const QWidget* focusBefore = QApplication::focusWidget();
        const bool comesFromPrevious = index > 0 && focusBefore == &inputBox(index - 1);
        const bool byTab = comesFromPrevious && random_.percent(tabbedMoves);
        const EntryRoute route = routeFor(text, random_.percent(pastedShortTexts));
        note(std::string(byTab ? "Tab" : "click") + " to " + target.name + ", " + routeName(route) +
             " " + shortText(text) + " (" + std::to_string(text.size()) + ")");

        if (byTab) {
            pressKey(Qt::Key_Tab);
        } else {
            click(target.name);
        }
        if (QApplication::focusWidget() != &edit) {
            return ::testing::AssertionFailure() << target.name << " did not take the focus";
        }
        if (focusBefore == &edit) {
            // Already focused: a click only places the caret.
            pressKey(Qt::Key_A, Qt::ControlModifier);
        } else if (edit.selectedText() != edit.text()) {
            return ::testing::AssertionFailure()
                   << target.name << " gained the focus without selecting all of "
                   << shortText(edit.text());
        }
        replaceSelection(*form->windowHandle(), text, route);
        expected_.type(target.box, text);
        tally_.add(std::string("route ") + routeName(route));
        return windowIsTrue();
    }

    ::testing::AssertionResult chooseClass(std::size_t option) {
        note(std::string("choose ") + optionNames[option]);
        selectClass(static_cast<OptionButton>(option));
        expected_.choose(static_cast<OptionButton>(option));
        return windowIsTrue();
    }

    // The class and all five texts of a worked row, each text entered as any other.
    ::testing::AssertionResult enterWorkedRow(const TypedRow& row) {
        note(std::string("worked row: ") + row.label);
        if (auto chosen = chooseClass(static_cast<std::size_t>(row.option)); !chosen) {
            return chosen;
        }
        for (std::size_t i = 0; i < inputBoxCount; ++i) {
            if (auto entered = enterText(i, QString::fromUtf8(row.inputs.inBoxOrder()[i]));
                !entered) {
                return entered;
            }
        }
        return ::testing::AssertionSuccess();
    }

    // "Calculate", checked three ways: against the planner on the same texts and class, against
    // the window before the click where the planner's fresh window cannot speak for it, and
    // against the lockstep model, which also knows the colours that persist between clicks.
    ::testing::AssertionResult calculate() {
        note("Calculate");
        std::array<std::string, inputBoxCount> texts;
        for (std::size_t i = 0; i < inputBoxCount; ++i)
            texts[i] = expected_.text(namedBoxes[i].box);
        const planner::RowResult planned = planner::planRow(
            {expected_.chosen(), texts[0], texts[1], texts[2], texts[3], texts[4]});
        const WindowState before = readWindow(*form);
        const bool outputsWereEmpty = before.text(TextBox::Text956).isEmpty() &&
                                      before.text(TextBox::Text965).isEmpty() &&
                                      before.message.isEmpty();
        const std::optional<FaultKind> fault = expected_.calculate();

        boxes_.reset();
        click("Command1");
        if (boxes_.count() > 0) {
            // Without a window manager nobody hands the activation back from the closed box.
            form->activateWindow();
            if (!QTest::qWaitForWindowActive(form.get())) {
                return ::testing::AssertionFailure() << "the window stays inactive after a fault";
            }
        }
        const WindowState shown = readWindow(*form);

        if (boxes_.count() != (fault ? 1 : 0)) {
            return ::testing::AssertionFailure() << boxes_.count() << " message boxes for "
                                                 << (fault ? faultTitle(*fault) : "no fault");
        }
        if (fault) {
            tally_.add(std::string("fault ") + std::string(faultCode(*fault)));
            if (planned.error != faultCode(*fault)) {
                return ::testing::AssertionFailure()
                       << "the planner reports " << planned.error << " for " << faultCode(*fault);
            }
            const std::string_view titleText = faultTitle(*fault);
            const QString title =
                QString::fromUtf8(titleText.data(), static_cast<qsizetype>(titleText.size()));
            if (!boxes_.lastText().contains(title)) {
                return ::testing::AssertionFailure()
                       << "the message box says " << shortText(boxes_.lastText());
            }
        } else if (planned.error == "zero-input") {
            tally_.add("zero input");
            const std::string difference = firstDifference(shown, before);
            if (!difference.empty()) {
                return ::testing::AssertionFailure()
                       << "a zero input changed the window: " << difference;
            }
        } else {
            tally_.add(planned.advice.empty() ? "completed, no advice" : "completed with advice");
        }
        // Faults leave whatever the previous run wrote where this one wrote nothing, so the
        // fresh planner window speaks for them only when the outputs were empty before.
        if (planned.error.empty() || (fault && outputsWereEmpty)) {
            if (shown.text(TextBox::Text956).toStdString() != planned.maxConc ||
                shown.text(TextBox::Text965).toStdString() != planned.captureLevel ||
                shown.message.toStdString() != planned.advice) {
                return ::testing::AssertionFailure()
                       << "the window shows " << shortText(shown.text(TextBox::Text956)) << " / "
                       << shortText(shown.text(TextBox::Text965)) << " / "
                       << shortText(shown.message) << ", the planner \"" << planned.maxConc
                       << "\" / \"" << planned.captureLevel << "\" / \"" << planned.advice << "\"";
            }
        }
        return windowIsTrue();
    }

    ::testing::AssertionResult clearAll() {
        note("Clear all");
        click("Label11");
        expected_.clearAll();
        tally_.add("clear all");
        if (focusName() != "Text967" || box("Text967").hasSelectedText()) {
            return ::testing::AssertionFailure()
                   << "Clear all left the focus in " << focusName().toStdString();
        }
        return windowIsTrue();
    }

    // Shows the About picture and closes it with a click anywhere on it.
    ::testing::AssertionResult about() {
        const QPoint closeAt(random_.between(0, form->width() - 1),
                             random_.between(0, form->height() - 1));
        note("About, closed at " + std::to_string(closeAt.x()) + "," + std::to_string(closeAt.y()));
        click("Label5");
        expected_.setAboutShown(true);
        if (::testing::AssertionResult shown = windowIsTrue(); !shown) return shown;
        clickWindowAt(closeAt);
        expected_.setAboutShown(false);
        tally_.add("about");
        return windowIsTrue();
    }

    std::uint64_t seed_;
    SeededRandom random_;
    ExpectedWindow expected_;
    MessageBoxCloser boxes_;
    Tally tally_;
    std::deque<std::string> recent_;
    int stepNumber_ = 0;
};

TEST_F(Endurance, TenThousandTextsNeverBreakTheWindowOrItsAgreementWithThePlanner) {
    FieldTextGenerator texts(random_, longestText);
    const std::vector<TypedRow> workedRows = rowsToType();
    QElapsedTimer clock;
    clock.start();
    ASSERT_TRUE(windowIsTrue()) << context();

    for (int entered = 0; entered < textsToEnter; ++stepNumber_) {
        ::testing::AssertionResult ok = ::testing::AssertionSuccess();
        switch (random_.pickWeighted(stepWeights)) {
            case Step::EnterText: {
                const std::size_t index = random_.below(inputBoxCount);
                const TextKind kind = texts.nextKind(namedBoxes[index].box);
                tally_.add(std::string("text ") + kindName(kind));
                ok = enterText(index, texts.make(kind, namedBoxes[index].box));
                ++entered;
                break;
            }
            case Step::EnterWorkedRow:
                ok = enterWorkedRow(random_.pick(workedRows));
                entered += static_cast<int>(inputBoxCount);
                break;
            case Step::ChooseClass:
                ok = chooseClass(random_.below(optionNames.size()));
                break;
            case Step::Calculate:
                ok = calculate();
                break;
            case Step::ClearAll:
                ok = clearAll();
                break;
            case Step::About:
                ok = about();
                break;
        }
        ASSERT_TRUE(ok) << context();
    }

    std::cout << "[ endurance ] seed " << seed_ << ": " << stepNumber_ << " steps in "
              << clock.elapsed() << " ms;";
    for (const auto& [what, count] : tally_.counts) std::cout << ' ' << what << " " << count << ';';
    std::cout << '\n';
    // The scenario must reach every ending of a calculation, or it proves less than it claims.
    for (const char* outcome : {"completed with advice", "completed, no advice", "zero input",
                                "fault overflow", "fault division-by-zero",
                                "fault invalid-operation", "route paste", "route unicode keys"}) {
        EXPECT_GT(tally_[outcome], 0) << outcome;
    }
}

}  // namespace
}  // namespace bindora::testing
