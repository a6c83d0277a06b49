// SPDX-License-Identifier: MIT
#include "planner/table_text.h"

#include <limits>

#include "planner/csv.h"
#include "planner/table_shape.h"
#include "planner/text_encoding.h"

namespace bindora::planner {

std::string withHeaderLine(std::string_view table, std::string_view headerLine) {
    // A table that starts with UTF-8's byte-order mark keeps it first: `mark` is its length, and
    // the header line goes in after it.
    const std::size_t mark = table.substr(0, csv::byteOrderMark.size()) == csv::byteOrderMark
                                 ? csv::byteOrderMark.size()
                                 : 0;
    const std::size_t cr = table.find('\r');
    const std::size_t lf = table.find('\n');
    std::string_view end = "\n";
    // The line end is that of the first line: a CR before any LF gives "\r\n" when an LF follows
    // it at once, "\r" otherwise, so "a\r\nb" (cr 1, lf 2) gives CR LF; with no CR before the
    // first LF, or no line end at all, it stays LF.
    if (cr != std::string_view::npos && (lf == std::string_view::npos || cr < lf)) {
        end = lf == cr + 1 ? "\r\n" : "\r";
    }
    std::string out;
    out.reserve(table.size() + headerLine.size() + end.size());
    out.append(table.substr(0, mark));
    out.append(headerLine);
    out.append(end);
    out.append(table.substr(mark));
    return out;
}

std::string tabSeparated(std::string_view table, char separator) {
    // With no row limit every record is read; the rows end where tableCells stops at malformed
    // quoting, and its error is not looked at here.
    const TableCells cells = tableCells(table, separator, std::numeric_limits<std::size_t>::max());
    std::string out;
    out.reserve(table.size() + table.size() / 8);
    for (const std::vector<std::string>& row : cells.rows) {
        for (std::size_t i = 0; i < row.size(); ++i) {
            if (i > 0) out.push_back('\t');
            csv::appendCell(out, row[i], '\t');
        }
        out.push_back('\n');
    }
    return out;
}

std::string plannedTabSeparated(std::string_view planned, char separator) {
    // Written with CRLF after a CRLF header, it is written again with LF like any other.
    // A Windows-1252 table reaches the clipboard decoded, as text.
    if (separator == '\t' && planned.find('\r') == std::string_view::npos &&
        encodingOf(planned) == TextEncoding::Utf8) {
        return std::string(planned);
    }
    return tabSeparated(planned, separator);
}

char pastedSeparator(std::string_view text) {
    return text.find('\t') != std::string_view::npos ? '\t' : '\0';
}

}  // namespace bindora::planner
