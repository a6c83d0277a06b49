// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>

namespace bindora::web {

// Text as HTML character data or as a double-quoted attribute value: the markup characters
// become references, and so do CR and LF, which the parser would otherwise fold.
std::string htmlText(std::string_view text);

// The opening tag of the box a table scrolls in, sideways, when the view is narrower than the
// table: a region named by the table's caption (`captionId`) that the keyboard reaches, so
// that its arrow keys scroll it. Closed with "</div>".
std::string tableScrollStart(std::string_view id, std::string_view captionId);

// Bytes as base64, for data: URLs.
std::string base64(std::string_view bytes);

}  // namespace bindora::web
