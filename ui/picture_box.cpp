// SPDX-License-Identifier: MIT
#include "ui/picture_box.h"

#include <qdrawutil.h>

#include <QMouseEvent>
#include <QPainter>

namespace bindora {

PictureBox::PictureBox(QWidget* parent) : QWidget(parent) {
    setContentsMargins(borderWidth, borderWidth, borderWidth, borderWidth);
    setFocusPolicy(Qt::StrongFocus);
    // Where the picture does not reach, the box shows its own background.
    setAutoFillBackground(true);
}

void PictureBox::setImage(const QImage& image) {
    image_ = image;
    update();
}

void PictureBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRect inside = contentsRect();
    painter.save();
    painter.setClipRect(inside);
    painter.drawImage(inside.topLeft(), image_);
    painter.restore();
    // Dark grey then black along the top and left, white then light grey along the bottom
    // and right: the classic sunken client edge, independent of the widget style.
    qDrawWinPanel(&painter, rect(), palette(), true);
}

void PictureBox::mouseReleaseEvent(QMouseEvent* event) {
    QWidget::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        emit clicked();
    }
}

}  // namespace bindora
