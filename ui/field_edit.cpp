// SPDX-License-Identifier: MIT
#include "ui/field_edit.h"

#include <QFocusEvent>
#include <limits>

namespace bindora {

namespace {

bool isKeyboardFocus(Qt::FocusReason reason) {
    return reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
           reason == Qt::ShortcutFocusReason;
}

// Coming back from another window or from a context menu is no new gain of focus: the box
// keeps whatever selection it had.
bool isReturnOfFocus(Qt::FocusReason reason) {
    return reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason;
}

}  // namespace

FieldEdit::FieldEdit(QWidget* parent) : QLineEdit(parent) {
    setAlignment(Qt::AlignCenter);
    // The boxes have no length limit: QLineEdit's default of 32,767 characters would cut a
    // longer paste without a word.
    setMaxLength(std::numeric_limits<int>::max());
}

void FieldEdit::focusInEvent(QFocusEvent* event) {
    const int caret = cursorPosition();
    QLineEdit::focusInEvent(event);
    const Qt::FocusReason reason = event->reason();
    // QLineEdit selects everything when tabbed into; a text box here keeps its caret.
    if (isKeyboardFocus(reason)) setCursorPosition(caret);

    // The start focus arrives with the window's first activation; for a box that never had
    // the focus that is a gain, not a return.
    const bool firstFocus = !hadFocus_;
    hadFocus_ = true;
    if (reason == Qt::MouseFocusReason) {
        reportOnRelease_ = true;
    } else if (firstFocus || !isReturnOfFocus(reason)) {
        emit gotFocus();
    }
}

void FieldEdit::focusOutEvent(QFocusEvent* event) {
    reportOnRelease_ = false;
    QLineEdit::focusOutEvent(event);
}

void FieldEdit::mouseReleaseEvent(QMouseEvent* event) {
    QLineEdit::mouseReleaseEvent(event);
    if (reportOnRelease_) {
        reportOnRelease_ = false;
        emit gotFocus();
    }
}

}  // namespace bindora
