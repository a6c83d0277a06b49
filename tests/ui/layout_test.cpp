// SPDX-License-Identifier: MIT
#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHelpEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QToolTip>
#include <set>
#include <string>
#include <vector>

#include "tests/support/window/window_fixture.h"
#include "ui/frame_box.h"

namespace bindora::testing {
namespace {

using Layout = WindowTest;

// Each value is divided by 15 twips per pixel, truncating separately. Text967 at (480, 2760, 1200,
// 480) becomes (32, 184, 80, 32), and Label4's width of 1935 becomes 129.
QRect fromTwips(int left, int top, int width, int height) {
    return QRect(left / 15, top / 15, width / 15, height / 15);
}

// One control's expected rectangle. The placements table holds thirty of them: every control
// except the twelve lines.
struct Placement {
    const char* name;
    // These are measured from the window's client area, so nested controls are compared after
    // mapping to the window.
    int left, top, width, height;  // twips, in the client area
};

// clang-format off
// Every control but the lines, where the window puts it.
constexpr Placement placements[] = {
    {"Frame1", 360, 120, 6600, 1680},
    {"Frame2", 120, 2040, 7155, 1455},
    {"Frame3", 360, 3720, 6735, 1455},
    {"Text967", 480, 2760, 1200, 480},
    {"Text975", 2160, 2760, 1200, 480},
    {"Text966", 3840, 2760, 1200, 480},
    {"Text956", 5640, 2760, 1200, 480},
    {"Text976", 960, 4440, 1200, 480},
    {"Text957", 3120, 4440, 1200, 480},
    {"Text965", 5400, 4440, 1200, 480},
    {"Label1", 240, 2400, 1680, 240},
    {"Label2", 2160, 2400, 1200, 240},
    {"Label3", 3660, 2400, 1560, 240},
    {"Label4", 5280, 2400, 1935, 240},
    {"Label7", 480, 4080, 2145, 240},
    {"Label8", 2820, 4080, 1800, 240},
    {"Label9", 4980, 4080, 2040, 240},
    {"Label13", 240, 5160, 6855, 240},
    {"Label11", 1680, 5520, 720, 360},
    {"Label5", 6360, 5520, 735, 255},
    {"Option1", 600, 360, 1440, 360},
    {"Option2", 2280, 360, 1440, 360},
    {"Option3", 3960, 360, 1440, 360},
    {"Option4", 5640, 360, 1080, 360},
    {"Command1", 3000, 5400, 1440, 480},
    {"Picture1", 600, 840, 1080, 720},
    {"Picture2", 2280, 840, 1080, 720},
    {"Picture3", 3960, 840, 1080, 720},
    {"Picture4", 5640, 840, 1080, 720},
    {"Picture5", 0, 0, 7455, 6015},
};
// clang-format on

struct LinePlacement {
    // Lines are checked by their painted pixels, not by widget geometry, so each is placed
    // relative to its frame.
    const char* name;
    const char* frame;
    // Line4 in Frame2 runs from (1680, 960) to (1920, 960), which is from (112, 64) to (128, 64)
    // in pixels from the frame's corner.
    int x1, y1, x2, y2;  // twips, from the frame's corner
};

// clang-format off
constexpr LinePlacement linePlacements[] = {
    {"Line4", "Frame2", 1680, 960, 1920, 960},
    {"Line5", "Frame2", 1800, 840, 1800, 1080},
    {"Line8", "Frame2", 3360, 960, 3600, 960},
    {"Line9", "Frame2", 3480, 840, 3480, 1080},
    {"Line1", "Frame2", 5040, 960, 5400, 960},
    {"Line2", "Frame2", 5280, 840, 5400, 960},
    {"Line3", "Frame2", 5280, 1080, 5400, 960},
    {"Line11", "Frame3", 2160, 960, 2400, 960},
    {"Line10", "Frame3", 2280, 840, 2280, 1080},
    {"Line14", "Frame3", 4320, 960, 4680, 960},
    {"Line13", "Frame3", 4560, 840, 4680, 960},
    {"Line12", "Frame3", 4560, 1080, 4680, 960},
};
// clang-format on

TEST_F(Layout, FortyTwoControlsOfTheRightKinds) {
    // A widget counts only if its name prefix and its class agree, so a wrong class lowers a
    // count. Pictures and lines are counted by name alone. findChildren is recursive, so children
    // of the frames are included.
    std::multiset<std::string> kinds;
    for (const QWidget* widget : form->findChildren<QWidget*>()) {
        const QString name = widget->objectName();
        if (name.startsWith("Text") && qobject_cast<const QLineEdit*>(widget))
            kinds.insert("text box");
        if (name.startsWith("Label") && qobject_cast<const QLabel*>(widget)) kinds.insert("label");
        if (name.startsWith("Option") && qobject_cast<const QRadioButton*>(widget))
            kinds.insert("option");
        if (name.startsWith("Frame") && qobject_cast<const QGroupBox*>(widget))
            kinds.insert("frame");
        if (name.startsWith("Command") && qobject_cast<const QPushButton*>(widget))
            kinds.insert("button");
        if (name.startsWith("Picture")) kinds.insert("picture");
        if (name.startsWith("Line")) kinds.insert("line");
    }
    // The total is 7 + 10 + 4 + 3 + 1 + 5 + 12 = 42.
    EXPECT_EQ(kinds.size(), 42u);
    EXPECT_EQ(kinds.count("text box"), 7u);
    EXPECT_EQ(kinds.count("label"), 10u);
    EXPECT_EQ(kinds.count("option"), 4u);
    EXPECT_EQ(kinds.count("frame"), 3u);
    EXPECT_EQ(kinds.count("button"), 1u);
    EXPECT_EQ(kinds.count("picture"), 5u);
    EXPECT_EQ(kinds.count("line"), 12u);
}

TEST_F(Layout, EveryControlSitsWhereTheWindowPutsIt) {
    for (const Placement& p : placements) {
        const QWidget& widget = control(p.name);
        // Controls inside frames have frame-relative geometry, so the top-left corner is mapped to
        // window coordinates before comparing.
        const QRect onWindow(widget.mapTo(form.get(), QPoint(0, 0)), widget.size());
        EXPECT_EQ(onWindow, fromTwips(p.left, p.top, p.width, p.height)) << p.name;
    }
}

TEST_F(Layout, LinesArePaintedGreyFromEndToEnd) {
    // One grab of the whole window, in device pixels, serves every line.
    const QImage shown = form->grab().toImage();
    const qreal ratio = shown.devicePixelRatio();
    for (const LinePlacement& line : linePlacements) {
        const QPoint corner = control(line.frame).mapTo(form.get(), QPoint(0, 0));
        // Every endpoint in the table is a multiple of 15 twips, so the division gives exact
        // pixels.
        const QPoint from = corner + QPoint(line.x1, line.y1) / 15;
        const QPoint to = corner + QPoint(line.x2, line.y2) / 15;
        // The step is the sign of each delta: -1, 0 or 1. Line3 runs from (352, 72) to (360, 64),
        // so its step is (1, -1) and it covers nine pixels.
        const QPoint step((to.x() > from.x()) - (to.x() < from.x()),
                          (to.y() > from.y()) - (to.y() < from.y()));
        // Horizontal, vertical or at 45 degrees: every pixel of the run lies on the line.
        for (QPoint p = from;; p += step) {
            // The centre of each logical pixel is sampled, so at a ratio of 2 the pixel (10, 20)
            // is read at device point (21, 41).
            const QPoint device((p.x() + 0.5) * ratio, (p.y() + 0.5) * ratio);
            EXPECT_EQ(shown.pixelColor(device), QColor(0x80, 0x80, 0x80))
                << line.name << " at " << p.x() << "," << p.y();
            // The break comes after the check, so both endpoints are tested. A zero-length line
            // would still test one pixel.
            if (p == to) break;
        }
    }
}

TEST_F(Layout, CaptionLabelsAreCentredOverTheirBoxes) {
    // clang-format off
    const std::pair<const char*, const char*> captions[] = {
        {"Label1", "Text967"},
        {"Label2", "Text975"},
        {"Label3", "Text966"},
        {"Label4", "Text956"},
        {"Label7", "Text976"},
        {"Label8", "Text957"},
        {"Label9", "Text965"},
    };
    // clang-format on
    for (const auto& [labelName, boxName] : captions) {
        const QWidget& label = control(labelName);
        const QWidget& box = control(boxName);
        const QRect labelRect(label.mapTo(form.get(), QPoint(0, 0)), label.size());
        // Doubled centres (2x + width) are compared to avoid halving. Label1 gives 2·16 + 112 =
        // 144 and Text967 gives 2·32 + 80 = 144, a difference of 0.
        const QRect boxRect(box.mapTo(form.get(), QPoint(0, 0)), box.size());
        // 8 twips is half a pixel: the centres agree to within one pixel.
        EXPECT_LE(
            std::abs(2 * labelRect.x() + labelRect.width() - 2 * boxRect.x() - boxRect.width()), 2)
            << labelName;
        // QRect::bottom() is top + height − 1, hence the +1. For Label1 that is 175 + 1 = 176, and
        // Text967's top is 184: a gap of 120 twips, or 8 pixels.
        EXPECT_EQ(boxRect.top() - (labelRect.bottom() + 1), 120 / 15) << labelName;
        // The buddy links each caption to the box it names.
        EXPECT_EQ(control<QLabel>(labelName).buddy(), &box) << labelName;
    }
}

struct FontCase {
    const char* name;
    // This is a double because the frame captions use 7.5 points.
    double points;
    bool bold, italic, underline;
};

// clang-format off
constexpr FontCase fontCases[] = {
    {"Text967", 12, false, false, false},
    {"Text975", 12, false, false, false},
    {"Text966", 12, false, false, false},
    {"Text976", 12, false, false, false},
    {"Text957", 12, false, false, false},
    {"Text956", 12, true, false, false},
    {"Text965", 12, true, false, false},
    {"Label1", 9, false, true, false},
    {"Label2", 9, false, true, false},
    {"Label3", 9, false, true, false},
    {"Label4", 9, true, true, false},
    {"Label7", 9, false, true, false},
    {"Label8", 9, false, true, false},
    {"Label9", 9, true, true, false},
    {"Label13", 9, false, true, false},
    {"Label11", 9, false, true, true},
    {"Label5", 9, false, true, false},
    {"Option1", 9, false, true, false},
    {"Option2", 9, false, true, false},
    {"Option3", 9, false, true, false},
    {"Option4", 9, false, true, false},
    {"Command1", 9, false, false, false},
};
// clang-format on

void expectVerdana(const QFont& font, const FontCase& c) {
    EXPECT_EQ(font.family(), "Verdana") << c.name;
    // QFontInfo gives the font actually resolved. A machine without Verdana passes only if the
    // resolved family is one of Verdana's registered substitutes.
    const QString shown = QFontInfo(font).family();
    EXPECT_TRUE(shown == "Verdana" ||
                QFont::substitutes("Verdana").contains(shown, Qt::CaseInsensitive))
        << c.name << " is drawn in " << shown.toStdString();
    // The comparison is exact, which works because 7.5 and the whole sizes are exact in binary.
    EXPECT_EQ(font.pointSizeF(), c.points) << c.name;
    EXPECT_EQ(font.bold(), c.bold) << c.name;
    EXPECT_EQ(font.italic(), c.italic) << c.name;
    EXPECT_EQ(font.underline(), c.underline) << c.name;
}

TEST_F(Layout, FontsAreVerdanaInTheirSizesAndStyles) {
    for (const FontCase& c : fontCases) expectVerdana(control(c.name).font(), c);
    for (const char* frame : {"Frame1", "Frame2", "Frame3"}) {
        // Frame captions are read through FrameBox's captionFont, not the widget font, and each is
        // expected to be 7.5-point bold.
        expectVerdana(control<FrameBox>(frame).captionFont(), {frame, 7.5, true, false, false});
    }
}

TEST_F(Layout, CaptionColours) {
    // clang-format off
    const std::pair<const char*, QColor> labelColours[] = {
        {"Label4", QColor(0x40, 0x40, 0x40)},
        {"Label9", QColor(0x40, 0x40, 0x40)},
        {"Label11", QColor(0x40, 0x40, 0x40)},
        {"Label5", QColor(0x80, 0x80, 0x80)},
        {"Label13", QColor(0xFF, 0, 0)},
    };
    // clang-format on
    for (const auto& [name, colour] : labelColours) {
        EXPECT_EQ(control(name).palette().color(QPalette::WindowText), colour) << name;
    }
    // Label1 must keep the application's default text colour for its class rather than an explicit
    // colour.
    const QColor standard = QApplication::palette(&control("Label1")).color(QPalette::WindowText);
    EXPECT_EQ(control("Label1").palette().color(QPalette::WindowText), standard);
    for (const char* frame : {"Frame1", "Frame2", "Frame3"}) {
        EXPECT_EQ(control<FrameBox>(frame).captionColour(), QColor(0x80, 0x80, 0x80)) << frame;
    }
}

// These strings are compared byte for byte, including the trailing "\r\n" on three options and the
// trailing space on Label1. Any whitespace change therefore fails.
constexpr std::pair<const char*, const char*> tooltips[] = {
    {"Option1",
     "Analyte does not dissociate from the surface, the dissociation curve is flat. "
     "(kd < 6e-5/s)\r\n"},
    {"Option2",
     "Mild dissociation curve, neither too fast nor too slow, most commonly seen. "
     "(6e-5/s < kd < 3e-4/s)"},
    {"Option3",
     "Analyte dissociates fast. However, regeneration is still needed. (3e-4/s < kd <3e-3/s)\r\n"},
    {"Option4",
     "Analyte dissociates so rapidly that regeneration is generally not required. "
     "(kd > 3e-3/s)\r\n"},
    {"Label1", "The initial binding slope of the manually TESTED Analyte (RU/s) "},
    {"Label2", "Binding response of the manually TESTED Analyte (RU)"},
    {"Label3", "Concentration of the manually TESTED Analyte (nM)"},
    {"Label4",
     "SUGGESTED highest Analyte concentration of the 6-point serial dilution for KD "
     "measurement (nM)"},
    {"Label7", "EXPECTED binding response of the highest concentration of Analyte (RU)"},
    {"Label8", "Capture level of the manually TESTED Ligand (RU)"},
    {"Label9", "SUGGESTED Ligand capture level for KD measurement (RU)"},
};

TEST_F(Layout, ElevenTooltipsByteForByteAndNoneElsewhere) {
    std::set<std::string> withTooltip;
    for (const auto& [name, text] : tooltips) {
        EXPECT_EQ(control(name).toolTip().toStdString(), text) << name;
        withTooltip.insert(name);
    }
    // The search is recursive, so the lines and captions inside frames must also carry no tooltip
    // unless they are listed.
    for (const QWidget* widget : form->findChildren<QWidget*>()) {
        if (withTooltip.count(widget->objectName().toStdString())) continue;
        EXPECT_EQ(widget->toolTip(), "") << widget->objectName().toStdString();
    }
}

TEST_F(Layout, RestingTheMouseShowsTheTooltipOfACaptionButNotOfABox) {
    // A ToolTip help event is sent directly at the widget's centre, as Qt does when the mouse
    // rests, so the test needs no real hover or delay.
    const auto rest = [](QWidget& widget) {
        const QPoint pos = widget.rect().center();
        QHelpEvent event(QEvent::ToolTip, pos, widget.mapToGlobal(pos));
        QApplication::sendEvent(&widget, &event);
    };
    rest(box("Text967"));
    // The box carries no tooltip of its own, so nothing appears.
    EXPECT_FALSE(QToolTip::isVisible());
    rest(control("Label1"));
    EXPECT_EQ(QToolTip::text(), "The initial binding slope of the manually TESTED Analyte (RU/s) ");
    // The tooltip is hidden so that it does not linger into later tests.
    QToolTip::hideText();
}

// Inserting each child at the front reverses the child order. The last child, which Qt paints on
// top of its siblings, therefore comes first.
std::vector<std::string> namesTopmostFirst(const QWidget& container) {
    std::vector<std::string> names;
    for (const QWidget* child : container.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        names.insert(names.begin(), child->objectName().toStdString());
    }
    return names;
}

// The window's own children come first, then each frame's. Frame1 must have no children, because
// the options and thumbnails drawn over it belong to the window.
TEST_F(Layout, StackingOrder) {
    const std::vector<std::string> window{
        "Picture5", "Text965", "Text976", "Picture4", "Picture3", "Picture2", "Picture1", "Text966",
        "Command1", "Text975", "Text967", "Option4",  "Option3",  "Option2",  "Option1",  "Frame1",
        "Text957",  "Text956", "Frame2",  "Frame3",   "Label5",   "Label11",  "Label13"};
    const std::vector<std::string> frame2{"Label4", "Line1", "Line2",  "Line3",  "Line4", "Line5",
                                          "Line8",  "Line9", "Label3", "Label2", "Label1"};
    const std::vector<std::string> frame3{"Label7", "Label8", "Label9", "Line10",
                                          "Line11", "Line12", "Line13", "Line14"};
    EXPECT_EQ(namesTopmostFirst(*form), window);
    EXPECT_EQ(namesTopmostFirst(control("Frame2")), frame2);
    EXPECT_EQ(namesTopmostFirst(control("Frame3")), frame3);
    EXPECT_TRUE(namesTopmostFirst(control("Frame1")).empty());
}

// A column of the widget as drawn holds something other than its background: a caption
// that does not fit is cut off at the edge and leaves ink there.
bool inkAtColumn(QWidget& widget, bool rightEdge) {
    const QImage shown = widget.grab().toImage();
    // Ink means any pixel that differs from the palette's window colour in the chosen edge column.
    const QColor background = widget.palette().color(QPalette::Window);
    const int x = rightEdge ? shown.width() - 1 : 0;
    for (int y = 0; y < shown.height(); ++y) {
        if (shown.pixelColor(x, y) != background) return true;
    }
    return false;
}

TEST_F(Layout, EveryCaptionFitsItsControl) {
    for (QLabel* label : form->findChildren<QLabel*>()) {
        const std::string name = label->objectName().toStdString();
        const QFontMetrics metrics(label->font());
        const QString text = label->text();
        // The larger of advance and bounding width is taken because italic glyphs can overhang
        // their advance.
        EXPECT_LE(std::max(metrics.horizontalAdvance(text), metrics.boundingRect(text).width()),
                  label->width())
            << name;
        EXPECT_LE(metrics.height(), label->height()) << name;
        // A caption cut off at either edge leaves ink in that outermost column.
        EXPECT_FALSE(inkAtColumn(*label, false)) << name;
        EXPECT_FALSE(inkAtColumn(*label, true)) << name;
    }
    for (const char* name : {"Option1", "Option2", "Option3", "Option4", "Command1"}) {
        const QWidget& button = control(name);
        EXPECT_LE(button.sizeHint().width(), button.width()) << name;
        EXPECT_LE(button.sizeHint().height(), button.height()) << name;
    }
    for (const char* name : {"Option1", "Option2", "Option3", "Option4"}) {
        // Only the right edge is checked, where an over-long caption would be cut.
        EXPECT_FALSE(inkAtColumn(control(name), true)) << name;
    }
    for (const char* name : {"Frame1", "Frame2", "Frame3"}) {
        const FrameBox& frame = control<FrameBox>(name);
        EXPECT_TRUE(frame.rect().contains(frame.captionRect())) << name;
    }
}

TEST_F(Layout, ScreenReadersGetANameAndTheTooltipForEveryControl) {
    for (QWidget* widget : form->findChildren<QWidget*>()) {
        const std::string name = widget->objectName().toStdString();
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
        ASSERT_NE(accessible, nullptr) << name;
        // Label13 is exempt from the name rule and needs only a description.
        if (name == "Label13") {
            // The message line is read by its changing text, so it only has a description.
            EXPECT_NE(accessible->text(QAccessible::Description), "") << name;
            continue;
        }
        EXPECT_NE(accessible->text(QAccessible::Name), "") << name;
        if (!widget->toolTip().isEmpty()) {
            EXPECT_EQ(accessible->text(QAccessible::Description), widget->toolTip()) << name;
        }
    }
    // clang-format off
    const std::pair<const char*, const char*> boxes[] = {
        {"Text967", "Label1"},
        {"Text975", "Label2"},
        {"Text966", "Label3"},
        {"Text956", "Label4"},
        {"Text976", "Label7"},
        {"Text957", "Label8"},
        {"Text965", "Label9"},
    };
    // clang-format on
    for (const auto& [boxName, labelName] : boxes) {
        // A box's accessible name and description come from its caption label. A box with no
        // tooltip of its own is therefore still announced with the caption's text and tooltip.
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&box(boxName));
        const QLabel& caption = control<QLabel>(labelName);
        EXPECT_EQ(accessible->text(QAccessible::Name), caption.text()) << boxName;
        EXPECT_EQ(accessible->text(QAccessible::Description), caption.toolTip()) << boxName;
    }
}

}  // namespace
}  // namespace bindora::testing
