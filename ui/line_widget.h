// SPDX-License-Identifier: MIT
#pragma once

#include <QColor>
#include <QPoint>
#include <QWidget>

namespace bindora {

// One straight, solid, one-pixel line between two points of its container. The widget covers
// just the line's bounding box and lets the mouse through.
class LineWidget : public QWidget {
  public:
    LineWidget(QPoint from, QPoint to, QColor colour, QWidget* parent);

    QPoint from() const { return from_; }
    QPoint to() const { return to_; }
    QColor colour() const { return colour_; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QPoint from_;
    QPoint to_;
    QColor colour_;
};

}  // namespace bindora
