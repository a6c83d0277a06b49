// SPDX-License-Identifier: MIT
#include "ui/widget_fields.h"

#include <QLabel>
#include <QRadioButton>

#include "ui/colour_conversion.h"
#include "ui/field_edit.h"

namespace bindora {

namespace {

// The length is passed explicitly, so the view need not end in a null character.
QString fromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

std::string WidgetFields::text(TextBox box) const {
    // toStdString gives UTF-8, the same encoding setText reads back with fromUtf8.
    return controls_.box(box).text().toStdString();
}

void WidgetFields::setText(TextBox box, std::string_view text) {
    controls_.box(box).setText(fromUtf8(text));
}

void WidgetFields::setForeColor(TextBox box, Colour colour) {
    // Text is the role of the typed characters; setBackColor below sets Base, the box's fill.
    setWidgetColour(controls_.box(box), QPalette::Text, colour);
}

void WidgetFields::setBackColor(TextBox box, Colour colour) {
    setWidgetColour(controls_.box(box), QPalette::Base, colour);
}

bool WidgetFields::value(OptionButton option) const {
    return controls_.option(option).isChecked();
}

void WidgetFields::setCaption(std::string_view caption) {
    // The caption always goes to Label13, the one message line.
    controls_.Label13->setText(fromUtf8(caption));
}

}  // namespace bindora
