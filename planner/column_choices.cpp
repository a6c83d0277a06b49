// SPDX-License-Identifier: MIT
#include "planner/column_choices.h"

#include <algorithm>
#include <vector>

#include "core/dissociation_class.h"
#include "planner/concentration_units.h"
#include "planner/header_cells.h"
#include "planner/printable.h"
#include "planner/row_inputs.h"

namespace bindora::planner {

std::span<const ColumnChoice> columnChoices() {
    // Built once, on the first call. The first ColumnCount entries are the columns themselves with
    // 0 places, so an entry's index below ColumnCount equals its column. Extra concentration
    // entries follow.
    static const std::vector<ColumnChoice> choices = [] {
        std::vector<ColumnChoice> out;
        for (std::size_t c = 0; c < ColumnCount; ++c) {
            out.push_back({static_cast<int>(c), planColumns()[c].unit, 0});
        }
        for (std::size_t i = 0; i < concentrationUnits.size(); ++i) {
            const ConcentrationUnit& unit = concentrationUnits[i];
            // Assumes units with the same places are listed next to each other. Only the first
            // spelling of each run adds an entry, and its spelling is the one shown.
            const bool firstSpelling = i == 0 || concentrationUnits[i - 1].places != unit.places;
            // A unit with 0 places needs no entry of its own: the concentration column's own entry
            // already has 0 places.
            if (firstSpelling && unit.places != 0) {
                out.push_back({Concentration, unit.unit, unit.places});
            }
        }
        return out;
    }();
    return choices;
}

bool isColumnChoice(int choice) {
    return choice >= 0 && static_cast<std::size_t>(choice) < columnChoices().size();
}

std::string choiceHeading(const PlanColumn& column) {
    // Required columns and columns with a unit keep the plain heading.
    std::string heading = columnHeading(column);
    if (column.required || !column.unit.empty()) return heading;
    // Only the class has no unit: a row without one is read as the class a fresh window starts
    // with.
    for (const DissociationClass& cls : dissociationClasses) {
        // The class whose option matches a default RowInputs is the one named as the fallback.
        if (cls.option == RowInputs{}.option) {
            heading += " (optional, " + std::string(cls.caption) + " when absent)";
        }
    }
    return heading;
}

std::string choiceWords(int choice) {
    // The choice must be valid (see isColumnChoice); it is not checked here.
    const ColumnChoice& entry = columnChoices()[static_cast<std::size_t>(choice)];
    const PlanColumn& column = planColumns()[static_cast<std::size_t>(entry.column)];
    if (choice < ColumnCount) return choiceHeading(column);
    // Extra entries are always concentration units, shown as the column name followed by the unit
    // in parentheses.
    return std::string(column.name) + " (" + std::string(entry.unit) + ")";
}

std::optional<int> choiceOfUnit(int column, std::string_view written) {
    // No unit at all selects the column's own entry.
    if (!unitGiven(written)) return column;
    const PlanColumn& plan = planColumns()[static_cast<std::size_t>(column)];
    if (column == Concentration) {
        const std::optional<int> places = concentrationPlaces(written);
        if (!places) return std::nullopt;
        const auto choices = columnChoices();
        // A unit with 0 places finds the column's own entry, which comes first among entries with
        // that column and places.
        for (std::size_t i = 0; i < choices.size(); ++i) {
            if (choices[i].column == column && choices[i].places == *places) {
                return static_cast<int>(i);
            }
        }
        return std::nullopt;
    }
    // The class has no unit: a cell giving one holds something else.
    if (plan.unit.empty() || !unitAgrees(written, plan.unit)) return std::nullopt;
    return column;
}

std::string_view headerUnit(std::string_view cell, int column) {
    // A unit written in the header's usual form wins. Otherwise the cell's last blank-separated
    // word is used, but only when choiceOfUnit accepts it for this column, so a plain header word
    // is not taken for a unit.
    if (const std::optional<std::string_view> written = writtenUnit(cell)) return *written;
    cell = trimBlanks(cell);
    const std::size_t blank = cell.find_last_of(" \t");
    const std::string_view last = blank == std::string_view::npos ? cell : cell.substr(blank + 1);
    return unitGiven(last) && choiceOfUnit(column, last) ? last : std::string_view();
}

std::string choosableUnitsText(int column) {
    std::vector<ColumnChoice> entries;
    for (const ColumnChoice& entry : columnChoices()) {
        if (entry.column == column) entries.push_back(entry);
    }
    // Sorted by places; the stable sort keeps the column's own entry ahead of any others with the
    // same places.
    std::stable_sort(
        entries.begin(), entries.end(),
        [](const ColumnChoice& a, const ColumnChoice& b) { return a.places < b.places; });
    std::string text;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        // Joined as "a, b or c". For a column whose only entry has no unit, such as the class, the
        // result is empty, and the caller reports that case as "has no unit".
        if (i > 0) text += i + 1 == entries.size() ? " or " : ", ";
        text += entries[i].unit;
    }
    return text;
}

namespace {

// The cell a HEADER names, and the unit after it; nothing when none does.
struct NamedCell {
    std::size_t cell;
    std::string_view unit;
};

std::optional<std::size_t> cellWithText(const std::vector<std::string_view>& header,
                                        std::string_view text) {
    text = trimBlanks(text);
    // A header cell's own text wins over a position, so a header cell "3" is matched before the
    // third cell is.
    for (std::size_t i = 0; i < header.size(); ++i) {
        if (trimBlanks(header[i]) == text) return i;
    }
    // A position: digits only, from 1.
    if (text.empty() || text.size() > 9 ||
        !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return std::nullopt;
    }
    const std::size_t position = std::stoul(std::string(text));
    if (position < 1 || position > header.size()) return std::nullopt;
    return position - 1;
}

std::optional<NamedCell> namedCell(const std::vector<std::string_view>& header,
                                   std::string_view text) {
    // A cell's own text wins over a unit after a colon: "Zeit: min" may be a header.
    for (std::size_t i = 0; i < header.size(); ++i) {
        if (trimBlanks(header[i]) == trimBlanks(text)) return NamedCell{i, {}};
    }
    // Splits at the last colon, so "Konzentration:uM" names the cell "Konzentration" with the unit
    // "uM". A left part that names no cell falls through to reading the whole text as a position.
    const std::size_t colon = text.rfind(':');
    if (colon != std::string_view::npos) {
        if (const auto cell = cellWithText(header, text.substr(0, colon))) {
            return NamedCell{*cell, trimBlanks(text.substr(colon + 1))};
        }
    }
    if (const auto cell = cellWithText(header, text)) return NamedCell{*cell, {}};
    return std::nullopt;
}

}  // namespace

std::optional<NamedColumn> readNamedColumn(std::string_view text, std::string& error) {
    // Splits at the first '=', so the header part may itself contain '='.
    const std::size_t equals = text.find('=');
    if (equals == std::string_view::npos) {
        error = "give ROLE=HEADER, such as concentration=Konzentration:uM";
        return std::nullopt;
    }
    const std::string_view role = text.substr(0, equals);
    const std::string_view header = text.substr(equals + 1);
    const auto& columns = planColumns();
    // Roles are matched exactly, in case and spelling, against the column names.
    const auto found = std::find_if(columns.begin(), columns.end(),
                                    [&](const PlanColumn& c) { return c.name == role; });
    if (found == columns.end()) {
        error = "no column is named \"" + printable(role) + "\"; the columns are ";
        for (std::size_t c = 0; c < columns.size(); ++c) {
            // Lists the names as "a, b and c".
            error += (c > 0 ? c + 1 == columns.size() ? " and " : ", " : "") +
                     std::string(columns[c].name);
        }
        return std::nullopt;
    }
    const int column = static_cast<int>(found - columns.begin());
    if (trimBlanks(header).empty()) {
        error = "give the header cell of " + std::string(role) + " after \"=\"";
        return std::nullopt;
    }
    // The header text is kept untrimmed; namedCell trims when matching.
    return NamedColumn{column, std::string(header)};
}

std::vector<int> choiceOfNamedColumns(const std::vector<std::string_view>& header,
                                      const std::vector<NamedColumn>& named, std::string& error) {
    // One entry per header cell, -1 for a cell no column claims. On any error, `error` is set and
    // an empty vector is returned.
    std::vector<int> choice(header.size(), -1);
    std::vector<bool> claimed(ColumnCount, false);
    std::vector<bool> namedCells(header.size(), false);
    for (const NamedColumn& n : named) {
        const std::optional<NamedCell> found = namedCell(header, n.header);
        const std::string role(planColumns()[static_cast<std::size_t>(n.column)].name);
        if (!found) {
            error = "no header cell is \"" + printable(n.header) + "\" (for " + role +
                    "), nor is it a position from 1 to " + std::to_string(header.size());
            return {};
        }
        // Two roles naming the same cell are refused, whether by text, by position or by both.
        if (namedCells[found->cell]) {
            error = "the header cell \"" + printable(header[found->cell]) +
                    "\" is named for two columns";
            return {};
        }
        namedCells[found->cell] = true;
        // A claimed column is not assigned again by the header words below, so naming a column
        // overrides a header that would claim it.
        claimed[static_cast<std::size_t>(n.column)] = true;
        // Without a unit named, the header cell's own picks the entry; one that cannot be read
        // is refused by the planner as the header's.
        if (!found->unit.empty()) {
            const std::optional<int> entry = choiceOfUnit(n.column, found->unit);
            if (!entry) {
                const std::string units = choosableUnitsText(n.column);
                error = "the unit " + printable(found->unit) + " named for " + role +
                        (units.empty()
                             ? " is none: " + role + " has no unit"
                             : " is not one the planner reads it in exactly: it reads " + role +
                                   " in " + units + "; convert the column to one of them");
                return {};
            }
            // A unit given in the name overrides any unit in the header cell itself.
            choice[found->cell] = *entry;
            continue;
        }
        const std::string_view unit = headerUnit(header[found->cell], n.column);
        choice[found->cell] = choiceOfUnit(n.column, unit).value_or(n.column);
    }
    // Cells holding results of an earlier planning are not read as inputs.
    const std::size_t inputCells = header.size() - earlierResultCells(header);
    for (std::size_t i = 0; i < inputCells; ++i) {
        if (namedCells[i]) continue;
        const int column = columnNamedBy(header[i]);
        if (column < 0 || claimed[static_cast<std::size_t>(column)]) continue;
        // A header unit that cannot be read falls back to the column's own entry, as it does for
        // named cells above.
        choice[i] = choiceOfUnit(column, writtenUnit(header[i]).value_or("")).value_or(column);
    }
    return choice;
}

}  // namespace bindora::planner
