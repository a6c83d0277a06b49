// SPDX-License-Identifier: MIT
#pragma once

#include <QColor>
#include <QPalette>

#include "core/fields.h"

class QWidget;

namespace bindora {

// &HBBGGRR to QColor; a system colour (&H80000000 + n) becomes the matching colour of the
// application palette, so &H8000000D is the desktop's highlight colour.
QColor toQColor(Colour colour);

// Sets one palette role of a widget in every colour group (active, inactive, disabled).
void setWidgetColour(QWidget& widget, QPalette::ColorRole role, Colour colour);

}  // namespace bindora
