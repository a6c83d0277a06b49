// SPDX-License-Identifier: MIT
#pragma once

#include <array>

#include "core/fields.h"
#include "layout/form_layout.h"

class QLabel;
class QPushButton;
class QRadioButton;
class QWidget;

namespace bindora {

class ClickableLabel;
class FieldEdit;
class PictureBox;

// The controls of Form1 that its handlers and the calculation reach. Every control, these
// and the rest, is a child widget named by its control name (objectName). The arrays are as
// long as the window's own tables; a lookup past them throws instead of reading on.
struct Form1Controls {
    std::array<FieldEdit*, layout::textBoxes.size()> textBoxes{};  // indexed by TextBox
    std::array<QRadioButton*, layout::options.size()> options{};   // indexed by OptionButton
    PictureBox* about = nullptr;                                   // the About panel
    QPushButton* Command1 = nullptr;
    QLabel* Label13 = nullptr;
    ClickableLabel* Label11 = nullptr;
    ClickableLabel* Label5 = nullptr;

    FieldEdit& box(TextBox which) const { return *textBoxes.at(static_cast<std::size_t>(which)); }
    QRadioButton& option(OptionButton which) const {
        return *options.at(static_cast<std::size_t>(which));
    }
    PictureBox& Picture5() const { return *about; }
};

// Creates all 42 controls on `window` from the layout tables: places, captions, fonts,
// colours, tooltips, accessible names, the option group, stacking and tab order.
Form1Controls buildForm1Controls(QWidget& window);

}  // namespace bindora
