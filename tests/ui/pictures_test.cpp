// SPDX-License-Identifier: MIT
#include <QImage>

#include "tests/assets/curve_pixels.h"
#include "tests/support/window/window_fixture.h"
#include "ui/picture_box.h"

namespace bindora::testing {
namespace {

using PicturesShown = WindowTest;

// What a thumbnail box shows inside its sunken border, read back from the screen's pixels.
QImage shownInside(QWidget& box) {
    // The grab is converted to RGB32 so pixel reads do not depend on the grab's format. The border
    // is then cropped from each side.
    const QImage grabbed = box.grab().toImage().convertToFormat(QImage::Format_RGB32);
    const int border = PictureBox::borderWidth;
    return grabbed.copy(border, border, box.width() - 2 * border, box.height() - 2 * border);
}

TEST_F(PicturesShown, EachThumbnailShowsItsCurveRowsExactly) {
    const char* boxes[] = {"Picture1", "Picture2", "Picture3", "Picture4"};
    for (std::size_t cls = 0; cls < std::size(boxes); ++cls) {
        const QImage shown = shownInside(control(boxes[cls]));
        // The thumbnails are 72 by 48 pixels, so 68 by 44 means a border of two pixels on each
        // side.
        ASSERT_EQ(shown.size(), QSize(68, 44)) << boxes[cls];
        // Across each listed column range, every column must hold one blue run whose top and
        // bottom match the rows listed for this class.
        for (const test::ListedColumns& listed : test::listedColumns) {
            for (int x = listed.firstX; x <= listed.lastX; ++x) {
                const auto run = test::blueRun(shown, x);
                ASSERT_TRUE(run.has_value()) << boxes[cls] << " column " << x;
                EXPECT_EQ(run->top, listed.rows[cls].top) << boxes[cls] << " column " << x;
                EXPECT_EQ(run->bottom, listed.rows[cls].bottom) << boxes[cls] << " column " << x;
            }
        }
    }
}

}  // namespace
}  // namespace bindora::testing
