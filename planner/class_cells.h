// SPDX-License-Identifier: MIT
#pragma once

// A class column no header cell claims, found by its cells: an export headed "Type", "Kinetik"
// or in a language the header words do not know, whose every cell is slow, mild, fast or wink.
// Planned without it, every row would be mild without a word; so it is offered as the class
// column (the page waits for the user's choice, the command line warns naming it).

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/fields.h"
#include "planner/csv.h"
#include "planner/unclaimed_inputs.h"

namespace bindora::planner {

// "slow, mild, fast or wink", from the classes themselves.
std::string classesText();

// The class a cell names, without the blanks around it and in any case; nothing for a cell
// that names none (an empty one included).
std::optional<OptionButton> classNamed(std::string_view cell);

// Whether a cell, without the blanks around it, names a class (in any case).
bool isClassWord(std::string_view cell);

// Looks at the rows of a table for columns whose every non-empty cell names a class.
class ClassCellScan {
  public:
    // The candidates are the header cells no column claims (`matched` -1) before the results of
    // an earlier planning, and only while no cell is read as the class.
    ClassCellScan(const std::vector<int>& matched, std::size_t earlierResults);
    // Whether some candidate may still be a class column: rows must be read into cells.
    bool active() const { return left_ > 0; }
    void look(const csv::Record& record);
    // The columns whose every non-empty cell named a class, one at least, in header order.
    std::vector<std::size_t> found() const;

  private:
    struct Candidate {
        std::size_t cell;
        bool out = false;   // a cell named no class
        bool seen = false;  // a cell named one
    };
    std::vector<Candidate> candidates_;
    std::size_t left_ = 0;
};

// The unclaimed inputs with the class columns found by their cells: a cell already there (its
// header looked like a rate constant, say) becomes a class column. In header order.
void addClassColumns(std::vector<UnclaimedInput>& unclaimed, const std::vector<std::size_t>& found);

}  // namespace bindora::planner
