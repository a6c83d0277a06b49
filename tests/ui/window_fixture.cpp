// SPDX-License-Identifier: MIT
#include "window_fixture.h"

#include <QApplication>
#include <QPalette>
#include <QRadioButton>
#include <QTest>

// These printers make failed expectations show colours as names, strings in quotes and points as
// x,y.
void PrintTo(const QColor& colour, std::ostream* out) {
    *out << colour.name().toStdString();
}
void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}
void PrintTo(const QPoint& point, std::ostream* out) {
    *out << point.x() << "," << point.y();
}

namespace bindora::testing {

// It is declared in the BoxColours namespace so that gtest finds it by argument-dependent lookup.
void PrintTo(const BoxColours& colours, std::ostream* out) {
    *out << colours.fore.name().toStdString() << " on " << colours.back.name().toStdString();
}

BoxColours alertColours() {
    return {QColor(0, 0, 0), QColor(255, 0, 0)};
}
BoxColours normalColours() {
    return startColours(QColor(255, 255, 255));
}
BoxColours startColours(const QColor& back) {
    // Highlight is read from the application palette, so the expected colour follows the desktop
    // theme rather than a fixed value.
    return {QApplication::palette().color(QPalette::Highlight), back};
}

// A fresh Form1 per test keeps one test's edits and focus out of the next. If the ASSERT fails,
// gtest skips the test body.
void WindowTest::SetUp() {
    form = std::make_unique<Form1>();
    form->show();
    // A bare X server has no window manager to activate the window.
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
}

void WindowTest::TearDown() {
    // The window is destroyed here, before the next SetUp creates another.
    form.reset();
}

QString WindowTest::focusName() const {
    const QWidget* focus = QApplication::focusWidget();
    // "(none)" keeps a failed focus comparison readable instead of dereferencing null.
    return focus ? focus->objectName() : QStringLiteral("(none)");
}

void WindowTest::clickWindowAt(QPoint pos) const {
    // Clicking through the QWindow lets Qt hand the click to whichever widget lies on top at pos.
    QTest::mouseClick(form->windowHandle(), Qt::LeftButton, Qt::NoModifier, pos);
}

void WindowTest::clickAt(const char* name, QPoint pos) const {
    // mapTo turns the control's own coordinates into form coordinates, the space the window click
    // expects.
    clickWindowAt(control(name).mapTo(form.get(), pos));
}

void WindowTest::click(const char* name) const {
    clickAt(name, control(name).rect().center());
}

// On the round indicator: the middle of a wide option button lies past its caption.
void WindowTest::selectClass(const char* option) const {
    // x = 8 lands on the indicator, and y is the vertical middle: a 20-pixel-high button is
    // clicked at (8,10).
    clickAt(option, QPoint(8, control(option).height() / 2));
}

void WindowTest::pressKey(Qt::Key key, Qt::KeyboardModifiers modifiers) const {
    // Keys go to the window, so Qt routes them to the focus widget and applies its own Tab and
    // arrow handling.
    QTest::keyClick(form->windowHandle(), key, modifiers);
}

void WindowTest::type(const QString& text) const {
    QWidget* target = QApplication::focusWidget();
    // With no focused widget, the keys go to the form itself.
    QTest::keyClicks(target ? target : form.get(), text);
}

// Ctrl+A selects the whole content so that typing replaces it. For "" Delete removes the
// selection, because typing nothing would leave the old text.
void WindowTest::enter(const char* boxName, const QString& text) const {
    click(boxName);
    pressKey(Qt::Key_A, Qt::ControlModifier);
    if (text.isEmpty()) {
        pressKey(Qt::Key_Delete);
    } else {
        type(text);
    }
}

// The class option is selected before any box is filled, and the five boxes are then filled one by
// one.
void WindowTest::enterAll(const TypedInputs& inputs) const {
    selectClass(inputs.option);
    enter("Text967", QString::fromUtf8(inputs.slope));
    enter("Text975", QString::fromUtf8(inputs.response));
    enter("Text966", QString::fromUtf8(inputs.concentration));
    enter("Text976", QString::fromUtf8(inputs.maxSignal));
    enter("Text957", QString::fromUtf8(inputs.testedCapture));
}

void WindowTest::calculate(const TypedInputs& inputs) const {
    enterAll(inputs);
    click("Command1");
}

BoxColours WindowTest::coloursOf(const char* boxName) const {
    const QPalette& palette = box(boxName).palette();
    // The Text role becomes the foreground and the Base role the background, the same pair that
    // startColours and alertColours build.
    return {palette.color(QPalette::Text), palette.color(QPalette::Base)};
}

}  // namespace bindora::testing
