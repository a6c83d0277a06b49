#include <gtest/gtest.h>

#include <QImage>
#include <array>
#include <optional>
#include <stdexcept>
#include <string>

#include "assets/pictures.h"

namespace {

constexpr QRgb white = 0xFFFFFFFF;
constexpr QRgb blue = 0xFF0000FF;
constexpr int width = 68;
constexpr int height = 44;
constexpr std::array<const char*, 4> classNames{"slow", "mild", "fast", "wink"};

struct PixelRun {
    int top;
    int bottom;
};

// The published rows of each curve at selected columns, top and bottom of a vertical run.
struct ListedColumns {
    int firstX;
    int lastX;
    std::array<PixelRun, 4> rows;  // slow, mild, fast, wink
};

// clang-format off
constexpr std::array<ListedColumns, 22> listed{{
    { 0,  4, {{{36, 36}, {36, 36}, {36, 36}, {36, 36}}}},
    { 5,  5, {{{34, 36}, {34, 36}, {34, 36}, {32, 36}}}},
    { 6,  6, {{{28, 33}, {28, 33}, {28, 33}, {24, 31}}}},
    { 7,  7, {{{25, 28}, {25, 28}, {24, 27}, {19, 23}}}},
    { 8,  8, {{{21, 24}, {21, 24}, {20, 24}, {16, 19}}}},
    { 9,  9, {{{18, 21}, {18, 21}, {18, 20}, {13, 15}}}},
    {10, 10, {{{17, 18}, {17, 18}, {16, 17}, {12, 13}}}},
    {12, 12, {{{13, 15}, {14, 15}, {13, 14}, {10, 11}}}},
    {14, 14, {{{11, 12}, {12, 12}, {11, 12}, {10, 10}}}},
    {16, 16, {{{10, 11}, {10, 11}, {10, 11}, { 9,  9}}}},
    {19, 19, {{{ 9,  9}, { 9,  9}, { 9, 10}, { 9,  9}}}},
    {22, 22, {{{ 9,  9}, { 9,  9}, { 9,  9}, { 9, 10}}}},
    {24, 24, {{{ 9,  9}, { 9,  9}, { 9,  9}, {13, 15}}}},
    {26, 26, {{{ 9,  9}, { 9,  9}, {10, 10}, {17, 18}}}},
    {28, 28, {{{ 9,  9}, { 9,  9}, {10, 10}, {20, 21}}}},
    {33, 33, {{{ 9,  9}, {10, 10}, {11, 11}, {25, 26}}}},
    {39, 39, {{{ 9,  9}, {10, 10}, {12, 12}, {30, 30}}}},
    {47, 47, {{{ 9,  9}, {11, 11}, {13, 13}, {33, 33}}}},
    {51, 51, {{{ 9,  9}, {11, 11}, {14, 14}, {34, 34}}}},
    {58, 58, {{{ 9,  9}, {11, 11}, {15, 15}, {35, 35}}}},
    {61, 61, {{{ 9,  9}, {12, 12}, {15, 15}, {35, 35}}}},
    {67, 67, {{{ 9,  9}, {12, 12}, {16, 16}, {35, 35}}}},
}};
// clang-format on

// The one run of blue pixels in a column; nullopt when the column holds none, or more than
// one, or a pixel that is neither white nor blue.
std::optional<PixelRun> blueRun(const QImage& image, int x) {
    std::optional<PixelRun> run;
    bool ended = false;
    for (int y = 0; y < image.height(); ++y) {
        const QRgb pixel = image.pixel(x, y);
        if (pixel == blue) {
            if (ended) return std::nullopt;
            if (!run) run = PixelRun{y, y};
            run->bottom = y;
        } else if (pixel == white) {
            ended = ended || run.has_value();
        } else {
            return std::nullopt;
        }
    }
    return run;
}

class ThumbnailTest : public ::testing::TestWithParam<int> {
  protected:
    QImage image = bindora::assets::thumbnail(GetParam());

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

TEST_P(ThumbnailTest, EveryListedCellIsExact) {
    const auto curve = static_cast<std::size_t>(GetParam());
    for (const ListedColumns& columns : listed) {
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
        EXPECT_LE(right.top, left.bottom + 1) << "gap between columns " << x - 1 << " and " << x;
        EXPECT_GE(right.bottom, left.top - 1) << "gap between columns " << x - 1 << " and " << x;
    }
}

// Baseline, then a rise that never falls back before the top level of row 9.
TEST_P(ThumbnailTest, AssociationRisesSteadilyToRowNine) {
    int previousTop = 36;
    int x = 5;
    for (; runAt(x).top > 9; ++x) {
        EXPECT_LE(runAt(x).top, previousTop) << "x = " << x;
        previousTop = runAt(x).top;
    }
    EXPECT_GE(x, 16);
    EXPECT_LE(x, 19);
}

INSTANTIATE_TEST_SUITE_P(AllClasses, ThumbnailTest, ::testing::Range(0, 4),
                         [](const auto& info) { return std::string(classNames[info.param]); });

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
        const int drop = runs[x].top - runs[x - 1].top;
        EXPECT_TRUE(drop == 0 || drop == 1) << "x = " << x;
        if (drop == 1) steps.push_back(x);
    }
    return steps;
}

TEST(ThumbnailShape, SlowStaysLevelToTheRightEdge) {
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
        EXPECT_GE(steps[i] - steps[i - 1], 5) << "step at x = " << steps[i];
        EXPECT_LE(steps[i] - steps[i - 1], 7) << "step at x = " << steps[i];
    }
}

TEST(ThumbnailShape, WinkFallsAfterShortTopAndLevelsOutAboveBaseline) {
    const std::array<PixelRun, width> wink = curveOf(3);
    for (int x = 16; x <= 21; ++x) EXPECT_EQ(wink[x].top, 9) << "x = " << x;
    int steepestDrop = 0;
    for (int x = 23; x < width; ++x) {
        EXPECT_GE(wink[x].top, wink[x - 1].top) << "the fall rises again at x = " << x;
        steepestDrop = std::max(steepestDrop, wink[x].bottom - wink[x - 1].bottom);
    }
    EXPECT_GE(steepestDrop, 3);
    for (int x = 58; x < width; ++x) EXPECT_EQ(wink[x].bottom, 35) << "x = " << x;
}

TEST(ThumbnailShape, RejectsAClassIndexOutsideTheFour) {
    EXPECT_THROW(bindora::assets::thumbnail(-1), std::out_of_range);
    EXPECT_THROW(bindora::assets::thumbnail(4), std::out_of_range);
}

}  // namespace
