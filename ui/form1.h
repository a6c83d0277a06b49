// SPDX-License-Identifier: MIT
#pragma once

#include <QWidget>

#include "ui/form1_controls.h"
#include "ui/widget_fields.h"

namespace bindora {

// The one window of the program: fixed size, centred frame and all on its screen, focus in the
// first input box. Its behaviour is the handlers below; nothing else reacts.
class Form1 : public QWidget {
    Q_OBJECT
  public:
    explicit Form1(QWidget* parent = nullptr);

  private:
    void connectHandlers();

    // Handlers, named control_event.
    void Command1_Click();
    void Label11_Click();
    void Label5_Click();
    void Picture5_Click();
    void Text967_GotFocus();
    void Text975_GotFocus();
    void Text966_GotFocus();
    void Text976_GotFocus();
    void Text957_GotFocus();
    void selectWholeText(TextBox box);

    Form1Controls controls_;
    WidgetFields fields_;
};

}  // namespace bindora
