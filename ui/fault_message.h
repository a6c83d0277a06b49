// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

#include "core/arithmetic_fault.h"

class QWidget;

namespace bindora {

// The text of the message box that reports a calculation ended by an arithmetic fault.
QString faultMessageText(FaultKind kind);

// Shows that message modally over `parent`, titled with the program's name.
void showFaultMessage(QWidget* parent, FaultKind kind);

}  // namespace bindora
