// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QTimer>

namespace bindora::testing {

// Closes every modal message box that opens while it lives, with the Enter key as a user
// would, and notes how many there were and what the last one showed. (A mouse click would
// arrive while the click on "Calculate" that opened the box is still being delivered.)
class MessageBoxCloser {
  public:
    MessageBoxCloser();

    int count() const { return count_; }
    const QString& lastTitle() const { return lastTitle_; }
    const QString& lastText() const { return lastText_; }
    bool lastWasModal() const { return lastWasModal_; }
    void reset();

  private:
    void poll();

    QTimer timer_;
    int count_ = 0;
    QString lastTitle_;
    QString lastText_;
    bool lastWasModal_ = false;
};

}  // namespace bindora::testing
