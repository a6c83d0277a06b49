// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <array>
#include <optional>
#include <string>

#include "core/arithmetic_fault.h"
#include "core/fields.h"
#include "core/memory_fields.h"
#include "tests/support/data/control_names.h"
#include "tests/support/window/window_fixture.h"

class QWidget;

namespace bindora::testing {

// Everything of the window that typing and the four commands can change.
struct WindowState {
    std::array<QString, 7> texts;    // by TextBox
    BoxColours maxConcColours;       // Text956
    BoxColours captureLevelColours;  // Text965
    QString message;                 // Label13
    int selectedOption = -1;         // 0 to 3, -1 for none
    bool aboutShown = false;

    const QString& text(TextBox box) const { return texts[static_cast<std::size_t>(box)]; }
};

WindowState readWindow(const QWidget& form);

// The first difference between what the window shows and what it should, in words; empty
// when there is none. Long texts are abbreviated.
std::string firstDifference(const WindowState& shown, const WindowState& expected);

// The window as it must be, kept in lockstep with the real one: the same texts typed, the same
// class chosen, the same clicks, with the calculation run on an in-memory field set. Unlike a
// fresh planner window it remembers colours and outputs from click to click, as the window does.
class ExpectedWindow {
  public:
    void type(TextBox box, const QString& text);
    void choose(OptionButton option);
    // "Calculate": the fault that ended the calculation, if one did.
    std::optional<FaultKind> calculate();
    void clearAll();
    void setAboutShown(bool shown) { aboutShown_ = shown; }

    std::string text(TextBox box) const { return fields_.text(box); }
    OptionButton chosen() const { return chosen_; }
    WindowState state() const;

  private:
    MemoryFields fields_;
    OptionButton chosen_ = OptionButton::Option2;
    bool aboutShown_ = false;
};

}  // namespace bindora::testing
