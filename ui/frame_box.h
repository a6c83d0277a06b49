// SPDX-License-Identifier: MIT
#pragma once

#include <QColor>
#include <QFont>
#include <QGroupBox>

namespace bindora {

// A group frame with a caption. The caption keeps its own font and colour instead of the
// widget's, so nothing of its bold grey look cascades to the labels inside the frame.
class FrameBox : public QGroupBox {
  public:
    FrameBox(const QString& caption, const QFont& captionFont, QColor captionColour,
             QWidget* parent);

    QFont captionFont() const { return captionFont_; }
    QColor captionColour() const { return captionColour_; }
    // Where the caption is drawn, in the frame's coordinates.
    QRect captionRect() const;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QFont captionFont_;
    QColor captionColour_;
};

}  // namespace bindora
