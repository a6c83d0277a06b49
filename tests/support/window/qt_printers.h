// SPDX-License-Identifier: MIT
#pragma once

// How GoogleTest shows Qt values when a comparison fails: texts as text, positions and sizes as
// numbers, colours by name. Without these it dumps their bytes.

#include <QColor>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <ostream>

void PrintTo(const QString& text, std::ostream* out);
void PrintTo(const QColor& colour, std::ostream* out);
void PrintTo(const QPoint& point, std::ostream* out);
void PrintTo(const QSize& size, std::ostream* out);
void PrintTo(const QRect& rect, std::ostream* out);
