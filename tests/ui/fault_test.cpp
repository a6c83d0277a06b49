// SPDX-License-Identifier: MIT
#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QWindow>

#include "window_fixture.h"

namespace bindora::testing {
namespace {

// Dismisses every modal message box that opens while it lives, with the Enter key as a user
// would, and notes how many there were and what the last one said. (A mouse click would
// arrive while the click on "Calculate" that opened the box is still being delivered.)
class MessageBoxWatcher {
  public:
    MessageBoxWatcher() {
        timer_.setInterval(20);
        QObject::connect(&timer_, &QTimer::timeout, [this] { poll(); });
        timer_.start();
    }

    int count() const { return count_; }
    QString title() const { return title_; }
    QString text() const { return text_; }
    bool wasModal() const { return modal_; }

  private:
    void poll() {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // Only from inside the box's own event loop: a dialog closed before its loop starts
        // would leave exec() waiting for ever. And only once the X server shows it.
        const bool inModalLoop = QThread::currentThread()->loopLevel() > 0;
        if (!box || !inModalLoop || !box->windowHandle() || !box->windowHandle()->isExposed()) {
            return;
        }
        ++count_;
        title_ = box->windowTitle();
        text_ = box->text();
        modal_ = box->isModal();
        QTest::keyClick(box, Qt::Key_Return);
    }

    QTimer timer_;
    int count_ = 0;
    bool modal_ = false;
    QString title_;
    QString text_;
};

struct FaultCase {
    const char* label;
    const char* option;
    const char* slope;
    const char* response;
    const char* maxSignal;
    const char* fault;    // named in the message
    const char* maxConc;  // as the calculation left it
    const char* message;  // of Label13
};

void PrintTo(const FaultCase& c, std::ostream* out) {
    *out << c.label;
}

constexpr TypedInputs previousRun{"Option1", "0.2", "40", "100", "100", "200"};
constexpr const char* previousMessage = "Please increase analyte concentration and retest.";

class FaultyCalculation : public WindowTest, public ::testing::WithParamInterface<FaultCase> {};

TEST_P(FaultyCalculation, ReportsTheFaultAndLeavesTheFieldsAsTheCalculationLeftThem) {
    const FaultCase& c = GetParam();
    calculate(previousRun);
    const BoxColours maxConcColours = coloursOf("Text956");
    const BoxColours levelColours = coloursOf("Text965");

    selectClass(c.option);
    enter("Text967", c.slope);
    enter("Text975", c.response);
    enter("Text976", c.maxSignal);
    MessageBoxWatcher watcher;
    click("Command1");

    ASSERT_EQ(watcher.count(), 1);
    EXPECT_TRUE(watcher.wasModal());
    EXPECT_EQ(watcher.title(), "Bindora");
    EXPECT_TRUE(watcher.text().contains(c.fault)) << watcher.text().toStdString();
    EXPECT_TRUE(watcher.text().contains("check the inputs")) << watcher.text().toStdString();

    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(box("Text967").text(), c.slope);
    EXPECT_EQ(box("Text975").text(), c.response);
    EXPECT_EQ(box("Text966").text(), "100");
    EXPECT_EQ(box("Text976").text(), c.maxSignal);
    EXPECT_EQ(box("Text957").text(), "200");
    EXPECT_EQ(box("Text956").text(), c.maxConc);
    EXPECT_EQ(box("Text965").text(), "426");
    EXPECT_EQ(coloursOf("Text956"), maxConcColours);
    EXPECT_EQ(coloursOf("Text965"), levelColours);
    EXPECT_EQ(control<QLabel>("Label13").text(), c.message);

    // The window goes on working. Without a window manager nobody hands the activation back
    // from the closed box.
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    calculate(previousRun);
    EXPECT_EQ(box("Text956").text(), "366");
    EXPECT_EQ(watcher.count(), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Window, FaultyCalculation,
    ::testing::Values(
        // Read while validating, before the message line is cleared.
        FaultCase{"slope_beyond_double_range", "Option1", "1e400", "40", "100", "Overflow", "366",
                  previousMessage},
        // The cubic gives exactly 0 for this slope; C*32/x divides by it.
        FaultCase{"factor_exactly_zero", "Option3", "0.015359299478594343", "1", "100",
                  "Division by zero", "366", ""},
        // The replaced factor makes R*f exactly 0, and with no max signal q is 0/0; the
        // first suggestion is already written.
        FaultCase{"zero_over_zero", "Option1", "0.04210917913942884", "1", "", "Invalid operation",
                  "37", ""},
        // The cubic still fits the double range, its replacement's cube does not.
        FaultCase{"factor_cubed_too_large", "Option1", "2e100", "1", "100", "Overflow", "0", ""}),
    [](const auto& info) { return std::string(info.param.label); });

}  // namespace
}  // namespace bindora::testing
