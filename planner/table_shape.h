// SPDX-License-Identifier: MIT
#pragma once

// What the planner makes of a table before it plans a row: the separator, which header cell
// names which column (by the words labs write in their headers, header_cells.h, or by the
// user's own choice), what is missing, and where number cells look written with a decimal comma.

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "planner/csv.h"
#include "planner/plan_columns.h"
#include "planner/text_encoding.h"
#include "planner/unclaimed_inputs.h"

namespace bindora::planner {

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
