// SPDX-License-Identifier: MIT
#pragma once

#include <QFont>

namespace bindora {

// A font of the window: always Verdana, in one of the sizes and styles the layout uses.
struct FontSpec {
    double points;
    bool bold;
    bool italic;
    bool underline;
};

namespace fonts {
inline constexpr FontSpec frameCaption{7.5, true, false, false};
inline constexpr FontSpec inputBox{12, false, false, false};
inline constexpr FontSpec outputBox{12, true, false, false};
inline constexpr FontSpec caption{9, false, true, false};
inline constexpr FontSpec boldCaption{9, true, true, false};
inline constexpr FontSpec underlinedCaption{9, false, true, true};
inline constexpr FontSpec button{9, false, false, false};
}  // namespace fonts

// Registers the faces the program carries and maps Verdana to them where Verdana is not
// installed (an installed Verdana is still preferred). Runs its work once; later calls do
// nothing.
void installFontSubstitutes();

// The carried faces: how many registered (at most once; repeated calls give the same count),
// and how many the program holds.
int registerEmbeddedFaces();
int embeddedFaceCount();

// Every attribute is set explicitly, so a font never inherits weight, slant or underline
// from the container it sits in.
QFont windowFont(const FontSpec& style);

}  // namespace bindora
