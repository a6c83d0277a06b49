// SPDX-License-Identifier: MIT
#include "ui/line_widget.h"

#include <QPainter>
#include <algorithm>
#include <cstdlib>

namespace bindora {

LineWidget::LineWidget(QPoint from, QPoint to, QColor colour, QWidget* parent)
    : QWidget(parent), from_(from), to_(to), colour_(colour) {
    // Both end pixels inside (QRect::normalized() would drop them for a rising line).
    setGeometry(QRect(QPoint(std::min(from.x(), to.x()), std::min(from.y(), to.y())),
                      QPoint(std::max(from.x(), to.x()), std::max(from.y(), to.y()))));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
}

// The pixels of the line, walked with Bresenham's method and filled one by one: a painter's
// aliased lines round their ends differently by direction and by scale, these are exact.
void LineWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QPoint from = from_ - pos();
    const QPoint to = to_ - pos();
    const int dx = std::abs(to.x() - from.x());
    const int dy = -std::abs(to.y() - from.y());
    const int stepX = from.x() < to.x() ? 1 : -1;
    const int stepY = from.y() < to.y() ? 1 : -1;
    int error = dx + dy;
    for (QPoint p = from;;) {
        painter.fillRect(QRect(p, QSize(1, 1)), colour_);
        if (p == to) break;
        const int doubled = 2 * error;
        if (doubled >= dy) {
            error += dy;
            p.rx() += stepX;
        }
        if (doubled <= dx) {
            error += dx;
            p.ry() += stepY;
        }
    }
}

}  // namespace bindora
