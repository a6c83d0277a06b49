// SPDX-License-Identifier: MIT
// Opens the window, types a worked example whose suggested concentration is flagged red,
// clicks "Calculate" and saves the client area as a PNG; then, when a second file is named,
// clicks "About" and saves the window showing the About picture.
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <cstdio>

#include "tests/support/data/control_names.h"
#include "tests/support/data/worked_rows.h"
#include "ui/form1.h"

namespace {

// Its suggested concentration is flagged red, with advice to increase it.
const bindora::testing::WorkedRow& shownRow = bindora::testing::worked::concentrationTooHigh;

template <typename Widget>
Widget& control(QWidget& form, const char* name) {
    auto* widget = form.findChild<Widget*>(QString::fromUtf8(name));
    if (!widget) qFatal("no control %s", name);
    return *widget;
}

bool saveWindow(QWidget& form, const char* path) {
    if (form.grab().toImage().save(QString::fromLocal8Bit(path), "PNG")) return true;
    std::fprintf(stderr, "cannot write %s\n", path);
    return false;
}

}  // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: %s WINDOW.png [ABOUT.png]\n", argv[0]);
        return 2;
    }

    bindora::Form1 form;
    form.show();
    form.activateWindow();
    if (!QTest::qWaitForWindowActive(&form)) {
        std::fprintf(stderr, "the window did not become active\n");
        return 1;
    }

    auto& option = control<QRadioButton>(form, bindora::testing::optionName(shownRow.option));
    QTest::mouseClick(&option, Qt::LeftButton, {}, QPoint(8, option.height() / 2));
    const auto texts = shownRow.inputs.inBoxOrder();
    for (std::size_t i = 0; i < texts.size(); ++i) {
        auto& box = control<QLineEdit>(form, bindora::testing::namedBoxes[i].name);
        QTest::mouseClick(&box, Qt::LeftButton);
        QTest::keyClicks(&box, QString::fromUtf8(texts[i]));
    }
    QTest::mouseClick(&control<QPushButton>(form, "Command1"), Qt::LeftButton);
    QTest::qWait(50);

    if (!saveWindow(form, argv[1])) return 1;
    if (argc == 3) {
        QTest::mouseClick(&control<QWidget>(form, "Label5"), Qt::LeftButton);
        QTest::qWait(50);
        if (!saveWindow(form, argv[2])) return 1;
    }
    return 0;
}
