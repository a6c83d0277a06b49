// SPDX-License-Identifier: MIT
#include "planner/header_cells.h"

#include <algorithm>
#include <array>
#include <span>
#include <utility>

#include "core/dissociation_class.h"
#include "planner/plan_columns.h"
#include "planner/series_columns.h"

namespace bindora::planner {

namespace {

// Where a trailing unit in parentheses or brackets starts, or npos.
std::size_t unitStart(std::string_view cell) {
    if (cell.empty() || (cell.back() != ')' && cell.back() != ']')) return std::string_view::npos;
    return cell.rfind(cell.back() == ')' ? '(' : '[');
}

// Without blanks and underscores, in lower case.
std::string folded(std::string_view cell) {
    std::string out;
    out.reserve(cell.size());
    for (char c : cell) {
        if (isBlank(c) || c == '_') continue;
        out.push_back(c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c);
    }
    return out;
}

// Other ways labs write the columns' units; compared folded like the words.
constexpr std::array<std::pair<std::string_view, std::string_view>, 4> unitSpellings{{
    {"RU/s", "RU s-1"},
    {"RU/s", "RU*s-1"},
    {"RU/s", "RU/sec"},
    {"RU", "resonance units"},
}};

// Whether what a class header gives in brackets names the class ("class", "Klasse") or lists
// classes ("slow/mild/fast/wink", "slow, fast"), rather than a unit.
bool namesClasses(std::string_view written) {
    const std::string given = folded(written);
    const std::span<const std::string_view> classWords = planColumns()[Class].words;
    if (std::any_of(classWords.begin(), classWords.end(),
                    [&](std::string_view word) { return folded(word) == given; })) {
        return true;
    }
    std::size_t start = 0;
    while (start <= given.size()) {
        std::size_t end = given.find_first_of("/,;|", start);
        if (end == std::string::npos) end = given.size();
        const std::string_view part = std::string_view(given).substr(start, end - start);
        const bool isClass =
            std::any_of(dissociationClasses.begin(), dissociationClasses.end(),
                        [&](const DissociationClass& cls) { return folded(cls.caption) == part; });
        if (!isClass) return false;
        start = end + 1;
    }
    return true;
}

}  // namespace

std::string comparableName(std::string_view cell) {
    cell = trimBlanks(cell);
    const std::size_t unit = unitStart(cell);
    return folded(unit == std::string_view::npos ? cell : cell.substr(0, unit));
}

std::optional<std::string_view> writtenUnit(std::string_view cell) {
    cell = trimBlanks(cell);
    const std::size_t unit = unitStart(cell);
    if (unit == std::string_view::npos) return std::nullopt;
    return cell.substr(unit + 1, cell.size() - unit - 2);
}

// A header's unit must be the column's: a cell in other units ("Conc (uM)") would otherwise be
// read as nM, a thousandfold wrong without a word.
bool unitAgrees(std::string_view written, std::string_view unit) {
    const std::string given = folded(written);
    if (given.empty() || given == folded(unit)) return true;
    return std::any_of(unitSpellings.begin(), unitSpellings.end(), [&](const auto& spelling) {
        return spelling.first == unit && folded(spelling.second) == given;
    });
}

bool unitGiven(std::string_view written) {
    return !folded(written).empty();
}

std::string_view trimBlanks(std::string_view s) {
    while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && isBlank(s.back())) s.remove_suffix(1);
    return s;
}

int columnNamedBy(std::string_view cell) {
    const std::string name = comparableName(cell);
    if (name.empty()) return -1;
    for (std::size_t c = 0; c < ColumnCount; ++c) {
        const PlanColumn& column = planColumns()[c];
        for (std::string_view word : column.words) {
            if (comparableName(word) != name) continue;
            // A column without a unit (the class) is not named by a cell that gives one:
            // "Dissociation (1/s)" holds rate constants, which no class cell reads. Brackets
            // naming the class or its classes are no unit ("Class (slow/mild/fast/wink)").
            if (column.unit.empty()) {
                const std::optional<std::string_view> unit = writtenUnit(cell);
                if (unit && unitGiven(*unit) && !namesClasses(*unit)) return -1;
            }
            return static_cast<int>(c);
        }
    }
    return -1;
}

std::size_t earlierResultCells(const std::vector<std::string_view>& header) {
    // Whether the header's cells, but for the last `after` of them, end in `names`.
    const auto endsIn = [&](std::span<const std::string_view> names, std::size_t after) {
        if (header.size() < names.size() + after) return false;
        const std::size_t first = header.size() - after - names.size();
        return std::equal(names.begin(), names.end(),
                          header.begin() + static_cast<std::ptrdiff_t>(first));
    };
    // The result columns as the planner writes them, then as it wrote them before `reason`.
    const std::span<const std::string_view> layouts[] = {
        resultColumns, std::span(resultColumns).first(resultColumns.size() - 1)};
    for (const std::span<const std::string_view> results : layouts) {
        if (endsIn(seriesColumns, 0) && endsIn(results, seriesColumns.size())) {
            return results.size() + seriesColumns.size();
        }
        if (endsIn(results, 0)) return results.size();
    }
    return 0;
}

}  // namespace bindora::planner
