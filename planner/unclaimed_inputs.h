// SPDX-License-Identifier: MIT
#pragma once

// Header cells that name no column but look like an input the planner reads under other words:
// "Capture (RU)" for the tested capture level, "Rmax" for the expected max signal, "kd" or
// "Dissociation (1/s)" where the class is meant. Such a table would plan without them and
// without a word, every row as if the lab had measured no capture or chosen no class, so the
// command line warns of them and the page asks before it plans.

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace bindora::planner {

// What a header cell looks like: the words said of it, and the column the planner would read
// such a cell as, where there is one (-1 where there is none: a rate constant is no class).
struct Lookalike {
    std::string_view what;  // "a capture level"
    int column;             // an index into planColumns(), or -1
};

// The kinds of lookalikes, in the order they are tried.
std::span<const Lookalike> lookalikes();

// The kind of a column no header cell claims whose every cell is a class (class_cells.h): an
// index into lookalikes() that lookalikeOf never gives.
std::size_t classCellsKind();

// The kind a header cell looks like (an index into lookalikes()), judged by its name without
// case, blanks, underscores and unit, and by its unit: nullopt for a cell like none of them.
std::optional<std::size_t> lookalikeOf(std::string_view cell);

// A header cell that names no column and looks like an input.
struct UnclaimedInput {
    std::size_t cell = 0;  // its place in the header
    std::size_t kind = 0;  // an index into lookalikes()
};

// The header's cells that no column claims (`matched` -1) and that look like an input, in header
// order; the last `earlierResults` cells are the results of an earlier planning and are left
// out, since the planner writes them afresh.
std::vector<UnclaimedInput> unclaimedInputs(std::span<const std::string_view> header,
                                            std::span<const int> matched,
                                            std::size_t earlierResults);

// The command line's warning of one such cell, without the program's name: the cell as
// written (through printable), what it looks like and that it is carried through unread.
std::string unclaimedWarning(const UnclaimedInput& input, std::string_view cell);

// What the page says of them before it plans, naming every cell: what each looks like and what
// the user is to choose. Empty for none.
std::string unclaimedNote(const std::vector<UnclaimedInput>& inputs,
                          const std::vector<std::string>& header);

}  // namespace bindora::planner
