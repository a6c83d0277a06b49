// SPDX-License-Identifier: MIT
#include "message_box_closer.h"

#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QThread>
#include <QWindow>

namespace bindora::testing {

namespace {
// Short enough that thousands of faults cost seconds, long enough not to spin.
constexpr int pollMilliseconds = 2;
}  // namespace

MessageBoxCloser::MessageBoxCloser() {
    timer_.setInterval(pollMilliseconds);
    QObject::connect(&timer_, &QTimer::timeout, [this] { poll(); });
    timer_.start();
}

void MessageBoxCloser::reset() {
    count_ = 0;
    lastText_.clear();
}

void MessageBoxCloser::poll() {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    // Only from inside the box's own event loop (a box closed before its loop starts would
    // leave exec() waiting for ever), and only once the X server shows it.
    const bool inModalLoop = QThread::currentThread()->loopLevel() > 0;
    if (!box || !inModalLoop || !box->windowHandle() || !box->windowHandle()->isExposed()) return;
    ++count_;
    lastText_ = box->text();
    QTest::keyClick(box, Qt::Key_Return);
}

}  // namespace bindora::testing
