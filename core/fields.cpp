// SPDX-License-Identifier: MIT
#include "core/fields.h"

#include "core/number_text.h"

namespace bindora {

double Fields::number(TextBox box) const {
    return fieldNumber(text(box));
}

}  // namespace bindora
