// SPDX-License-Identifier: MIT
#include "tests/support/window/window_fixture.h"

#include <QApplication>
#include <QPalette>
#include <QRadioButton>
#include <QTest>

namespace bindora::testing {

void PrintTo(const BoxColours& colours, std::ostream* out) {
    ::PrintTo(colours.fore, out);
    *out << " on ";
    ::PrintTo(colours.back, out);
}

BoxColours alertColours() {
    return {QColor(0, 0, 0), QColor(255, 0, 0)};
}
BoxColours normalColours() {
    return startColours(QColor(255, 255, 255));
}
// The foreground comes from the application palette's Highlight role, so expectations follow
// whatever style the tests run under.
BoxColours startColours(const QColor& back) {
    return {QApplication::palette().color(QPalette::Highlight), back};
}

// A judged box is normal for InBand and alert for both TooLow and TooHigh; an unjudged one keeps
// the colours the caller passes.
BoxColours coloursFor(const std::optional<Status>& judged, const BoxColours& unjudged) {
    if (!judged) return unjudged;
    return *judged == Status::InBand ? normalColours() : alertColours();
}

// Each test gets a new form, and only once it is active do key clicks sent to its window handle
// reach it; if it never becomes active the test stops here.
void WindowTest::SetUp() {
    form = std::make_unique<Form1>();
    form->show();
    // A bare X server has no window manager to activate the window.
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
}

void WindowTest::TearDown() {
    form.reset();
}

QString WindowTest::focusName() const {
    const QWidget* focus = QApplication::focusWidget();
    return focus ? focus->objectName() : QStringLiteral("(none)");
}

void WindowTest::clickWindowAt(QPoint pos) const {
    QTest::mouseClick(form->windowHandle(), Qt::LeftButton, Qt::NoModifier, pos);
}

void WindowTest::clickAt(const char* name, QPoint pos) const {
    // mapTo turns the point from the control's coordinates into the form's, which clickWindowAt
    // expects.
    clickWindowAt(control(name).mapTo(form.get(), pos));
}

void WindowTest::click(const char* name) const {
    clickAt(name, control(name).rect().center());
}

// On the round indicator: the middle of a wide option button lies past its caption.
void WindowTest::selectClass(OptionButton option) const {
    const char* name = optionName(option);
    clickAt(name, QPoint(8, control(name).height() / 2));
}

void WindowTest::pressKey(Qt::Key key, Qt::KeyboardModifiers modifiers) const {
    QTest::keyClick(form->windowHandle(), key, modifiers);
}

void WindowTest::type(const QString& text) const {
    QWidget* target = QApplication::focusWidget();
    // With nothing focused the keys go to the form itself.
    QTest::keyClicks(target ? target : form.get(), text);
}

void WindowTest::enter(const char* boxName, const QString& text) const {
    click(boxName);
    // Ctrl+A selects the whole text so that typing replaces it; for an empty text Delete removes
    // the selection, since keyClicks with no characters would leave it standing.
    pressKey(Qt::Key_A, Qt::ControlModifier);
    if (text.isEmpty()) {
        pressKey(Qt::Key_Delete);
    } else {
        type(text);
    }
}

void WindowTest::enterAll(OptionButton option, const InputTexts& inputs) const {
    selectClass(option);
    const auto texts = inputs.inBoxOrder();
    // Relies on the first five entries of namedBoxes being the inputs in inBoxOrder's order; texts
    // has five entries, so the two output boxes are never typed into.
    for (std::size_t i = 0; i < texts.size(); ++i) {
        enter(namedBoxes[i].name, QString::fromUtf8(texts[i]));
    }
}

void WindowTest::calculate(OptionButton option, const InputTexts& inputs) const {
    enterAll(option, inputs);
    click("Command1");
}

BoxColours WindowTest::coloursOf(const char* boxName) const {
    const QPalette& palette = box(boxName).palette();
    // Text is the foreground role and Base the background, the same pair the colour helpers above
    // build.
    return {palette.color(QPalette::Text), palette.color(QPalette::Base)};
}

}  // namespace bindora::testing
