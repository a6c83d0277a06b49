// SPDX-License-Identifier: MIT
#include "ui/clickable_label.h"

#include <QMouseEvent>

namespace bindora {

void ClickableLabel::mouseReleaseEvent(QMouseEvent* event) {
    QLabel::mouseReleaseEvent(event);
    // A press that is dragged off the label before release is no click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        emit clicked();
    }
}

}  // namespace bindora
