// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <QImage>
#include <QRect>
#include <array>
#include <cstdlib>

#include "assets/pictures.h"
#include "tests/support/window/qt_printers.h"

namespace {

// Given without alpha, because `at` masks the alpha off before comparing.
constexpr QRgb lightBand = 0xC7E4F0;
// The layout that the pixel checks below expect: stripes every 33 columns, three cards from x 81
// to 411 inclusive and 62 rows tall, a tab from x 352, and the close box with both corners
// inclusive.
constexpr int period = 33;
constexpr std::array<int, 3> cardTops{76, 170, 264};
constexpr int cardLeft = 81;
constexpr int cardRight = 411;
constexpr int cardHeight = 62;
constexpr int tabLeft = 352;
const QRect closeBox(QPoint(452, 9), QPoint(477, 18));
// Brightness below which a pixel is taken for black text: darker than the tab letters.
constexpr int textInk = 150;

// Drops the alpha byte so that pixels compare equal to 0xRRGGBB constants.
QRgb rgb(QRgb pixel) {
    return pixel & 0xFFFFFF;
}

// Sum of the three channels, 0 to 765. A textInk of 150 means an average channel below 50.
int brightness(QRgb pixel) {
    return qRed(pixel) + qGreen(pixel) + qBlue(pixel);
}

// Each channel may differ by up to `tolerance` on its own.
bool near(QRgb a, QRgb b, int tolerance) {
    return std::abs(qRed(a) - qRed(b)) <= tolerance &&
           std::abs(qGreen(a) - qGreen(b)) <= tolerance &&
           std::abs(qBlue(a) - qBlue(b)) <= tolerance;
}

// A pale band pixel: between the light blue of the edges and white.
bool isPale(QRgb pixel) {
    // The thresholds are the channels of the edge colour 0xDDEEF6, so every shade from that light
    // blue up to white passes.
    return qRed(pixel) >= 0xDD && qGreen(pixel) >= 0xEE && qBlue(pixel) >= 0xF6;
}

class AboutPictureTest : public ::testing::Test {
  protected:
    // Decodes once per suite into the shared static. CardTest inherits this, so its suite also
    // assigns the same picture before its tests run.
    static void SetUpTestSuite() { picture = bindora::assets::aboutPicture(); }
    static QImage picture;

    QRgb at(int x, int y) const { return rgb(picture.pixel(x, y)); }
    bool isLight(int x, int y) const { return at(x, y) == lightBand; }

    // Row 0 is stripes only up to the "close" word; every stripe passes through it.
    bool stripeIsLightAt(int x, int y) const { return isLight((x + y) % period, 0); }

    // Whether (x, y) shows the untouched background the stripes predict.
    bool isBackground(int x, int y) const {
        // A pixel predicted light must be exactly the light colour. A pixel predicted pale may be
        // any pale shade, since the pale bands change from row to row.
        return stripeIsLightAt(x, y) ? isLight(x, y) : isPale(at(x, y));
    }

    // Darker than the background the stripes predict: under a shadow.
    bool isShaded(int x, int y) const {
        // Compares against the darkest shade each band can have: 667 for the light band and 705
        // for the pale edge colour. For a light stripe, any pixel below 661 counts as shaded.
        const int expected = stripeIsLightAt(x, y) ? brightness(lightBand) : brightness(0xDDEEF6);
        return brightness(at(x, y)) < expected - 6;
    }
};

QImage AboutPictureTest::picture;

// Equal cache keys show that a second call returns the same image data instead of decoding again.
TEST_F(AboutPictureTest, FillsTheClientAreaAndIsDecodedOnce) {
    EXPECT_EQ(picture.size(), QSize(493, 400));
    EXPECT_FALSE(picture.hasAlphaChannel());
    EXPECT_EQ(bindora::assets::aboutPicture().cacheKey(), picture.cacheKey());
}

// Rows clear of the cards, the shadows and the "close" word.
const std::array<QRect, 2> stripesOnly{QRect(0, 0, 440, 70), QRect(0, 340, 493, 60)};

TEST_F(AboutPictureTest, StripesRepeatEvery33PixelsAndMoveOnePixelLeftPerRow) {
    for (const QRect& area : stripesOnly) {
        // QRect's bottom() and right() are inclusive, so `<` and `x + period <= right` keep every
        // neighbour inside the area. Starting at left + 1 keeps x - 1 inside too. The three checks
        // are: light or pale, the same 33 columns to the right, and the same one column left and
        // one row down.
        for (int y = area.top(); y < area.bottom(); ++y) {
            for (int x = area.left() + 1; x + period <= area.right(); ++x) {
                ASSERT_TRUE(isLight(x, y) || isPale(at(x, y))) << x << "," << y;
                ASSERT_EQ(isLight(x, y), isLight(x + period, y)) << x << "," << y;
                ASSERT_EQ(isLight(x, y), isLight(x - 1, y + 1)) << x << "," << y;
            }
        }
    }
}

TEST_F(AboutPictureTest, LightBandsAre17PixelsAndPaleBands16AlongARow) {
    for (const int y : {0, 45, 350, 399}) {
        std::vector<int> runs{1};
        // Collects runs of equal lightness along the row. The first and last runs may be cut off
        // by x 0 or x 440, so they are not checked. 17 + 16 gives the 33-pixel period.
        for (int x = 1; x < 440; ++x) {
            if (isLight(x, y) == isLight(x - 1, y)) {
                ++runs.back();
            } else {
                runs.push_back(1);
            }
        }
        const bool firstIsLight = isLight(0, y);
        for (std::size_t i = 1; i + 1 < runs.size(); ++i) {  // whole bands only
            // Run 0 has the lightness of x 0, and runs alternate, so the even-numbered runs share
            // it.
            const bool light = (i % 2 == 0) == firstIsLight;
            EXPECT_EQ(runs[i], light ? 17 : 16) << "row " << y << ", band " << i;
        }
    }
}

TEST_F(AboutPictureTest, PaleBandsShadeFromLightBlueAtTopAndBottomToWhiteInTheMiddle) {
    // The first pixel in the row predicted to be pale. 75 columns cover more than one period, so
    // one is always found; the 0 fallback would fail the `near` checks.
    const auto paleIn = [this](int y) {
        for (int x = 0; x < 75; ++x) {
            if (!stripeIsLightAt(x, y)) return at(x, y);
        }
        return QRgb{0};
    };
    EXPECT_TRUE(near(paleIn(0), 0xDDEEF6, 2));
    EXPECT_TRUE(near(paleIn(399), 0xDDEEF6, 2));
    EXPECT_TRUE(near(paleIn(200), 0xFFFFFF, 2));
    // Only the top half is checked for brightening, row by row down to 200; the bottom half is
    // checked only at row 399.
    for (int y = 1; y <= 199; ++y) EXPECT_GE(brightness(paleIn(y)), brightness(paleIn(y - 1)));
}

// Anything the stripes do not predict near the top right corner is the word and its line.
TEST_F(AboutPictureTest, CloseWordAndUnderlineStayInsideTheirBox) {
    QRect ink;
    for (int y = 0; y < 70; ++y) {
        for (int x = cardRight + 6; x < 493; ++x) {
            // Uniting an empty QRect with a one-pixel rect gives that pixel, so `ink` grows into
            // the bounding box of every unexpected pixel.
            if (!isBackground(x, y)) ink |= QRect(x, y, 1, 1);
        }
    }
    EXPECT_TRUE(closeBox.contains(ink)) << "ink spreads to " << ink.left() << "," << ink.top()
                                        << " - " << ink.right() << "," << ink.bottom();
    // The box is 26 by 10 pixels, so these minimums require the ink to nearly fill it.
    EXPECT_GE(ink.width(), 24);
    EXPECT_GE(ink.height(), 9);
    for (int x = closeBox.left(); x <= closeBox.right(); ++x) {
        // The box's bottom row is the underline: grey-blue, within 8 per channel, across its full
        // width.
        EXPECT_TRUE(near(at(x, closeBox.bottom()), 0xB3BDC1, 8)) << "underline at x = " << x;
    }
}

bool isOneOf(QRgb pixel, std::initializer_list<QRgb> colours) {
    for (const QRgb colour : colours) {
        if (pixel == colour) return true;
    }
    return false;
}

bool isBodyGingham(QRgb pixel) {
    return isOneOf(pixel, {0xEBF5FA, 0xDCEDF5, 0xFFFFFF});
}

// The tab's gingham: its two blues and, where one set of stripes crosses, the tone between.
bool isTabGingham(QRgb pixel) {
    // The two blues must match exactly; the crossing tone may be off by 1 per channel.
    return isOneOf(pixel, {0xD2E9F3, 0xAFD6E8}) || near(pixel, qRgb(0xC0, 0xDF, 0xED), 1);
}

class CardTest : public AboutPictureTest, public ::testing::WithParamInterface<int> {
  protected:
    // Member initialisers run in the constructor, where GetParam already gives the card index 0 to
    // 2. `bottom` is the card's last row, inclusive.
    int top = cardTops[static_cast<std::size_t>(GetParam())];
    int bottom = top + cardHeight - 1;
};

TEST_P(CardTest, NothingOutsideItsLitTopAndLeftSides) {
    // The row above the card, from 3 columns left of it, and the column left of it, down to 2 rows
    // below, must be plain background, since the shadow falls only below and to the right.
    for (int x = cardLeft - 3; x <= cardRight; ++x) {
        EXPECT_TRUE(isBackground(x, top - 1)) << "above the card at x = " << x;
    }
    for (int y = top - 1; y <= bottom + 2; ++y) {
        EXPECT_TRUE(isBackground(cardLeft - 1, y)) << "left of the card at y = " << y;
    }
}

TEST_P(CardTest, ThinGreyBlueEdgeAlongTopAndLeftWithSquareCorners) {
    // The edge colour is taken from the corner pixel. It must then repeat down the whole left side
    // and along the top until 8 pixels before the right end, where the rounding starts.
    const QRgb edge = at(cardLeft, top);
    EXPECT_GT(qBlue(edge), qRed(edge));
    EXPECT_LT(brightness(edge), brightness(lightBand));
    for (int y = top; y <= bottom; ++y) EXPECT_EQ(at(cardLeft, y), edge) << "y = " << y;
    for (int x = cardLeft; x <= cardRight - 8; ++x) EXPECT_EQ(at(x, top), edge) << "x = " << x;
    // The pixel right of the corner on the top row is still edge, while the pixel one step down
    // and right is body, so the edge is one pixel thick.
    EXPECT_FALSE(isBodyGingham(at(cardLeft + 1, top)));
    EXPECT_TRUE(isBodyGingham(at(cardLeft + 1, top + 1)));
}

TEST_P(CardTest, GinghamBodyAndStrongerTabFillTheCardRectangle) {
    // Rows near the top and bottom are checked up to 8 columns short of the right end, clear of
    // the rounded corners. The right edge column itself is checked only on the middle rows.
    for (const int y : {top + 1, top + 2, bottom - 1, bottom}) {
        for (int x = cardLeft + 1; x < tabLeft; ++x) {
            EXPECT_TRUE(isBodyGingham(at(x, y))) << x << "," << y;
        }
        for (int x = tabLeft; x <= cardRight - 8; ++x) {
            EXPECT_TRUE(isTabGingham(at(x, y))) << x << "," << y;
        }
    }
    for (int y = top + 8; y <= bottom - 8; ++y) {
        EXPECT_TRUE(isTabGingham(at(cardRight, y))) << "right edge at y = " << y;
        EXPECT_TRUE(isBodyGingham(at(cardLeft + 1, y))) << "left side at y = " << y;
    }
}

TEST_P(CardTest, RightCornersAreRounded) {
    for (const int y : {top, bottom}) {
        EXPECT_FALSE(isTabGingham(at(cardRight, y))) << "corner pixel at y = " << y;
        // On the top row the check moves down one row to step below the edge line.
        EXPECT_TRUE(isTabGingham(at(cardRight - 10, y == top ? y + 1 : y))) << "y = " << y;
    }
}

TEST_P(CardTest, SoftShadowAlongBottomAndRightOnly) {
    // The shadow touches the card and is gone 8 pixels away, so it is at most 7 pixels wide. Both
    // ranges stay clear of the corners.
    for (int x = cardLeft + 6; x <= cardRight - 8; ++x) {
        EXPECT_TRUE(isShaded(x, bottom + 1)) << "below the card at x = " << x;
        EXPECT_TRUE(isBackground(x, bottom + 8)) << "far below the card at x = " << x;
    }
    for (int y = top + 8; y <= bottom - 8; ++y) {
        EXPECT_TRUE(isShaded(cardRight + 1, y)) << "right of the card at y = " << y;
        EXPECT_TRUE(isBackground(cardRight + 8, y)) << "far right of the card at y = " << y;
    }
}

// A translucent white disc on the tab, holding a dark grey letter.
TEST_P(CardTest, TabDiscHoldsADarkGreyLetter) {
    const int middle = top + cardHeight / 2;
    // (352 + 411 + 1) / 2 = 382, the tab's middle, so discLeft is 363. Column 361 must still be
    // tab, and column 366 must be the disc: brighter than the tab's paler blue but short of white.
    const int discLeft = (tabLeft + cardRight + 1) / 2 - 19;
    EXPECT_TRUE(isTabGingham(at(discLeft - 2, middle)));
    const QRgb disc = at(discLeft + 3, middle);
    EXPECT_FALSE(isTabGingham(disc));
    EXPECT_GT(brightness(disc), brightness(0xD2E9F3));
    EXPECT_LT(brightness(disc), brightness(0xFFFFFF));
    bool letter = false;
    for (int y = top + 14; y <= bottom - 14; ++y) {
        for (int x = discLeft + 8; x <= discLeft + 30; ++x) letter |= near(at(x, y), 0x3F4041, 6);
    }
    EXPECT_TRUE(letter);
}

// Black text, centred in the part of the card left of the tab.
TEST_P(CardTest, TextIsBlackAndCentredLeftOfTheTab) {
    QRect ink;
    for (int y = top; y <= bottom; ++y) {
        for (int x = cardLeft; x <= cardRight; ++x) {
            // textInk is below the tab letter's brightness (0x3F4041 sums to 192), so the letter
            // on the disc is not counted as text. The expected centre x is (81 + 352) / 2 = 216.5.
            if (brightness(at(x, y)) < textInk) ink |= QRect(x, y, 1, 1);
        }
    }
    ASSERT_FALSE(ink.isEmpty());
    EXPECT_LT(ink.right(), tabLeft);
    EXPECT_GE(ink.width(), 100);
    EXPECT_NEAR(ink.center().x(), (cardLeft + tabLeft) / 2.0, 4.0);
    EXPECT_NEAR(ink.center().y(), top + cardHeight / 2.0, 8.0);
}

// Range(0, 3) gives the card indices 0, 1 and 2.
INSTANTIATE_TEST_SUITE_P(ThreeCards, CardTest, ::testing::Range(0, 3));

TEST_F(AboutPictureTest, FirstCardNameIsLargeAndTheSecondHasTwoLines) {
    // One flag for each card row: whether any pixel left of the tab is darker than textInk.
    const auto inkRows = [this](int top) {
        std::vector<bool> rows;
        for (int y = top; y < top + cardHeight; ++y) {
            bool dark = false;
            for (int x = cardLeft; x < tabLeft; ++x) dark |= brightness(at(x, y)) < textInk;
            rows.push_back(dark);
        }
        return rows;
    };
    // Lengths of the runs of true rows: {F, T, T, F, T} gives {2, 1}, which means two lines of
    // text.
    const auto runsOf = [](const std::vector<bool>& rows) {
        std::vector<int> runs;
        for (std::size_t i = 0; i < rows.size(); ++i) {
            if (rows[i] && (i == 0 || !rows[i - 1])) runs.push_back(0);
            if (rows[i]) ++runs.back();
        }
        return runs;
    };
    const std::vector<int> first = runsOf(inkRows(cardTops[0]));
    ASSERT_EQ(first.size(), 1u);
    EXPECT_GE(first[0], 13);  // letters about 15 pixels high
    EXPECT_LE(first[0], 22);
    EXPECT_EQ(runsOf(inkRows(cardTops[1])).size(), 2u);
    EXPECT_EQ(runsOf(inkRows(cardTops[2])).size(), 1u);
}

}  // namespace
