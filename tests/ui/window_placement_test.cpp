// SPDX-License-Identifier: MIT
#include "ui/window_placement.h"

#include <QtGui/qguiapplication_platform.h>
#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <QWindow>
#include <cstdlib>

#include "tests/support/window/window_fixture.h"
#include "ui/form1.h"
#include "ui/frame_extents.h"

namespace bindora::testing {
namespace {

struct PlacementCase {
    const char* what;
    QRect area;
    QSize client;
    QMargins frame;
    QPoint clientTopLeft;
};

// clang-format off
const PlacementCase placementCases[] = {
    {"no frame",                  QRect(0, 0, 1280, 1024),   QSize(493, 400), QMargins(),              QPoint(393, 312)},
    {"title bar and thin border", QRect(0, 0, 1280, 1024),   QSize(493, 400), QMargins(1, 20, 1, 1),   QPoint(393, 321)},
    {"panel above the area",      QRect(0, 32, 1280, 992),   QSize(493, 400), QMargins(1, 20, 1, 1),   QPoint(393, 337)},
    {"second screen to the right", QRect(1280, 0, 1920, 1080), QSize(493, 400), QMargins(4, 28, 4, 4), QPoint(1993, 352)},
};
// clang-format on

TEST(WindowPlacementArithmetic, CentresTheWholeWindowFrameIncluded) {
    for (const PlacementCase& c : placementCases) {
        const QPoint topLeft = centredClientPosition(c.area, c.client, c.frame);
        EXPECT_EQ(topLeft, c.clientTopLeft) << c.what;
        // Frame's centre against the area's, doubled to stay in whole numbers.
        const QRect whole = QRect(topLeft, c.client).marginsAdded(c.frame);
        EXPECT_LE(std::abs(2 * whole.x() + whole.width() - (2 * c.area.x() + c.area.width())), 1)
            << c.what;
        EXPECT_LE(std::abs(2 * whole.y() + whole.height() - (2 * c.area.y() + c.area.height())), 1)
            << c.what;
    }
}

// Counts the moves of a window.
class MoveCounter : public QObject {
  public:
    int moves = 0;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Move) ++moves;
        return QObject::eventFilter(watched, event);
    }
};

// Returns once whatever the window manager does with a window shown before has reached Qt and
// been handled. The manager answers a frame request for another window only after it has dealt
// with every event that came before it (the window's mapping, a move asked for meanwhile), and
// its answer comes over Qt's own connection after anything it did to the window; with no
// manager, a round trip to the X server does the same for what the server itself reports.
// `expectManager`: a manager runs, so its answer must come.
void waitUntilTheWindowManagerIsDone(bool expectManager) {
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    ASSERT_NE(x11, nullptr) << "the window tests run on an X server";
    QWidget other;
    const bool answered = frameExtentsBeforeMapping(other).has_value();
    if (expectManager) {
        ASSERT_TRUE(answered) << "the window manager did not answer a frame request";
    }
    xcb_connection_t* connection = x11->connection();
    std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents();
}

// Run on the bare test server and again under a window manager that draws a frame (there
// BINDORA_EXPECT_FRAME is set, so a missing frame fails instead of passing trivially).
TEST(WindowPlacement, WholeWindowOpensCentredOnTheAvailableAreaAndStaysThere) {
    const bool expectFrame = std::getenv("BINDORA_EXPECT_FRAME") != nullptr;
    Form1 form;
    const QRect requested = form.geometry();
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    QWindow* window = form.windowHandle();
    MoveCounter counter;
    window->installEventFilter(&counter);
    if (expectFrame) {
        QTRY_VERIFY(window->frameGeometry() != window->geometry());
    }
    ASSERT_NO_FATAL_FAILURE(waitUntilTheWindowManagerIsDone(expectFrame));
    window->removeEventFilter(&counter);

    const QRect frame = window->frameGeometry();
    const QRect area = form.screen()->availableGeometry();
    EXPECT_LE(std::abs(2 * frame.x() + frame.width() - (2 * area.x() + area.width())), 2)
        << "frame " << frame.x() << "," << frame.y() << " " << frame.width() << "x"
        << frame.height();
    EXPECT_LE(std::abs(2 * frame.y() + frame.height() - (2 * area.y() + area.height())), 2)
        << "frame " << frame.x() << "," << frame.y() << " " << frame.width() << "x"
        << frame.height();
    // Placed before it was mapped: the window never moves after it appears.
    EXPECT_EQ(counter.moves, 0);
    EXPECT_EQ(form.geometry(), requested);
    EXPECT_EQ(form.size(), QSize(493, 400));
}

}  // namespace
}  // namespace bindora::testing
