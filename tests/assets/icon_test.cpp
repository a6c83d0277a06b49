// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QIcon>
#include <QImage>
#include <QImageReader>
#include <QPixmap>
#include <algorithm>
#include <array>
#include <vector>

#include "assets/ico_file.h"
#include "assets/icon_art.h"
#include "assets/pictures.h"
#include "tests/support/window/qt_printers.h"

namespace {

// Given with full alpha, because the ARGB32 images return their alpha in pixel().
constexpr QRgb black = 0xFF000000;
constexpr QRgb white = 0xFFFFFFFF;
constexpr QRgb grey = 0xFF808080;
constexpr QRgb silver = 0xFFC0C0C0;

// The 16 colours an icon of 4 bits per pixel may use.
constexpr std::array<QRgb, 16> sixteenColours{
    0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xC0C0C0,
    0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF,
};

// Converted to ARGB32 so that pixel() values compare directly with the constants here.
QImage windowIconImage(int size) {
    return bindora::assets::windowIcon()
        .pixmap(QSize(size, size))
        .toImage()
        .convertToFormat(QImage::Format_ARGB32);
}

TEST(WindowIcon, CarriesExactlyThe48_32And16PixelImages) {
    QList<QSize> sizes = bindora::assets::windowIcon().availableSizes();
    // Sorted by width, so the check does not depend on the order availableSizes returns.
    std::sort(sizes.begin(), sizes.end(), [](QSize a, QSize b) { return a.width() < b.width(); });
    EXPECT_EQ(sizes, (QList<QSize>{{16, 16}, {32, 32}, {48, 48}}));
    for (const int size : {16, 32, 48}) {
        EXPECT_EQ(windowIconImage(size).size(), QSize(size, size)) << size;
    }
}

TEST(WindowIcon, EveryVisiblePixelIsOneOfThe16Colours) {
    for (const int size : {16, 32, 48}) {
        const QImage image = windowIconImage(size);
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                const QRgb pixel = image.pixel(x, y);
                // Fully transparent pixels are skipped. Every other pixel must be fully opaque,
                // and its colour with alpha masked off must be one of the 16.
                if (qAlpha(pixel) == 0) continue;
                EXPECT_EQ(qAlpha(pixel), 255) << "half transparent at " << x << "," << y;
                EXPECT_NE(std::find(sixteenColours.begin(), sixteenColours.end(), pixel & 0xFFFFFF),
                          sixteenColours.end())
                    << size << ": " << x << "," << y;
            }
        }
    }
}

// Ink runs along a line of pixels inside one quarter, as lengths.
std::vector<int> inkRuns(const QImage& image, QPoint start, QPoint step, int count, QRgb ink) {
    // Lengths of the stretches of pixels equal to `ink` along `count` steps: a row W B B W B with
    // black ink gives {2, 1}.
    std::vector<int> runs;
    bool inside = false;
    for (int i = 0; i < count; ++i) {
        const QPoint p = start + step * i;
        const bool isInk = image.pixel(p) == ink;
        if (isInk && !inside) runs.push_back(0);
        if (isInk) ++runs.back();
        inside = isInk;
    }
    return runs;
}

// Views one quarter of the icon. Offsets given to `at` are measured from the quarter's centre
// pixel, and `row` and `column` are the ink runs through that centre.
struct QuarterView {
    const QImage& image;
    int left;
    int top;
    int size;
    QRgb ink;

    int centre() const { return size / 2; }
    QRgb at(int dx, int dy) const { return image.pixel(left + centre() + dx, top + centre() + dy); }
    std::vector<int> row() const {
        return inkRuns(image, {left, top + centre()}, {1, 0}, size, ink);
    }
    std::vector<int> column() const {
        return inkRuns(image, {left + centre(), top}, {0, 1}, size, ink);
    }
};

class ArithmeticIcon : public ::testing::TestWithParam<int> {
  protected:
    int size = GetParam();
    QImage image = windowIconImage(size);
    // The one-pixel outline is left out: a size of 48 gives quarters of 23 starting at 1 and 24,
    // and 32 gives quarters of 15 starting at 1 and 16.
    int quarter = (size - 2) / 2;

    QuarterView view(int column, int row, QRgb background) const {
        // The ink is the colour opposite the quarter's background.
        return {image, 1 + column * quarter, 1 + row * quarter, quarter,
                background == black ? white : black};
    }
};

TEST_P(ArithmeticIcon, OpaqueBlackAndWhiteInsideABlackOutline) {
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const QRgb pixel = image.pixel(x, y);
            ASSERT_TRUE(pixel == black || pixel == white) << x << "," << y;
            if (x == 0 || y == 0 || x == size - 1 || y == size - 1) {
                EXPECT_EQ(pixel, black) << "outline at " << x << "," << y;
            }
        }
    }
}

TEST_P(ArithmeticIcon, FourQuartersInTheirColours) {
    const std::array<std::pair<QPoint, QRgb>, 4> corners{{
        {{2, 2}, black},
        {{size - 3, 2}, white},
        {{2, size - 3}, white},
        {{size - 3, size - 3}, black},
    }};
    for (const auto& [point, colour] : corners) EXPECT_EQ(image.pixel(point), colour) << point.x();
}

TEST_P(ArithmeticIcon, TopLeftHoldsAWhitePlus) {
    const QuarterView plus = view(0, 0, black);
    // The plus is a single run across and a single run down, equal in length and at least half the
    // quarter. The diagonal point (arm, arm) stays background, which rules out a filled block.
    const int arm = plus.size / 4;
    ASSERT_EQ(plus.row().size(), 1u);
    ASSERT_EQ(plus.column().size(), 1u);
    EXPECT_GE(plus.row()[0], plus.size / 2);
    EXPECT_EQ(plus.row()[0], plus.column()[0]);
    EXPECT_EQ(plus.at(arm, arm), black);
}

TEST_P(ArithmeticIcon, TopRightHoldsABlackDivisionSign) {
    const QuarterView division = view(1, 0, white);
    // The column through the centre crosses dot, bar, dot. The row's length is the bar's width,
    // and column[1] is the bar's thickness.
    ASSERT_EQ(division.column().size(), 3u);  // dot, bar, dot
    ASSERT_EQ(division.row().size(), 1u);
    EXPECT_GT(division.row()[0], 2 * division.column()[1]);
    EXPECT_EQ(division.column()[0], division.column()[2]);
}

TEST_P(ArithmeticIcon, BottomLeftHoldsABlackMultiplicationCross) {
    const QuarterView cross = view(0, 1, white);
    const int arm = cross.size / 4;
    // The diagonals at ±arm are ink and the axes are background, which tells a cross from a plus.
    for (const auto& [dx, dy] : std::array<std::pair<int, int>, 5>{
             {{0, 0}, {arm, arm}, {-arm, arm}, {arm, -arm}, {-arm, -arm}}}) {
        EXPECT_EQ(cross.at(dx, dy), black) << dx << "," << dy;
    }
    for (const auto& [dx, dy] :
         std::array<std::pair<int, int>, 4>{{{arm, 0}, {-arm, 0}, {0, arm}, {0, -arm}}}) {
        EXPECT_EQ(cross.at(dx, dy), white) << dx << "," << dy;
    }
}

TEST_P(ArithmeticIcon, BottomRightHoldsAWhiteMinusBar) {
    const QuarterView minus = view(1, 1, black);
    ASSERT_EQ(minus.row().size(), 1u);
    ASSERT_EQ(minus.column().size(), 1u);
    EXPECT_GE(minus.row()[0], minus.size / 2);
    // The bar is at least half the quarter long and at most a third as thick as it is long.
    EXPECT_LE(3 * minus.column()[0], minus.row()[0]);
}

// Only 48 and 32 show this design; the 16-pixel image is a different tile, tested below.
INSTANTIATE_TEST_SUITE_P(LargeSizes, ArithmeticIcon, ::testing::Values(48, 32));

TEST(SmallIcon, IsAGreyTileWithTransparentCornersAndAGreyFrame) {
    const QImage image = windowIconImage(16);
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            // The four corner pixels must be transparent, the rest of the border grey, and the
            // inside only grey, silver or white.
            const bool corner = (x == 0 || x == 15) && (y == 0 || y == 15);
            const bool frame = x == 0 || y == 0 || x == 15 || y == 15;
            if (corner) {
                EXPECT_EQ(qAlpha(image.pixel(x, y)), 0) << x << "," << y;
            } else if (frame) {
                EXPECT_EQ(image.pixel(x, y), grey) << x << "," << y;
            } else {
                const QRgb pixel = image.pixel(x, y);
                EXPECT_TRUE(pixel == grey || pixel == silver || pixel == white) << x << "," << y;
            }
        }
    }
}

// Diagonal bands from lower left to upper right: a pixel matches its upper right neighbour,
// and along a row each white band is three pixels wide with a silver edge on both sides.
TEST(SmallIcon, WhiteBandsEdgedInSilverRiseFromLowerLeftToUpperRight) {
    const QImage image = windowIconImage(16);
    for (int y = 2; y < 15; ++y) {
        // Each inside pixel equals its upper right neighbour, so the bands are straight diagonals.
        for (int x = 1; x < 14; ++x) EXPECT_EQ(image.pixel(x, y), image.pixel(x + 1, y - 1));
    }
    int bands = 0;
    for (int y = 1; y < 15; ++y) {
        // A band starts where silver meets white, and must then go white, white, silver: three
        // whites between two silver edges. `x + 4 < 15` keeps every pixel read inside the frame.
        for (int x = 1; x + 4 < 15; ++x) {
            if (image.pixel(x, y) != silver || image.pixel(x + 1, y) != white) continue;
            ++bands;
            EXPECT_EQ(image.pixel(x + 2, y), white) << x << "," << y;
            EXPECT_EQ(image.pixel(x + 3, y), white) << x << "," << y;
            EXPECT_EQ(image.pixel(x + 4, y), silver) << x << "," << y;
        }
    }
    EXPECT_GE(bands, 10);
}

// The desktop's icon theme gets PNG files made at build time; they show the same images.
TEST(ThemeIcons, PngFilesAreTheWindowIconImages) {
    for (const int size : {16, 32, 48}) {
        // The directory comes from a compile definition set by the build.
        const QString path =
            QString::fromUtf8(BINDORA_ICON_PNG_DIR) + QStringLiteral("/icon-%1.png").arg(size);
        const QImage png = QImage(path).convertToFormat(QImage::Format_ARGB32);
        ASSERT_FALSE(png.isNull()) << path.toStdString();
        // QImage equality compares size, format and every pixel; both sides are ARGB32.
        EXPECT_EQ(png, windowIconImage(size)) << size;
    }
}

// One design for each entry in iconSizes, in that order, as icoFile receives them.
std::vector<bindora::assets::IconArt> iconDesigns() {
    std::vector<bindora::assets::IconArt> designs;
    for (const int size : bindora::assets::iconSizes)
        designs.push_back(bindora::assets::iconArt(size));
    return designs;
}

QByteArray committedIcoFile() {
    QFile file(QString::fromUtf8(BINDORA_COMMITTED_ICO));
    // An empty array when the file cannot be opened, so the tests' non-empty or size asserts fail
    // instead of reading past the end.
    if (!file.open(QIODevice::ReadOnly)) return {};
    return file.readAll();
}

// The program file's icon on Windows comes from the committed icon file; it must be what the
// designs make today (rewrite it with the bindora_update_ico target).
TEST(WindowsIconFile, CommittedFileIsTheOneTheDesignsMake) {
    const QByteArray committed = committedIcoFile();
    ASSERT_FALSE(committed.isEmpty());
    EXPECT_EQ(committed, bindora::assets::icoFile(iconDesigns()));
}

TEST(WindowsIconFile, HoldsThreeSixteenColourImagesWithMasks) {
    const QByteArray ico = committedIcoFile();
    // The ICO layout is a 6-byte header (reserved, type, image count) followed by one 16-byte
    // directory entry per image, stored little-endian. This guard makes every index read below
    // valid.
    ASSERT_GE(ico.size(), 6 + 3 * 16);
    const auto byte = [&ico](int i) { return static_cast<unsigned char>(ico[i]); };
    EXPECT_EQ(byte(2) | byte(3) << 8, 1);  // an icon
    ASSERT_EQ(byte(4) | byte(5) << 8, 3);
    const std::array<int, 3> sizes{48, 32, 16};
    for (int i = 0; i < 3; ++i) {
        const int entry = 6 + 16 * i;
        // Entries must come in the order 48, 32, 16. Byte 0 is the width, byte 2 the colour count,
        // and bytes 6 and 7 the bits per pixel.
        EXPECT_EQ(byte(entry), sizes[i]);
        EXPECT_EQ(byte(entry + 2), 16);                        // colours
        EXPECT_EQ(byte(entry + 6) | byte(entry + 7) << 8, 4);  // bits per pixel
    }
}

// Read back with Qt's own icon file reader, each image equals the window's image.
TEST(WindowsIconFile, DecodesToTheWindowIconImages) {
    QByteArray ico = committedIcoFile();
    QBuffer buffer(&ico);
    QImageReader reader(&buffer, "ico");
    // Skipped instead of failed when Qt has no icon file plugin.
    if (!reader.canRead()) GTEST_SKIP() << "no icon file reader among the image plugins";
    std::vector<QImage> images;
    for (int i = 0; i < reader.imageCount(); ++i) {
        reader.jumpToImage(i);
        images.push_back(reader.read().convertToFormat(QImage::Format_ARGB32));
    }
    ASSERT_EQ(images.size(), 3u);
    for (const QImage& image : images) {
        // The window image to compare with is chosen by the decoded image's width.
        const QImage expected = windowIconImage(image.width());
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QRgb got = image.pixel(x, y);
                const QRgb want = expected.pixel(x, y);
                // Where the window image is transparent, only the alpha is compared, not the
                // colour.
                if (qAlpha(want) == 0) {
                    EXPECT_EQ(qAlpha(got), 0) << image.width() << ": " << x << "," << y;
                } else {
                    EXPECT_EQ(got, want) << image.width() << ": " << x << "," << y;
                }
            }
        }
    }
}

}  // namespace
