// SPDX-License-Identifier: MIT
// What the window does apart from laying itself out: each handler runs to its end on the
// user-interface thread and works directly on the window's controls.
#include <QLabel>

#include "assets/pictures.h"
#include "core/arithmetic_fault.h"
#include "core/calculate.h"
#include "core/clear_all.h"
#include "ui/fault_message.h"
#include "ui/field_edit.h"
#include "ui/form1.h"
#include "ui/picture_box.h"

namespace bindora {

void Form1::Command1_Click() {
    try {
        bindora::Command1_Click(fields_);
    } catch (const ArithmeticFault& fault) {
        // Ending the program would lose what the user typed: report the fault and leave every
        // field as the calculation left it.
        showFaultMessage(this, fault.kind());
    }
}

void Form1::Label11_Click() {
    bindora::Label11_Click(fields_);
    controls_.box(TextBox::Text967).setFocus(Qt::OtherFocusReason);
}

void Form1::Label5_Click() {
    PictureBox& about = controls_.Picture5();
    if (about.image().isNull()) about.setImage(assets::aboutPicture());
    about.setVisible(true);
}

void Form1::Picture5_Click() {
    controls_.Picture5().setVisible(false);
}

void Form1::Text967_GotFocus() {
    selectWholeText(TextBox::Text967);
}
void Form1::Text975_GotFocus() {
    selectWholeText(TextBox::Text975);
}
void Form1::Text966_GotFocus() {
    selectWholeText(TextBox::Text966);
}
void Form1::Text976_GotFocus() {
    selectWholeText(TextBox::Text976);
}
void Form1::Text957_GotFocus() {
    selectWholeText(TextBox::Text957);
}

// SelStart 0, then SelLength the length of the text: the next key replaces the whole value.
void Form1::selectWholeText(TextBox box) {
    FieldEdit& edit = controls_.box(box);
    edit.setSelection(0, static_cast<int>(edit.text().length()));
}

}  // namespace bindora
