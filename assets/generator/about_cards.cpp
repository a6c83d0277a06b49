// SPDX-License-Identifier: MIT
#include "about_cards.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <vector>

#include "about_layout.h"
#include "ink_text.h"

namespace bindora::assets {
namespace {

using namespace about;

// Square left corners, rounded right ones.
QPainterPath cardOutline(int top) {
    // Traced clockwise from the square top-left corner: along the top to where the top-right arc
    // starts, a quarter circle of radius cardCornerRadius (d is the side of its bounding square)
    // into the right side, down, another quarter circle into the bottom, then back along the
    // bottom and closed up the left side.
    const double left = cardLeft;
    const double right = cardLeft + cardWidth;
    const double bottom = top + cardHeight;
    const double d = 2 * cardCornerRadius;
    QPainterPath outline;
    outline.moveTo(left, top);
    outline.lineTo(right - cardCornerRadius, top);
    outline.arcTo(QRectF(right - d, top, d, d), 90, -90);
    outline.lineTo(right, bottom - cardCornerRadius);
    outline.arcTo(QRectF(right - d, bottom - d, d, d), 0, -90);
    outline.lineTo(left, bottom);
    outline.closeSubpath();
    return outline;
}

// Checks turned 45 degrees: one set of stripes along each diagonal; a pixel takes the tone
// of how many sets cross it. Coordinates are the picture's, so every card matches.
QImage gingham(const std::array<QRgb, 3>& tones) {
    // The stripes run along x + y and x − y; the tone index counts how many of the two sets a
    // pixel lies in, so 0, 1 or 2 picks tones[0], [1] or [2].
    QImage pattern(width, height, QImage::Format_RGB32);
    const int half = checkPeriod / 2;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const int rising = (x + y) % checkPeriod < half ? 1 : 0;
            // Adding height times checkPeriod keeps the left operand positive, since x − y is at
            // least −(height − 1); a negative remainder would always be under half. With a period
            // of 8 at (1, 2): x + y = 3 gives rising 1, and x − y wraps to 7, giving falling 0, so
            // tones[1].
            const int falling = (x - y + height * checkPeriod) % checkPeriod < half ? 1 : 0;
            pattern.setPixel(x, y, tones[static_cast<std::size_t>(rising + falling)]);
        }
    }
    return pattern;
}

// A box blur of the alpha channel, run twice for a soft, nearly Gaussian edge.
QImage blurredAlpha(const QImage& mask, int radius) {
    // Each pass replaces every pixel with the truncated mean of the (2·radius + 1) square around
    // it, clipped at the picture's edges; count is never 0, since the pixel itself is always in
    // range. With radius 1 a corner pixel averages 4 values, an inner one 9.
    QImage current = mask.convertToFormat(QImage::Format_Alpha8);
    for (int pass = 0; pass < 2; ++pass) {
        QImage next(current.size(), QImage::Format_Alpha8);
        for (int y = 0; y < current.height(); ++y) {
            for (int x = 0; x < current.width(); ++x) {
                int sum = 0;
                int count = 0;
                for (int dy = -radius; dy <= radius; ++dy) {
                    for (int dx = -radius; dx <= radius; ++dx) {
                        const int sx = x + dx;
                        const int sy = y + dy;
                        if (sx < 0 || sy < 0 || sx >= current.width() || sy >= current.height())
                            continue;
                        sum += current.constScanLine(sy)[sx];
                        ++count;
                    }
                }
                next.scanLine(y)[x] = static_cast<uchar>(sum / count);
            }
        }
        // The second pass reads the first pass's result.
        current = next;
    }
    return current;
}

void paintShadow(QPainter& painter, const QPainterPath& outline) {
    // The outline, shifted by shadowOffset, is filled black on a transparent mask, of which only
    // the blurred alpha is kept.
    QImage mask(width, height, QImage::Format_ARGB32_Premultiplied);
    mask.fill(Qt::transparent);
    {
        // Scoped so that the painter has finished with the mask before the blur reads it.
        QPainter maskPainter(&mask);
        maskPainter.setRenderHint(QPainter::Antialiasing);
        maskPainter.fillPath(outline.translated(shadowOffset, shadowOffset), Qt::black);
    }
    const QImage alpha = blurredAlpha(mask, shadowBlur);
    QImage shadow(width, height, QImage::Format_ARGB32);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // The blurred coverage is scaled by shadowOpacity and truncated, then used as the
            // alpha of cardShadow's colour.
            const int a = static_cast<int>(alpha.constScanLine(y)[x] * shadowOpacity);
            shadow.setPixel(x, y,
                            qRgba(qRed(cardShadow), qGreen(cardShadow), qBlue(cardShadow), a));
        }
    }
    // Drawn across the whole picture before the card body, which then covers the part of the
    // shadow under the card.
    painter.drawImage(0, 0, shadow);
}

// Thin edges on the lit sides, along the top up to where the corner starts to round.
void paintEdges(QPainter& painter, int top) {
    const QColor edge = QColor::fromRgb(cardEdge);
    // The top edge stops where the top-right arc begins; the left edge runs the full card height.
    const int topEdgeLength = cardWidth - static_cast<int>(cardCornerRadius);
    painter.fillRect(QRect(cardLeft, top, topEdgeLength, 1), edge);
    painter.fillRect(QRect(cardLeft, top, 1, cardHeight), edge);
}

void paintTab(QPainter& painter, const QPainterPath& outline, int top, const QImage& tabPattern,
              const QFont& letterFont, const QString& letter) {
    QPainterPath tabArea;
    tabArea.addRect(QRectF(tabLeft, top, cardLeft + cardWidth - tabLeft, cardHeight));
    // Intersecting with the outline keeps the card's rounded right corners on the tab.
    painter.fillPath(outline.intersected(tabArea), QBrush(tabPattern));

    const QPointF discCentre((tabLeft + cardLeft + cardWidth) / 2.0, top + cardHeight / 2.0);
    const double radius = discDiameter / 2;
    // Integer arithmetic: a discOpacityPercent of 50 gives alpha 127.
    painter.setBrush(QColor(255, 255, 255, 255 * discOpacityPercent / 100));
    painter.drawEllipse(discCentre, radius, radius);
    painter.fillPath(centredOn(textOutline(letterFont, letter), discCentre),
                     QColor::fromRgb(letterInk));
}

// The lines centred left of the tab; vertically the block from the first line's capitals
// to the last line's baseline sits in the middle of the card, whatever the descenders do.
void paintText(QPainter& painter, int top, const CardText& text, const QFont& baseFont) {
    const QFont font = withCapHeight(baseFont, text.capHeight);
    const double spacing = text.capHeight * lineSpacingInCaps;
    // Only the spacing between lines adds to the first line's cap height: with a cap height of 10
    // and a spacing of 15, two lines make a block 25 high, and a card 61 high puts the first
    // baseline 18 + 10 = 28 below its top.
    const double blockHeight =
        text.capHeight + spacing * static_cast<double>(text.lines.size() - 1);
    // Halfway between the pixel after the one-pixel left edge and the tab's left side.
    const double centreX = (cardLeft + 1 + tabLeft) / 2.0;
    double baseline = top + (cardHeight - blockHeight) / 2.0 + text.capHeight;
    for (const QString& line : text.lines) {
        QPainterPath outline = textOutline(font, line);
        // Each line is centred on its own outline, so lines of different widths share one vertical
        // axis.
        outline.translate(centreX - outline.boundingRect().center().x(), baseline);
        painter.fillPath(outline, QColor::fromRgb(textInk));
        baseline += spacing;
    }
}

}  // namespace

void paintCards(QImage& picture, const CardFonts& fonts) {
    // Both patterns are built once per call and shared by all cards; since they span the whole
    // picture, their checks line up from card to card.
    const QImage bodyPattern = gingham(bodyGingham);
    const QImage tabPattern = gingham(tabGingham);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    // Cards are painted in the order of cardTops, each with the cardTexts entry of the same index;
    // within a card each layer covers the ones before it: shadow, body, tab, edges, then text.
    for (std::size_t card = 0; card < cardTops.size(); ++card) {
        const int top = cardTops[card];
        const QPainterPath outline = cardOutline(top);
        paintShadow(painter, outline);
        painter.fillPath(outline, QBrush(bodyPattern));
        paintTab(painter, outline, top, tabPattern, fonts.letter, cardTexts[card].tabLetter);
        paintEdges(painter, top);
        paintText(painter, top, cardTexts[card],
                  cardTexts[card].bold ? fonts.boldText : fonts.text);
    }
}

}  // namespace bindora::assets
