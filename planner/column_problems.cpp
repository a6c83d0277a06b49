// SPDX-License-Identifier: MIT
#include "planner/column_problems.h"

#include <algorithm>

#include "plan/figures.h"
#include "planner/table_shape.h"

namespace bindora::planner {

namespace {

std::string cellName(const std::vector<std::string>& header, int cell, bool withoutHeader) {
    const auto at = static_cast<std::size_t>(cell);
    return "\"" + (withoutHeader ? "Column " + std::to_string(cell + 1) : header[at]) + "\"";
}

bool numberLike(std::string_view cell) {
    std::string text(cell);
    const auto comma = text.find(',');
    if (comma != std::string::npos) text[comma] = '.';
    return plan::isDecimalNumber(text);
}

}  // namespace

std::vector<ColumnProblem> columnProblems(const std::vector<std::string>& header,
                                          const std::vector<int>& matched, bool withoutHeader) {
    const auto& columns = planColumns();
    std::vector<ColumnProblem> problems;
    std::vector<int> seen;  // columns in the order of their first cell
    for (int c : matched) {
        if (c >= 0 && c < static_cast<int>(columns.size()) &&
            std::find(seen.begin(), seen.end(), c) == seen.end()) {
            seen.push_back(c);
        }
    }
    for (int c : seen) {
        ColumnProblem problem;
        for (std::size_t i = 0; i < matched.size() && i < header.size(); ++i) {
            if (matched[i] == c) problem.cells.push_back(static_cast<int>(i));
        }
        if (problem.cells.size() < 2) continue;
        problem.message = "Several columns are read as " +
                          std::string(columns[static_cast<std::size_t>(c)].name) + ": ";
        for (std::size_t k = 0; k < problem.cells.size(); ++k) {
            problem.message +=
                (k > 0 ? ", " : "") + cellName(header, problem.cells[k], withoutHeader);
        }
        problem.message += ". Keep one and set the others to \"not used\".";
        problems.push_back(std::move(problem));
    }
    std::vector<std::string_view> missing;
    for (std::size_t c = 0; c < columns.size(); ++c) {
        const bool read =
            std::find(matched.begin(), matched.end(), static_cast<int>(c)) != matched.end();
        if (columns[c].required && !read) missing.push_back(columns[c].name);
    }
    if (!missing.empty()) {
        ColumnProblem problem;
        problem.message = "No column is read as ";
        for (std::size_t k = 0; k < missing.size(); ++k) {
            problem.message += (k > 0 ? ", " : "") + std::string(missing[k]);
        }
        problem.message += std::string(" (required): choose the column that holds ") +
                           (missing.size() > 1 ? "each" : "it") + ".";
        problems.push_back(std::move(problem));
    }
    return problems;
}

bool looksWithoutHeader(const std::vector<std::string>& header, const std::vector<int>& matched) {
    return header.size() > 1 &&
           std::all_of(matched.begin(), matched.end(), [](int c) { return c < 0; }) &&
           std::any_of(header.begin(), header.end(),
                       [](const std::string& cell) { return numberLike(cell); });
}

}  // namespace bindora::planner
