// SPDX-License-Identifier: MIT
#include "ui/fault_message.h"

#include <QMessageBox>

namespace bindora {

namespace {
constexpr const char* messageTitle = "Bindora";
}  // namespace

QString faultMessageText(FaultKind kind) {
    const std::string_view title = faultTitle(kind);
    return QStringLiteral("The calculation stopped: %1.\nPlease check the inputs.")
        .arg(QString::fromUtf8(title.data(), static_cast<qsizetype>(title.size())));
}

void showFaultMessage(QWidget* parent, FaultKind kind) {
    QMessageBox box(QMessageBox::Warning, QString::fromUtf8(messageTitle), faultMessageText(kind),
                    QMessageBox::Ok, parent);
    box.exec();
}

}  // namespace bindora
