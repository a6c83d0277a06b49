// SPDX-License-Identifier: MIT
#pragma once

#include <gtest/gtest.h>

#include <QColor>
#include <QLineEdit>
#include <QString>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>

#include "ui/form1.h"

void PrintTo(const QColor& colour, std::ostream* out);
void PrintTo(const QString& text, std::ostream* out);
void PrintTo(const QPoint& point, std::ostream* out);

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

// One calculation as typed into the window: class option and the five inputs.
struct TypedInputs {
    const char* option;  // "Option1" ... "Option4"
    const char* slope;
    const char* response;
    const char* concentration;
    const char* maxSignal;
    const char* testedCapture;
};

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
    void selectClass(const char* option) const;
    void pressKey(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) const;
    void type(const QString& text) const;  // into the focused control
    // Clicks into the box, selects what it holds and types `text` over it ("" empties it).
    void enter(const char* boxName, const QString& text) const;
    void enterAll(const TypedInputs& inputs) const;
    void calculate(const TypedInputs& inputs) const;

    BoxColours coloursOf(const char* boxName) const;

    std::unique_ptr<Form1> form;
};

}  // namespace bindora::testing
