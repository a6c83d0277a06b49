// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <memory>

#include "tests/support/window/window_fixture.h"
#include "ui/field_edit.h"
#include "ui/form1.h"

namespace bindora::testing {
namespace {

// The window is opened by the test itself, so that the first box can hold a text before the
// start focus arrives: whether the got-focus handler ran then shows in the selection.
class StartFocus : public ::testing::Test {
  protected:
    void open() {
        form->show();
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }
    FieldEdit& first() const { return *form->findChild<FieldEdit*>(QStringLiteral("Text967")); }

    std::unique_ptr<Form1> form = std::make_unique<Form1>();
};

TEST_F(StartFocus, TheFirstBoxGetsItsGotFocusOnceAtStart) {
    first().setText(QStringLiteral("12.5"));
    const QSignalSpy gotFocus(&first(), &FieldEdit::gotFocus);
    ASSERT_NO_FATAL_FAILURE(open());

    EXPECT_EQ(QApplication::focusWidget(), &first());
    EXPECT_EQ(gotFocus.count(), 1);
    EXPECT_EQ(first().selectedText(), "12.5");
    EXPECT_EQ(first().selectionStart(), 0);
}

TEST_F(StartFocus, ComingBackFromAnotherWindowIsNoNewGainOfFocus) {
    ASSERT_NO_FATAL_FAILURE(open());
    QTest::keyClicks(&first(), QStringLiteral("40"));
    first().setCursorPosition(1);
    const QSignalSpy gotFocus(&first(), &FieldEdit::gotFocus);

    QWidget other;
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));

    EXPECT_EQ(QApplication::focusWidget(), &first());
    EXPECT_EQ(gotFocus.count(), 0);
    EXPECT_FALSE(first().hasSelectedText());
    EXPECT_EQ(first().cursorPosition(), 1);
}

}  // namespace
}  // namespace bindora::testing
