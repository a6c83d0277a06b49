// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

#include "core/fields.h"
#include "seeded_random.h"

namespace bindora::testing {

// The sorts of text that end up in an input box: what a careful user types, what a careless
// one types, what a paste from elsewhere brings.
enum class TextKind {
    PlausibleNumber,  // a measured value in the box's usual range, in one of many spellings
    NumberLike,       // signs, digits, points, exponents, "&H"/"&O", commas, trailing junk
    AsciiNoise,       // any printable ASCII
    Unicode,          // digits and blanks of other scripts, marks, emoji, format characters
    Empty,
    CopiedCell,  // a value copied from a table or a text file: tabs and line ends around it
    VeryLong,    // hundreds to tens of thousands of characters, up to what the box can hold
};

const char* kindName(TextKind kind);

// Random texts for the input boxes, each at most `maxLength` UTF-16 units long and never
// ending inside a surrogate pair.
class FieldTextGenerator {
  public:
    FieldTextGenerator(SeededRandom& random, int maxLength)
        : random_(random), maxLength_(maxLength) {}

    TextKind nextKind(TextBox box);
    QString make(TextKind kind, TextBox box);

  private:
    QString plausibleNumber(TextBox box);
    QString numberLike();
    QString asciiNoise(int length);
    QString unicodeText(int pieces);
    QString veryLong();
    QString digits(int count);
    QString blanks(int count);
    QString whitespace(int count);  // blanks, tabs and line ends: only a paste brings these

    SeededRandom& random_;
    int maxLength_;
};

}  // namespace bindora::testing
