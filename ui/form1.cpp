// SPDX-License-Identifier: MIT
#include "ui/form1.h"

#include <QPushButton>

#include "layout/form_layout.h"
#include "ui/clickable_label.h"
#include "ui/field_edit.h"
#include "ui/picture_box.h"
#include "ui/window_placement.h"

namespace bindora {

// Members initialise in declaration order, and fields_ is built from controls_. Form1Controls must
// therefore stay declared before WidgetFields in form1.h.
Form1::Form1(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint),
      controls_(buildForm1Controls(*this)),
      fields_(controls_) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QString::fromUtf8(layout::windowCaption));
    setFixedSize(pixels(layout::clientWidth), pixels(layout::clientHeight));
    connectHandlers();
    centreOnItsScreen(*this);
    // Handlers are connected before this call, so Text967's gotFocus already reaches
    // Text967_GotFocus when that focus arrives.
    controls_.box(TextBox::Text967).setFocus();
}

void Form1::connectHandlers() {
    connect(controls_.Command1, &QPushButton::clicked, this, &Form1::Command1_Click);
    connect(controls_.Label11, &ClickableLabel::clicked, this, &Form1::Label11_Click);
    connect(controls_.Label5, &ClickableLabel::clicked, this, &Form1::Label5_Click);
    connect(&controls_.Picture5(), &PictureBox::clicked, this, &Form1::Picture5_Click);

    // Connects one box's gotFocus signal to a handler member function; each of the five boxes gets
    // its own handler.
    const auto onGotFocus = [this](TextBox box, void (Form1::*handler)()) {
        connect(&controls_.box(box), &FieldEdit::gotFocus, this, handler);
    };
    onGotFocus(TextBox::Text967, &Form1::Text967_GotFocus);
    onGotFocus(TextBox::Text975, &Form1::Text975_GotFocus);
    onGotFocus(TextBox::Text966, &Form1::Text966_GotFocus);
    onGotFocus(TextBox::Text976, &Form1::Text976_GotFocus);
    onGotFocus(TextBox::Text957, &Form1::Text957_GotFocus);
}

}  // namespace bindora
