// SPDX-License-Identifier: MIT
#pragma once

#include <QLabel>

namespace bindora {

// A caption that acts as a command: "Clear all" and "About" are labels, reached by mouse only.
class ClickableLabel : public QLabel {
    Q_OBJECT
  public:
    using QLabel::QLabel;

  signals:
    void clicked();

  protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
};

}  // namespace bindora
