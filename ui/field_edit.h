// SPDX-License-Identifier: MIT
#pragma once

#include <QLineEdit>

namespace bindora {

// A text box of the window. It selects nothing by itself on gaining the focus (the input
// boxes' got-focus handlers decide that) and reports each gain of focus with gotFocus():
// at once for the keyboard, and after the click has placed the caret for the mouse, so that
// what the handler selects stays selected. A return of the focus (from another window or a
// popup) is no gain, except the first focus of the box's life: the start focus.
class FieldEdit : public QLineEdit {
    Q_OBJECT
  public:
    explicit FieldEdit(QWidget* parent = nullptr);

  signals:
    void gotFocus();

  protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    bool reportOnRelease_ = false;
    bool hadFocus_ = false;
};

}  // namespace bindora
