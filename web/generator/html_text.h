// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>

namespace bindora::web {

// Text as HTML character data or as a double-quoted attribute value: the markup characters
// become references, and so do CR and LF, which the parser would otherwise fold.
std::string htmlText(std::string_view text);

// Bytes as base64, for data: URLs.
std::string base64(std::string_view bytes);

}  // namespace bindora::web
