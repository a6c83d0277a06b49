// SPDX-License-Identifier: MIT
#pragma once

#include <array>

#include "core/fields.h"

class QLabel;
class QPushButton;
class QRadioButton;
class QWidget;

namespace bindora {

class ClickableLabel;
class FieldEdit;
class PictureBox;

// The controls of Form1 that its handlers and the calculation reach. Every control, these
// and the rest, is a child widget named by its control name (objectName).
struct Form1Controls {
    std::array<FieldEdit*, 7> textBoxes{};   // indexed by TextBox
    std::array<QRadioButton*, 4> options{};  // indexed by OptionButton
    std::array<PictureBox*, 5> pictures{};   // Picture1 to Picture5
    QPushButton* Command1 = nullptr;
    QLabel* Label13 = nullptr;
    ClickableLabel* Label11 = nullptr;
    ClickableLabel* Label5 = nullptr;

    FieldEdit& box(TextBox which) const { return *textBoxes[static_cast<std::size_t>(which)]; }
    PictureBox& Picture5() const { return *pictures[4]; }
};

// Creates all 42 controls on `window` from the layout tables: places, captions, fonts,
// colours, tooltips, accessible names, the option group, stacking and tab order.
Form1Controls buildForm1Controls(QWidget& window);

}  // namespace bindora
