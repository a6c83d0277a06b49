// SPDX-License-Identifier: MIT
#pragma once

// What the planner makes of a table before it plans a row: the separator, which header cell
// names which column (by the words labs write in their headers, or by the user's own choice),
// what is missing, and where number cells look written with a decimal comma.

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/fields.h"
#include "planner/csv.h"
#include "planner/text_encoding.h"
#include "planner/unclaimed_inputs.h"

namespace bindora::planner {

// The columns the planner reads; a column's index is its place in planColumns().
enum Column { Class, Slope, Response, Concentration, MaxSignal, TestedCapture, ColumnCount };

struct PlanColumn {
    std::string_view name;     // as messages write it: class, slope, ... tested_capture
    bool required;             // a table without it cannot be planned
    bool number;               // read as a number by the window (all but class)
    std::string_view unit;     // RU/s, RU, nM; empty for class
    std::string_view meaning;  // what the window calls the box
    std::span<const std::string_view> words;  // the header words that name it, `name` first
    // Its cells in the two rows of the page's template table: one row the window finds in
    // band, one it flags on both checks.
    std::array<std::string_view, 2> examples;
};

// The one table of columns and their words: the planner, --help and the page all read it.
const std::array<PlanColumn, ColumnCount>& planColumns();

// The column's name with its unit in parentheses, as a header cell the planner reads as it:
// "slope (RU/s)", "class". The page's template table and its column choices write it.
std::string columnHeading(const PlanColumn& column);

// The columns the planner writes after a row's input cells, in this order. `error` is a code for
// programs, `reason` the same in words for people (row_reasons.h); both are empty on a planned
// row.
inline constexpr std::array<std::string_view, 7> resultColumns{
    "max_conc", "capture_level", "max_conc_check", "capture_level_check",
    "advice",   "error",         "reason"};

// The window's two suggestions among the result columns: the output box each is read from, its
// cell and the cell of its check (indices into resultColumns). The check holds the
// judgement's check code (plan/judgement.h): what the page colours the suggestion by.
struct SuggestionColumn {
    TextBox box;
    std::size_t cell;
    std::size_t check;
};
inline constexpr std::array<SuggestionColumn, 2> suggestionColumns{{
    {TextBox::Text956, 0, 2},
    {TextBox::Text965, 1, 3},
}};

namespace detail {
// Each suggestion's check is named after it: "max_conc" and "max_conc_check".
constexpr bool checksNamedAfterTheirSuggestions() {
    for (const SuggestionColumn& s : suggestionColumns) {
        if (s.cell >= resultColumns.size() || s.check >= resultColumns.size()) return false;
        const std::string_view cell = resultColumns[s.cell];
        const std::string_view check = resultColumns[s.check];
        if (check.substr(0, cell.size()) != cell || check.substr(cell.size()) != "_check")
            return false;
    }
    return true;
}
static_assert(checksNamedAfterTheirSuggestions());
}  // namespace detail

// How many of the header's last cells are the result columns of an earlier planning: 7 when
// it ends in resultColumns, 14 when it ends in them followed by seriesColumns (conc_1 to
// conc_6), otherwise 0; a table planned before the reason column was written ends in `error`
// instead, and its 6 (or 12) result cells are replaced all the same. Each cell must be the name
// exactly as the planner writes it (lower case, no blanks, nothing more) and the names must stand
// in the planner's order, so that a table planned before can be planned again while a lab's own
// column "capture level", or a stray "advice", is read as it always was. Those cells, and every
// row's cells under them, are not read: the output carries the cells before them and fresh result
// columns.
std::size_t earlierResultCells(const std::vector<std::string_view>& header);

// A cell without the spaces and tabs around it, as header words and class names are compared.
std::string_view trimBlanks(std::string_view cell);

// The column a header cell names, or -1. Case, blanks and underscores do not count, nor a
// trailing unit in parentheses or brackets: "Max_Signal", "max signal" and "MaxSignal (RU)"
// all name max_signal. The class has no unit, so a cell giving one ("Dissociation (1/s)")
// names no column.
int columnNamedBy(std::string_view cell);

// A header cell as its words are compared: without the blanks around it, a trailing unit,
// blanks and underscores, in lower case ("Max_Signal (RU)" is "maxsignal").
std::string comparableName(std::string_view cell);

// The unit a header cell ends in, in parentheses or brackets, without them ("RU/s" of
// "Slope (RU/s)"); nullopt for a cell without one.
std::optional<std::string_view> writtenUnit(std::string_view cell);

// Whether a unit as written is `unit`, spelt as labs spell it ("RU s-1" is RU/s); case, blanks
// and underscores do not count. An empty unit as written is no unit and agrees with any.
bool unitAgrees(std::string_view written, std::string_view unit);

// The separators a header is looked at for, in the order that settles a tie.
inline constexpr std::array<char, 3> separators{',', ';', '\t'};

// A number column whose cells look written with a decimal comma ("0,5": digits, one comma,
// digits), and the first such cell's record.
struct DecimalCommas {
    int column = -1;           // index into planColumns()
    std::size_t cell = 0;      // the header cell of that column
    csv::LineNumber line = 0;  // the physical line the first such record starts on
};

struct ShapeOptions {
    // ',', ';' or '\t'; 0 finds it from the header: of the separators that split the header
    // line (outside quotes) into two cells or more, the one giving the most cells that name a
    // column, then the one giving the most cells, then the first of comma, semicolon, tab.
    char separator = 0;
    // Empty: each header cell names the column its words name, read in the unit it gives.
    // Otherwise one entry per header cell: an index into columnChoices() (a column and its
    // unit), or -1 for a cell the planner does not read.
    std::vector<int> columnOfCell;
    // Whether to read the whole table for decimal commas (the header alone otherwise).
    bool scanDecimalCommas = true;
};

struct TableShape {
    // The separator read with; 0 when the header holds none of comma, semicolon and tab (and
    // then, read as one cell, it cannot name the required columns).
    char separator = 0;
    // The header cells as the planner reads them (quotes undone, decoded from the table's
    // encoding, full-width forms as ASCII: cell_text.h).
    std::vector<std::string> header;
    TextEncoding encoding = TextEncoding::Utf8;
    std::vector<int> matched;  // per header cell: the column it names, or -1
    // Per header cell: the column choice entry it is read as, or -1 (see shape::ColumnMatch).
    std::vector<int> choice;
    std::vector<int> missing;  // the required columns no cell names
    // The header's last cells that are the result columns of an earlier planning (see
    // earlierResultCells): not read, and replaced by fresh ones in the output.
    std::size_t earlierResults = 0;
    // Why the table cannot be planned, as far as its header shows (the planner's own message),
    // or empty.
    std::string error;
    // The header cell whose unit `error` refuses.
    std::optional<std::size_t> refusedUnitCell;
    // In column order; only number columns some cell names.
    std::vector<DecimalCommas> decimalCommas;
    // The cells no column claims that look like an input (see unclaimedInputs); only when the
    // header's own words name the columns: a column choice has the user's word for each cell.
    std::vector<UnclaimedInput> unclaimed;
};

// Reads the header, and with scanDecimalCommas the rest of the table for decimal commas
// (a fast pass: only records holding a comma are split into cells). Malformed quoting past
// the header ends that scan without an error: planning reports it.
TableShape describeTable(std::string_view table, const ShapeOptions& options);

// The records of a table as the planner reads them: the header first, then up to `maxRows`
// records in all; `count` is every record, header included. Reading stops at malformed quoting,
// and `error` says where.
struct TableCells {
    std::vector<std::vector<std::string>> rows;
    std::size_t count = 0;
    std::string error;
};
TableCells tableCells(std::string_view table, char separator, std::size_t maxRows);

// Whether a cell looks like a number written with a decimal comma: blanks, an optional sign,
// digits, one comma, digits, blanks.
bool looksLikeDecimalComma(std::string_view cell);

// The cell with the comma of its leading number made a decimal point, when the cell starts with
// a number written with a decimal comma (blanks, an optional sign, digits, a comma, a digit:
// "0,5", and "0,1 µM" as "0.1 µM", so that what follows is said as text after that number);
// otherwise the cell itself. `buffer` holds the changed text.
std::string_view withDecimalPoint(std::string_view cell, std::string& buffer);

namespace shape {

// The header record as the planner reads it from the very start of the input (or of a piece of
// it when `final` is false: NeedMoreInput then asks for more). Throws csv::CsvError when no
// separator reads it.
struct Header {
    csv::Record record;
    bool present = false;  // false for an input of blank lines at most
    char separator = ',';
    bool noSeparator = false;  // the line holds none of the separators outside quotes
    csv::Boundary after;       // the first byte after the header record
    bool byteOrderMark = false;
};
// `separator` 0 detects it (see ShapeOptions); it is assumed valid.
void readHeader(std::string_view input, bool final, char separator, Header& header);

// Which header cell names which column; `error` is the planner's message when the header does
// not make a table it can plan.
struct ColumnMatch {
    std::array<std::optional<std::size_t>, ColumnCount> cellOf;
    std::vector<int> matched;
    std::vector<int> missing;
    std::size_t earlierResults = 0;  // see earlierResultCells
    // Per header cell: the column choice entry it is read as (column_choices.h), or -1 for a
    // cell not read or one whose unit is refused.
    std::vector<int> choice;
    // How far each concentration cell's decimal point moves to read it in nM, from the unit of
    // its entry (concentration_units.h).
    int concentrationPlaces = 0;
    std::string error;
    // The header cell whose unit `error` refuses.
    std::optional<std::size_t> refusedUnitCell;
};
ColumnMatch matchColumns(const std::vector<std::string_view>& header,
                         const std::vector<int>& columnOfCell, bool noSeparator);

// The message for a separator that is none of comma, semicolon, tab, or empty when it is one
// (or 0).
std::string separatorError(char separator);

// Looks for decimal commas record by record, while some number column has not shown one yet.
class DecimalCommaScan {
  public:
    DecimalCommaScan(const std::array<std::optional<std::size_t>, ColumnCount>& cellOf,
                     char separator);
    // Passes over the next record of `reader`, which reads `piece`, like Reader::skip; a record
    // that holds a comma (or, with comma separators, a quote) is read again into cells and
    // looked at.
    bool skip(csv::Reader& reader, std::string_view piece, std::size_t& cells,
              csv::LineNumber& line);
    bool done() const { return waiting_ == 0; }
    // Looks at a record read into cells by the caller, in place of skip.
    void lookAt(const csv::Record& record) {
        if (!done()) look(record);
    }
    // In column order.
    std::vector<DecimalCommas> found() const;

  private:
    void look(const csv::Record& record);

    std::array<std::optional<std::size_t>, ColumnCount> cellOf_;
    std::array<std::optional<csv::LineNumber>, ColumnCount> firstLine_;
    int waiting_ = 0;
    char separator_;
    char trigger_;
    // The next trigger byte in the piece last looked at.
    const char* pieceData_ = nullptr;
    std::size_t pieceSize_ = 0;
    std::size_t next_ = 0;
    csv::Record record_;
};

}  // namespace shape

}  // namespace bindora::planner
