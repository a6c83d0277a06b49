// SPDX-License-Identifier: MIT
#include <QImage>
#include <QLabel>
#include <QRadioButton>

#include "assets/pictures.h"
#include "tests/support/window/window_fixture.h"
#include "ui/picture_box.h"

namespace bindora::testing {
namespace {

// Flags both suggestions, black on red.
const WorkedRow& bothOutOfBand = worked::bothTooLow;
// Flags the concentration only.
const WorkedRow& concentrationTooHigh = worked::concentrationTooHigh;

// Everything a user sees in the window apart from the About picture.
struct WindowState {
    // The texts are kept in namedBoxes order, so two states compare box by box.
    std::vector<QString> texts;
    BoxColours maxConc;
    BoxColours captureLevel;
    QString message;
    std::vector<bool> options;
    // The defaulted comparison checks every member, including both colour pairs and which options
    // are checked.
    bool operator==(const WindowState&) const = default;
};

class SmallCommands : public WindowTest {
  protected:
    // state() reads a snapshot of everything compared before and after a command.
    WindowState state() const {
        WindowState s{
            {}, coloursOf("Text956"), coloursOf("Text965"), control<QLabel>("Label13").text(), {}};
        for (const NamedBox& named : namedBoxes) s.texts.push_back(box(named.name).text());
        for (const char* name : optionNames)
            s.options.push_back(control<QRadioButton>(name).isChecked());
        return s;
    }
};

// The boxes are filled but not calculated. Return, Enter and Escape in each box must neither
// calculate, clear, close the window nor show the About picture.
TEST_F(SmallCommands, EnterAndEscapeInAnyBoxRunNothing) {
    enterAll(concentrationTooHigh.option, concentrationTooHigh.inputs);
    const WindowState before = state();
    for (const NamedBox& named : namedBoxes) {
        click(named.name);
        for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape}) pressKey(key);
    }
    // The outputs and message stay empty, which shows that no key ran the calculation.
    EXPECT_EQ(box("Text956").text(), "");
    EXPECT_EQ(control<QLabel>("Label13").text(), "");
    EXPECT_TRUE(state() == before);
    EXPECT_TRUE(form->isVisible());
    EXPECT_FALSE(control("Picture5").isVisible());
}

TEST_F(SmallCommands, ClearAllAfterAnAlertRunEmptiesEverythingAndWhitensTheOutputs) {
    calculate(bothOutOfBand);
    // The assertion ensures that the clear starts from alert colours, so a reset to white is
    // visible.
    ASSERT_EQ(coloursOf("Text956"), alertColours());
    ASSERT_EQ(coloursOf("Text965"), alertColours());
    ASSERT_NE(control<QLabel>("Label13").text(), "");

    click("Label11");
    for (const NamedBox& named : namedBoxes) EXPECT_EQ(box(named.name).text(), "") << named.name;
    // Only the background is reset; the text colour waits for the next assessment.
    EXPECT_EQ(coloursOf("Text956"), (BoxColours{QColor(0, 0, 0), QColor(255, 255, 255)}));
    EXPECT_EQ(coloursOf("Text965"), (BoxColours{QColor(0, 0, 0), QColor(255, 255, 255)}));
    EXPECT_EQ(control<QLabel>("Label13").text(), "");
    // Clearing keeps the selected class.
    EXPECT_TRUE(control<QRadioButton>(optionName(bothOutOfBand.option)).isChecked());
    EXPECT_EQ(focusName(), "Text967");
    EXPECT_FALSE(box("Text967").hasSelectedText());
}

TEST_F(SmallCommands, ClearAllFromAnotherBoxMovesTheFocusToTheSlope) {
    enter("Text957", "200");
    click("Label11");
    EXPECT_EQ(focusName(), "Text967");
    EXPECT_EQ(box("Text957").text(), "");
    // The background is whitened even when no calculation has run.
    EXPECT_EQ(coloursOf("Text965").back, QColor(255, 255, 255));
}

TEST_F(SmallCommands, AboutCoversTheWholeWindow) {
    click("Label5");
    const QWidget& about = control("Picture5");
    ASSERT_TRUE(about.isVisible());
    EXPECT_TRUE(about.geometry().contains(form->rect()));

    // Wherever the mouse goes, it meets the About picture.
    for (const QObject* child : form->findChildren<QWidget*>()) {
        const auto* widget = static_cast<const QWidget*>(child);
        // The About picture itself, its children and hidden widgets are skipped. For every other
        // control, the widget found at its centre must be the About picture, so nothing lies above
        // it.
        if (widget == &about || about.isAncestorOf(widget) || !widget->isVisible()) continue;
        const QPoint centre = widget->mapTo(form.get(), widget->rect().center());
        EXPECT_EQ(form->childAt(centre), &about) << widget->objectName().toStdString();
    }

    // Nothing else shows: inside its border the window is the About picture, drawn from the
    // border's inner corner.
    const QImage shown = form->grab().toImage();
    const QImage picture = bindora::assets::aboutPicture();
    const qreal ratio = shown.devicePixelRatio();
    const int border = bindora::PictureBox::borderWidth;
    // Every third logical pixel is sampled, and the screen point is scaled to device pixels. The
    // picture is read at the offset from the border's inner corner.
    for (int y = border; y < form->height(); y += 3) {
        for (int x = border; x < form->width(); x += 3) {
            ASSERT_EQ(shown.pixelColor(QPoint(x, y) * ratio),
                      picture.pixelColor(x - border, y - border))
                << "at " << x << "," << y;
        }
    }
}

// This reuses state() from SmallCommands to compare the window before and after.
class AboutClosing : public SmallCommands, public ::testing::WithParamInterface<QPoint> {};

TEST_P(AboutClosing, AClickAnywhereHidesItAndChangesNothingElse) {
    calculate(concentrationTooHigh);
    const WindowState before = state();
    click("Label5");
    ASSERT_TRUE(control("Picture5").isVisible());

    // The points are in window coordinates. For example, (248, 376) lies inside Command1 at (200,
    // 360, 96, 32) and (136, 380) inside Label11 at (112, 368, 48, 24). The click hides the
    // picture without reaching them.
    clickWindowAt(GetParam());
    EXPECT_FALSE(control("Picture5").isVisible());
    EXPECT_TRUE(state() == before);
}

// The top-left corner, the middle, over "Calculate", over "Clear all", the bottom-right.
INSTANTIATE_TEST_SUITE_P(Points, AboutClosing,
                         ::testing::Values(QPoint(3, 3), QPoint(246, 200), QPoint(248, 376),
                                           QPoint(136, 380), QPoint(490, 398)));

TEST_F(SmallCommands, ThumbnailsSelectNoClass) {
    // Option2 is checked at the start. Each thumbnail takes the focus on a click, but the check
    // stays on Option2.
    for (const char* thumbnail : {"Picture1", "Picture3", "Picture4"}) {
        click(thumbnail);
        EXPECT_EQ(focusName(), thumbnail);
        EXPECT_TRUE(control<QRadioButton>("Option2").isChecked()) << thumbnail;
    }
}

TEST_F(SmallCommands, OneClassIsSelectedAtATime) {
    for (OptionButton picked : {OptionButton::Option1, OptionButton::Option2, OptionButton::Option3,
                                OptionButton::Option4}) {
        // After each pick, exactly one option, the picked one, is checked.
        selectClass(picked);
        for (const char* name : optionNames) {
            EXPECT_EQ(control<QRadioButton>(name).isChecked(),
                      std::string(name) == optionName(picked))
                << name << " after picking " << optionName(picked);
        }
    }
}

// The output boxes accept typing, and the next calculation overwrites it with its suggestions.
TEST_F(SmallCommands, OutputBoxesAcceptTypingUntilTheNextCalculation) {
    enter("Text956", "typed");
    enter("Text965", "too");
    EXPECT_EQ(box("Text956").text(), "typed");
    EXPECT_EQ(box("Text965").text(), "too");
    calculate(concentrationTooHigh);
    EXPECT_EQ(box("Text956").text(), concentrationTooHigh.maxConc);
    EXPECT_EQ(box("Text965").text(), concentrationTooHigh.captureLevel);
}

}  // namespace
}  // namespace bindora::testing
