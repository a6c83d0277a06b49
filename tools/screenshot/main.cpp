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

#include "ui/form1.h"

namespace {

struct TypedField {
    const char* box;
    const char* text;
};

// "slow", slope 0.2, response 40, concentration 100, max signal 100, tested capture 200:
// Max conc 366 on red, advice to increase the analyte concentration.
constexpr const char* workedClass = "Option1";
constexpr TypedField workedInputs[] = {
    {"Text967", "0.2"}, {"Text975", "40"},  {"Text966", "100"},
    {"Text976", "100"}, {"Text957", "200"},
};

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

    auto& option = control<QRadioButton>(form, workedClass);
    QTest::mouseClick(&option, Qt::LeftButton, {}, QPoint(8, option.height() / 2));
    for (const TypedField& field : workedInputs) {
        auto& box = control<QLineEdit>(form, field.box);
        QTest::mouseClick(&box, Qt::LeftButton);
        QTest::keyClicks(&box, QString::fromUtf8(field.text));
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
