// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QTimer>

namespace bindora::testing {

// Closes every modal message box that opens while it lives, with the Enter key as a user
// would, and notes how many there were and the text of the last one.
class MessageBoxCloser {
  public:
    MessageBoxCloser();

    int count() const { return count_; }
    const QString& lastText() const { return lastText_; }
    void reset();

  private:
    void poll();

    QTimer timer_;
    int count_ = 0;
    QString lastText_;
};

}  // namespace bindora::testing
