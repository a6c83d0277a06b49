// SPDX-License-Identifier: MIT
#include "ui/fault_message.h"

#include <QMessageBox>

#include "layout/fault_text.h"

namespace bindora {

// Converts the layout's message for this fault kind to a QString; showFaultMessage uses it for the
// box body.
QString faultMessageText(FaultKind kind) {
    return QString::fromStdString(layout::faultMessage(kind));
}

// The box is a local object, and exec() blocks until OK is pressed.
void showFaultMessage(QWidget* parent, FaultKind kind) {
    QMessageBox box(QMessageBox::Warning, QString::fromUtf8(layout::faultBoxTitle),
                    faultMessageText(kind), QMessageBox::Ok, parent);
    box.exec();
}

}  // namespace bindora
