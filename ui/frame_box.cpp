// SPDX-License-Identifier: MIT
#include "ui/frame_box.h"

#include <qdrawutil.h>

#include <QFontMetrics>
#include <QPainter>

namespace bindora {

namespace {
// The caption starts this far in from the frame's left edge and interrupts the top line.
constexpr int captionIndent = 8;
constexpr int captionPadding = 2;
}  // namespace

FrameBox::FrameBox(const QString& caption, const QFont& captionFont, QColor captionColour,
                   QWidget* parent)
    : QGroupBox(caption, parent), captionFont_(captionFont), captionColour_(captionColour) {
    setFocusPolicy(Qt::NoFocus);
}

QRect FrameBox::captionRect() const {
    const QFontMetrics metrics(captionFont_, this);
    return QRect(captionIndent, 0, metrics.horizontalAdvance(title()), metrics.height());
}

void FrameBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRect caption = captionRect();

    // An etched rectangle (a dark line with a light one beside it) from the caption's middle
    // down; drawn directly, as styles place their group-box frame below a caption of their own.
    qDrawShadeRect(&painter, rect().adjusted(0, caption.height() / 2, 0, 0), palette(), true);

    // The caption sits on a gap in the top line.
    painter.fillRect(caption.adjusted(-captionPadding, 0, captionPadding, 0),
                     palette().color(QPalette::Window));
    painter.setFont(captionFont_);
    painter.setPen(captionColour_);
    painter.drawText(caption, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, title());
}

}  // namespace bindora
