// SPDX-License-Identifier: MIT
#pragma once

// Concentrations written in other units than the window's nM. Labs record them in µM or pM as
// often as in nM; a column whose header names one of these units is read in nM by moving the
// decimal point in each cell's text, never by multiplying a double, so that a row reads exactly
// as the same row typed in nM would.

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "core/fields.h"
#include "layout/box_meanings.h"
#include "planner/plan_columns.h"

namespace bindora::planner {

// A unit a concentration header may give, and how many places a cell's decimal point moves to
// the right (left when negative) to read the cell in nM.
struct ConcentrationUnit {
    std::string_view unit;
    int places;
};

// Each unit by its places, the usual spelling first, then the SI one and other spellings: "µM"
// is written with the micro sign (U+00B5) or the Greek mu (U+03BC), or as "uM". The first
// spelling of each is the one column choices name (column_choices.h).
inline constexpr std::array<ConcentrationUnit, 14> concentrationUnits{{
    {"pM", -3},
    {"pmol/L", -3},
    {"nM", 0},
    {"nmol/L", 0},
    {"\u00B5M", 3},
    {"\u03BCM", 3},
    {"uM", 3},
    {"\u00B5mol/L", 3},
    {"\u03BCmol/L", 3},
    {"umol/L", 3},
    {"mM", 6},
    {"mmol/L", 6},
    {"M", 9},
    {"mol/L", 9},
}};
static_assert(concentrationUnits[2].unit == layout::boxMeaning(TextBox::Text966).unit &&
                  concentrationUnits[2].places == 0,
              "the places count from the concentration box's own unit");

// The places for a header's unit (compared without blanks and underscores, ASCII letters in
// either case: "uM", "UM", "u M"), or nothing for a unit not in the table.
std::optional<int> concentrationPlaces(std::string_view unit);

// The units as --help, the manual page and the page's column list name them:
// "pM (also pmol/L), nM (also nmol/L), µM (also μM, uM, µmol/L, μmol/L or umol/L), mM (also
// mmol/L) or M (also mol/L)".
std::string concentrationUnitsText();

// The units a column's cells are read in, as the page's column list gives them: the column's
// unit, and for the concentration concentrationUnitsText().
std::string columnUnitsText(const PlanColumn& column);

// The cell's text with the decimal point of its number moved `places` to the right (to the left
// when negative), as the window reads a box: blanks, tabs and line feeds anywhere do not count,
// a sign, digits with at most one point, an exponent (E or D) left as written, and what follows
// the number kept so that the window stops where it stopped before; "&H"/"&O" numbers are
// written out in decimal first. Text holding no number, or a number the window cannot read
// (beyond the double range), comes back unchanged, and so does every text for 0 places.
// `buffer` holds a changed text.
std::string_view movedDecimalPoint(std::string_view text, int places, std::string& buffer);

// What the window's reading of the text leaves after its number, as written (from the first byte
// it does not read, without trailing blanks): " µM" of "0.1 µM" is "µM", of "1,000" ",000".
// Empty for text read whole and for text holding no number.
std::string_view textAfterNumber(std::string_view text);

// Whether the window's reading of the text finds a number at its start (a digit after an
// optional sign, before or after a point, or an "&H"/"&O" digit): text that does not start
// with one ("n.d.", "-", "abc5") reads as 0 without being a 0.
bool startsWithNumber(std::string_view text);

}  // namespace bindora::planner
