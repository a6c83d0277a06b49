// SPDX-License-Identifier: MIT
#pragma once

#include <gtest/gtest.h>

#include <QColor>
#include <QLineEdit>
#include <QString>
#include <memory>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>

#include "core/fields.h"
#include "tests/support/data/control_names.h"
#include "tests/support/data/worked_rows.h"
#include "tests/support/printers.h"
#include "tests/support/window/qt_printers.h"
#include "ui/form1.h"

namespace bindora::testing {

// Text and background colour of a text box, as its palette holds them.
struct BoxColours {
    QColor fore;
    QColor back;
    bool operator==(const BoxColours&) const = default;
};
void PrintTo(const BoxColours& colours, std::ostream* out);

BoxColours alertColours();   // black on red
BoxColours normalColours();  // highlight colour on white
// What an output box shows before any calculation: highlight colour on `back`.
BoxColours startColours(const QColor& back);

// The colours an output box shows after a worked row: judged in band, normal; judged out of
// band, alert; not judged, `unjudged` (what it showed before).
BoxColours coloursFor(const std::optional<Status>& judged, const BoxColours& unjudged);

// A UTF-8 text of the shared tables as the window holds it.
inline QString qText(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// A freshly opened, active window, driven with real mouse and keyboard input.
class WindowTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    template <typename Widget = QWidget>
    Widget& control(const char* name) const {
        auto* widget = form->findChild<Widget*>(QString::fromUtf8(name));
        if (!widget) throw std::runtime_error(std::string("no control ") + name);
        return *widget;
    }
    QLineEdit& box(const char* name) const { return control<QLineEdit>(name); }
    QString focusName() const;

    // Mouse clicks go to the window at a point, so whatever control lies on top there gets
    // them, as on a real screen.
    void clickWindowAt(QPoint pos) const;
    void clickAt(const char* name, QPoint pos) const;  // pos in the control's coordinates
    void click(const char* name) const;                // on the control's centre
    void selectClass(OptionButton option) const;
    void pressKey(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) const;
    void type(const QString& text) const;  // into the focused control
    // Clicks into the box, selects what it holds and types `text` over it ("" empties it).
    void enter(const char* boxName, const QString& text) const;
    // Chooses the class and enters all five inputs, then for calculate clicks "Calculate".
    void enterAll(OptionButton option, const InputTexts& inputs) const;
    void calculate(OptionButton option, const InputTexts& inputs) const;
    void calculate(const WorkedRow& row) const { calculate(row.option, row.inputs); }

    BoxColours coloursOf(const char* boxName) const;

    std::unique_ptr<Form1> form;
};

}  // namespace bindora::testing
