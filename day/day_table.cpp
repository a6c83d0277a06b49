// SPDX-License-Identifier: MIT
#include "day/day_table.h"

#include "day/spreadsheet_text.h"
#include "planner/csv.h"
#include "planner/plan_columns.h"
#include "planner/planner.h"

namespace bindora::plan {

KeptCalculation keptCalculation(const Calculation& calculation, const Record& record) {
    KeptCalculation kept;
    for (std::size_t i = 0; i < inputBoxes.size(); ++i) kept.inputs[i] = calculation.inputs[i].text;
    kept.dissociationClass = std::string(calculation.dissociationClass);
    kept.record = record;
    return kept;
}

std::string dayTable(std::span<const KeptCalculation> kept) {
    // The table without results, planned by the planner itself: the results are then the ones
    // bindora-batch writes, and the cells are quoted by the planner's own writer.
    std::string input(csv::byteOrderMark);
    bool first = true;
    const auto cell = [&](std::string_view text) {
        if (!first) input.push_back(',');
        first = false;
        csv::appendCell(input, text);
    };
    const auto& columns = planner::planColumns();
    static_assert(planner::Slope + inputBoxes.size() == planner::ColumnCount,
                  "the planner reads the input boxes, in their order, after the class");
    for (const planner::PlanColumn& column : columns) cell(column.name);
    for (std::string_view name : dayRecordColumns) cell(name);
    input.push_back('\n');
    for (const KeptCalculation& calculation : kept) {
        first = true;
        cell(calculation.dissociationClass);
        for (const std::string& text : calculation.inputs) cell(text);
        const Record& record = calculation.record;
        // Who and what are free text a spreadsheet could take for a formula; the planner's
        // input cells are numbers and the class a caption, written as typed for it to read.
        for (const std::string* text :
             {&record.analyte, &record.ligand, &record.run, &record.operatorName, &record.note}) {
            cell(spreadsheetText(*text));
        }
        input.push_back('\n');
    }
    std::string out;
    planner::planTable(input, out);
    return out;
}

}  // namespace bindora::plan
