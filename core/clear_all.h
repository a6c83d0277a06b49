// SPDX-License-Identifier: MIT
#pragma once

#include "core/fields.h"

namespace bindora {

// The "Clear all" label: empties the advice line and the seven boxes and takes the red marking
// off the two results. The class stays selected and the results' text colour stays until the
// next assessment sets it. Moving the focus is the window's own business.
void Label11_Click(Fields& fields);

}  // namespace bindora
