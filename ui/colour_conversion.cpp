// SPDX-License-Identifier: MIT
#include "ui/colour_conversion.h"

#include <QApplication>
#include <QWidget>
#include <array>

#include "core/colours.h"

namespace bindora {

namespace {

struct SystemColourRole {
    int index;
    QPalette::ColorRole role;
};

// The desktop's system colours by number, as the palette names them.
constexpr std::array<SystemColourRole, 6> systemColourRoles{{
    {5, QPalette::Base},              // window background
    {8, QPalette::Text},              // window text
    {13, QPalette::Highlight},        // selected items
    {14, QPalette::HighlightedText},  // text of selected items
    {15, QPalette::Button},           // button face
    {18, QPalette::ButtonText},       // button text
}};

QPalette::ColorRole roleOfSystemColour(int index) {
    for (const SystemColourRole& entry : systemColourRoles) {
        if (entry.index == index) return entry.role;
    }
    return QPalette::Text;
}

}  // namespace

QColor toQColor(Colour colour) {
    if (colours::isSystemColour(colour)) {
        return QApplication::palette().color(
            roleOfSystemColour(colours::systemColourIndex(colour)));
    }
    return QColor(static_cast<int>(colour & 0xFF), static_cast<int>((colour >> 8) & 0xFF),
                  static_cast<int>((colour >> 16) & 0xFF));
}

void setWidgetColour(QWidget& widget, QPalette::ColorRole role, Colour colour) {
    QPalette palette = widget.palette();
    palette.setColor(role, toQColor(colour));
    widget.setPalette(palette);
}

}  // namespace bindora
