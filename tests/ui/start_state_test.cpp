// SPDX-License-Identifier: MIT
#include <QApplication>
#include <QLabel>
#include <QRadioButton>
#include <QScreen>

#include "bindora/version.h"
#include "tests/support/window/window_fixture.h"

namespace bindora::testing {
namespace {

using StartState = WindowTest;

// Each option in optionNames is expected to be checked exactly when its name is Option2, so both
// an unchecked Option2 and a second checked option fail. Text967 has no selection here because it
// holds no text, even though it has the focus.
TEST_F(StartState, FieldsAreEmptyMildIsSelectedAndTheCursorIsInTheSlope) {
    for (const NamedBox& named : namedBoxes) EXPECT_EQ(box(named.name).text(), "") << named.name;
    for (const char* name : optionNames) {
        // The std::string wrapper makes this a text comparison; comparing the two const char*
        // values directly would compare pointers.
        EXPECT_EQ(control<QRadioButton>(name).isChecked(), std::string(name) == "Option2") << name;
    }
    EXPECT_EQ(control<QLabel>("Label13").text(), "");
    EXPECT_FALSE(control("Picture5").isVisible());
    EXPECT_EQ(focusName(), "Text967");
    EXPECT_EQ(box("Text967").cursorPosition(), 0);
    EXPECT_FALSE(box("Text967").hasSelectedText());
}

TEST_F(StartState, OutputBoxesStartInTheHighlightColourOnTheirOwnBackgrounds) {
    // Text956 must already show normalColours, the application highlight colour on white, while
    // Text965 below still has the desktop's own text-box background.
    EXPECT_EQ(coloursOf("Text956"), normalColours());
    // Text965 keeps the desktop's background for text boxes until something sets it.
    const QColor boxBackground = QApplication::palette(&box("Text965")).color(QPalette::Base);
    EXPECT_EQ(coloursOf("Text965"), startColours(boxBackground));
    // Text967 is an input box, so its text colour must match the application default for that
    // widget, not the highlight colour used by the output boxes.
    EXPECT_EQ(box("Text967").palette().color(QPalette::Text),
              QApplication::palette(&box("Text967")).color(QPalette::Text));
}

TEST_F(StartState, WindowIsFixedCentredAndHasOnlyACloseButton) {
    // The caption embeds bindora::version, which is read as UTF-8 bytes.
    const QString caption = QStringLiteral("Bindora (v%1 was designed for 180 s association)")
                                .arg(QString::fromUtf8(bindora::version));
    EXPECT_EQ(form->windowTitle(), caption);
    // The size, the minimum and the maximum are all 493x400, and only these three together keep
    // the window from being resized.
    EXPECT_EQ(form->size(), QSize(493, 400));
    EXPECT_EQ(form->minimumSize(), QSize(493, 400));
    EXPECT_EQ(form->maximumSize(), QSize(493, 400));

    const Qt::WindowFlags flags = form->windowFlags();
    EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowTitleHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));

    // The check uses the screen's available area, not its full geometry. A Manhattan distance of 2
    // allows for rounding: an offset of (1,1) passes and (2,1) fails.
    const QPoint screenCentre = form->screen()->availableGeometry().center();
    const QPoint offCentre = form->geometry().center() - screenCentre;
    EXPECT_LE(offCentre.manhattanLength(), 2) << offCentre.x() << "," << offCentre.y();
}

}  // namespace
}  // namespace bindora::testing
