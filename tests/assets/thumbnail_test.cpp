// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <QImage>
#include <array>
#include <stdexcept>
#include <string>

#include "assets/pictures.h"
#include "curve_pixels.h"
#include "tests/support/window/qt_printers.h"

namespace {

using bindora::test::blueRun;
using bindora::test::listedColumns;
using bindora::test::PixelRun;

// Thumbnail size in pixels: the first test checks each image against it, and every column loop
// runs over x from 0 to width - 1.
constexpr int width = 68;
constexpr int height = 44;
// Indexed by class index 0 to 3, so each instance and its failures are named after the curve it
// draws.
constexpr std::array<const char*, 4> classNames{"slow", "mild", "fast", "wink"};

class ThumbnailTest : public ::testing::TestWithParam<int> {
  protected:
    // Each instance renders the thumbnail for its parameter, one of the class indices 0 to 3
    // produced by the Range below.
    QImage image = bindora::assets::thumbnail(GetParam());

    // When column x is not a single blue run, it records a non-fatal failure and returns {-1, -1},
    // so the caller's loop goes on and its comparisons fail as well.
    PixelRun runAt(int x) {
        const std::optional<PixelRun> run = blueRun(image, x);
        if (!run) ADD_FAILURE() << "column " << x << " is not one blue run on white";
        return run.value_or(PixelRun{-1, -1});
    }
};

TEST_P(ThumbnailTest, IsWhiteWithOneBlueCurveOfThumbnailSize) {
    ASSERT_EQ(image.size(), QSize(width, height));
    ASSERT_FALSE(image.hasAlphaChannel());
    for (int x = 0; x < width; ++x) EXPECT_TRUE(blueRun(image, x).has_value()) << "x = " << x;
}

// Each entry of listedColumns covers a span of columns and holds one expected run per class,
// picked here by the parameter.
TEST_P(ThumbnailTest, EveryListedCellIsExact) {
    const auto curve = static_cast<std::size_t>(GetParam());
    for (const auto& columns : listedColumns) {
        for (int x = columns.firstX; x <= columns.lastX; ++x) {
            const PixelRun run = runAt(x);
            EXPECT_EQ(run.top, columns.rows[curve].top) << "x = " << x;
            EXPECT_EQ(run.bottom, columns.rows[curve].bottom) << "x = " << x;
        }
    }
}

// Neighbouring columns share a row or meet at a corner, so the curve is one line of pixels.
TEST_P(ThumbnailTest, CurveIsConnectedFromLeftToRightEdge) {
    for (int x = 1; x < width; ++x) {
        const PixelRun left = runAt(x - 1);
        const PixelRun right = runAt(x);
        // Row numbers grow downwards, so the runs overlap or touch diagonally: for a left run of
        // rows 10 to 10, the right run must start at row 11 or above and end at row 9 or below.
        EXPECT_LE(right.top, left.bottom + 1) << "gap between columns " << x - 1 << " and " << x;
        EXPECT_GE(right.bottom, left.top - 1) << "gap between columns " << x - 1 << " and " << x;
    }
}

// Baseline, then a rise that never falls back before the top level of row 9.
TEST_P(ThumbnailTest, AssociationRisesSteadilyToRowNine) {
    // Starts at the baseline row 36 from column 5; a smaller top is higher, so each column's top
    // may only stay or move up.
    int previousTop = 36;
    int x = 5;
    // Stops at the first column whose top reaches row 9 or above; a failed column's -1 also stops
    // it.
    for (; runAt(x).top > 9; ++x) {
        EXPECT_LE(runAt(x).top, previousTop) << "x = " << x;
        previousTop = runAt(x).top;
    }
    // The top level must be reached somewhere in columns 16 to 19 inclusive.
    EXPECT_GE(x, 16);
    EXPECT_LE(x, 19);
}

// Range(0, 4) yields 0 to 3, one instance per class, named from classNames.
INSTANTIATE_TEST_SUITE_P(AllClasses, ThumbnailTest, ::testing::Range(0, 4),
                         [](const auto& info) { return std::string(classNames[info.param]); });

// Unlike runAt it adds no failure for a broken column; that column's {-1, -1} shows up in whatever
// the caller compares.
std::array<PixelRun, width> curveOf(int classIndex) {
    const QImage image = bindora::assets::thumbnail(classIndex);
    std::array<PixelRun, width> runs{};
    for (int x = 0; x < width; ++x) runs[x] = blueRun(image, x).value_or(PixelRun{-1, -1});
    return runs;
}

// The columns after `from` where a single-pixel curve moves down a row; fails on a rise, a
// vertical run or a step of more than one row.
std::vector<int> downSteps(const std::array<PixelRun, width>& runs, int from) {
    std::vector<int> steps;
    for (int x = from + 1; x < width; ++x) {
        EXPECT_EQ(runs[x].top, runs[x].bottom) << "x = " << x;
        // Positive means the curve moved down, because rows count from the top.
        const int drop = runs[x].top - runs[x - 1].top;
        EXPECT_TRUE(drop == 0 || drop == 1) << "x = " << x;
        if (drop == 1) steps.push_back(x);
    }
    return steps;
}

TEST(ThumbnailShape, SlowStaysLevelToTheRightEdge) {
    // Past column 19 the curve never steps down, and at the right edge (column 67) it is still on
    // row 9.
    EXPECT_TRUE(downSteps(curveOf(0), 19).empty());
    EXPECT_EQ(curveOf(0)[67].top, 9);
}

TEST(ThumbnailShape, MildStepsDownOnePixelAtColumns33_47And61) {
    EXPECT_EQ(downSteps(curveOf(1), 19), (std::vector<int>{33, 47, 61}));
}

TEST(ThumbnailShape, FastSinksAboutOneRowEverySixColumns) {
    const std::vector<int> steps = downSteps(curveOf(2), 20);
    ASSERT_EQ(steps.size(), 7u);  // from row 9 to row 16
    for (std::size_t i = 1; i < steps.size(); ++i) {
        // Consecutive down-steps lie 5 to 7 columns apart.
        EXPECT_GE(steps[i] - steps[i - 1], 5) << "step at x = " << steps[i];
        EXPECT_LE(steps[i] - steps[i - 1], 7) << "step at x = " << steps[i];
    }
}

TEST(ThumbnailShape, WinkFallsAfterShortTopAndLevelsOutAboveBaseline) {
    const std::array<PixelRun, width> wink = curveOf(3);
    // The short top: columns 16 to 21 all sit on row 9.
    for (int x = 16; x <= 21; ++x) EXPECT_EQ(wink[x].top, 9) << "x = " << x;
    int steepestDrop = 0;
    for (int x = 23; x < width; ++x) {
        EXPECT_GE(wink[x].top, wink[x - 1].top) << "the fall rises again at x = " << x;
        // The largest growth of the bottom row between neighbours; 3 or more means at least one
        // column drops steeply as a vertical run.
        steepestDrop = std::max(steepestDrop, wink[x].bottom - wink[x - 1].bottom);
    }
    EXPECT_GE(steepestDrop, 3);
    // From column 58 to the right edge the bottom stays on row 35.
    for (int x = 58; x < width; ++x) EXPECT_EQ(wink[x].bottom, 35) << "x = " << x;
}

TEST(ThumbnailShape, RejectsAClassIndexOutsideTheFour) {
    // -1 and 4 lie just outside the valid indices 0 to 3, and both must throw.
    EXPECT_THROW(bindora::assets::thumbnail(-1), std::out_of_range);
    EXPECT_THROW(bindora::assets::thumbnail(4), std::out_of_range);
}

}  // namespace
