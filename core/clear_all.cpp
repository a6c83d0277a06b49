// SPDX-License-Identifier: MIT
#include "core/clear_all.h"

#include "core/colours.h"

namespace bindora {

namespace {

// The order in which "Clear all" empties the boxes.
constexpr TextBox clearingOrder[] = {TextBox::Text967, TextBox::Text975, TextBox::Text966,
                                     TextBox::Text956, TextBox::Text976, TextBox::Text957,
                                     TextBox::Text965};

}  // namespace

void Label11_Click(Fields& fields) {
    fields.setCaption("");
    for (TextBox box : clearingOrder) fields.setText(box, "");
    // Removes the red marking; the text colour stays until the next assessment sets it.
    fields.setBackColor(TextBox::Text956, colours::white);
    fields.setBackColor(TextBox::Text965, colours::white);
}

}  // namespace bindora
