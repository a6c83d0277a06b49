// SPDX-License-Identifier: MIT
#include "planner/unread_text.h"

#include <array>

#include "planner/cell_text.h"
#include "planner/concentration_units.h"
#include "planner/header_cells.h"
#include "planner/printable.h"
#include "planner/table_shape.h"

namespace bindora::planner {

namespace {

std::string quoted(std::string_view text) {
    return "\"" + printable(text) + "\"";
}

// What to write instead of a cell whose reading stops before `rest`.
std::string remedy(std::string_view cell, std::string_view rest, std::string_view unit) {
    const std::string_view number =
        trimBlanks(cell.substr(0, static_cast<std::size_t>(rest.data() - cell.data())));
    if (looksLikeDecimalComma(cell)) {
        std::string point(trimBlanks(cell));
        std::string joined;
        for (char c : point) {
            if (c != ',') joined.push_back(c);
        }
        const std::size_t comma = point.find(',');
        point[comma] = '.';
        std::string text = "write " + printable(point) + " with a point as the decimal mark";
        // Three digits after it may as well be a thousands separator: the cell cannot tell.
        if (point.size() - comma - 1 == 3) {
            text += ", or " + printable(joined) + " without a thousands separator";
        }
        return text;
    }
    std::string text = "write the number alone (" + printable(number) + ")";
    if (!unit.empty()) text += ", in " + std::string(unit);
    return text;
}

}  // namespace

std::string unreadTextReason(const RowInputs& written, CommaReading commas,
                             std::string_view concentrationUnit) {
    const std::array<std::pair<Column, std::string_view>, 5> cells{{
        {Slope, written.slope},
        {Response, written.response},
        {Concentration, written.concentration},
        {MaxSignal, written.maxSignal},
        {TestedCapture, written.testedCapture},
    }};
    std::string text;
    std::string ascii;
    std::string pointed;
    for (const auto& [column, written] : cells) {
        // Read as the window is typed it: "０．５ｘ" goes on after its number as "0.5x" does.
        const std::string_view cell = withAsciiForms(written, ascii);
        if (commas != CommaReading::Unchosen && looksLikeDecimalComma(cell)) continue;
        // Read with decimal commas, "0,1 µM" is 0.1 followed by "µM". The comma made a point
        // leaves every byte in its place, so the rest is found in the cell as written.
        const std::string_view read =
            commas == CommaReading::DecimalComma ? withDecimalPoint(cell, pointed) : cell;
        const std::string_view readRest = textAfterNumber(read);
        if (readRest.empty()) continue;
        const std::string_view rest =
            cell.substr(static_cast<std::size_t>(readRest.data() - read.data()), readRest.size());
        const PlanColumn& columnRead = planColumns()[column];
        if (!text.empty()) text += "; ";
        text += std::string(columnRead.name) + " " + quoted(trimBlanks(written)) +
                " goes on after its number: " + quoted(rest) + " is not read; " +
                remedy(cell, rest, column == Concentration ? concentrationUnit : columnRead.unit);
    }
    return text;
}

}  // namespace bindora::planner
