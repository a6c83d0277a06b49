// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

class QWindow;

namespace bindora::testing {

// The ways a text reaches the focused box through the window's real input path.
enum class EntryRoute {
    KeyClicks,    // one key press per character, as Qt Test types ASCII
    UnicodeKeys,  // one key press per code point carrying its text, as a keyboard layout
                  // sends characters beyond ASCII
    Paste,        // the clipboard and Ctrl+V: typing tens of thousands of keys would take
                  // minutes and prove nothing more about the box than one paste does
};

const char* routeName(EntryRoute route);

// Texts longer than this are pasted, and so are texts with tabs or line ends.
inline constexpr qsizetype longestTypedText = 40;

// The route a user would take for `text`; `preferPaste` pastes a short text too.
EntryRoute routeFor(const QString& text, bool preferPaste);

// Replaces the selection of the window's focused box with `text` (the caller has selected
// what the text replaces).
void replaceSelection(QWindow& window, const QString& text, EntryRoute route);

}  // namespace bindora::testing
