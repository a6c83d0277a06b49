// SPDX-License-Identifier: MIT
#include "ui/window_placement.h"

#include <gtest/gtest.h>

#include <QScreen>
#include <QTest>
#include <QWindow>
#include <cstdlib>

#include "ui/form1.h"
#include "tests/support/window/window_fixture.h"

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

// Run on the bare test server and again under a window manager that draws a frame (there
// BINDORA_EXPECT_FRAME is set, so a missing frame fails instead of passing trivially).
TEST(WindowPlacement, WholeWindowOpensCentredOnTheAvailableAreaAndStaysThere) {
    const bool expectFrame = std::getenv("BINDORA_EXPECT_FRAME") != nullptr;
    Form1 form;
    const QRect requested = form.geometry();
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    QWindow* window = form.windowHandle();
    if (expectFrame) {
        QTRY_VERIFY(window->frameGeometry() != window->geometry());
    }
    QTest::qWait(100);  // lets any late move by the window manager arrive

    const QRect frame = window->frameGeometry();
    const QRect area = form.screen()->availableGeometry();
    EXPECT_LE(std::abs(2 * frame.x() + frame.width() - (2 * area.x() + area.width())), 2)
        << "frame " << frame.x() << "," << frame.y() << " " << frame.width() << "x"
        << frame.height();
    EXPECT_LE(std::abs(2 * frame.y() + frame.height() - (2 * area.y() + area.height())), 2)
        << "frame " << frame.x() << "," << frame.y() << " " << frame.width() << "x"
        << frame.height();
    // Placed before it was mapped: the window never moves after it appears.
    EXPECT_EQ(form.geometry(), requested);
    EXPECT_EQ(form.size(), QSize(493, 400));
}

}  // namespace
}  // namespace bindora::testing
