// SPDX-License-Identifier: MIT
#include "tests/support/window/message_box_closer.h"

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
    lastTitle_.clear();
    lastText_.clear();
    lastWasModal_ = false;
}

void MessageBoxCloser::poll() {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    // Only from inside the box's own event loop (a box closed before its loop starts would
    // leave exec() waiting for ever), and only once the X server shows it.
    const bool inModalLoop = QThread::currentThread()->loopLevel() > 0;
    if (!box || !inModalLoop || !box->windowHandle() || !box->windowHandle()->isExposed()) return;
    ++count_;
    lastTitle_ = box->windowTitle();
    lastText_ = box->text();
    lastWasModal_ = box->isModal();
    QTest::keyClick(box, Qt::Key_Return);
}

}  // namespace bindora::testing
