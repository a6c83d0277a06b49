// SPDX-License-Identifier: MIT
// "Plan a table" below the window: static markup that the planner scripts fill in. The columns
// the planner reads, the template table and the colours of the results come from the planner's
// and the window's own tables, so that the page cannot drift from them.
#include <optional>
#include <sstream>
#include <string>
#include <string_view>

#include "core/colours.h"
#include "layout/form_layout.h"
#include "planner/concentration_units.h"
#include "planner/series_columns.h"
#include "planner/table_shape.h"
#include "web/css_colour.h"
#include "web/generator/html_text.h"
#include "web/generator/page_sections.h"
#include "web/module/page_table_limit.h"

namespace bindora::web {

namespace {

constexpr const char* planTitle = "Plan a table";
// From anywhere in the page the page script brings the focus to the file chooser with this key.
constexpr const char* planHint =
    "Choose (Alt+P) or drop a CSV file, or paste rows from a spreadsheet; the planned rows are "
    "shown below and saved as a download.";
constexpr const char* columnsSummary = "The columns the planner reads, and a template table";
constexpr const char* columnsCaption = "Columns the planner reads";
constexpr const char* templateName = "bindora-template.csv";
constexpr const char* templateText = "Download a template table (CSV)";
constexpr const char* pasteLabel = "Rows pasted from a spreadsheet (with or without a header)";
constexpr const char* pasteButton = "Read the pasted rows";
constexpr const char* matchCaption = "How the table's columns are read";
constexpr const char* planButton = "Plan";
constexpr const char* copyButton = "Copy the result (tab-separated)";
constexpr const char* seriesLabel = "Add the 6-point series";
constexpr const char* factorLabel = "Dilution factor of the series";

// What the series adds, with the plan's own lower bound of the factor.
std::string seriesNote() {
    return "Six more columns, conc_1 to conc_6: each row's max conc and each next one divided by "
           "the factor (at least " +
           std::string(plan::minimumFactorText) + ", a point as the decimal mark).";
}

// The template as a spreadsheet opens it: a byte-order mark so that it is read as UTF-8, commas
// as the planner writes its own output, decimal points, and the columns' names with their units.
std::string templateTable() {
    std::string table = "\xEF\xBB\xBF";
    bool first = true;
    for (const planner::PlanColumn& column : planner::planColumns()) {
        if (!first) table += ',';
        first = false;
        table += planner::columnHeading(column);
    }
    table += '\n';
    // Two rows from the columns' own examples, so that a new column brings its cells along.
    for (std::size_t row = 0; row < 2; ++row) {
        first = true;
        for (const planner::PlanColumn& column : planner::planColumns()) {
            if (!first) table += ',';
            first = false;
            table += column.examples[row];
        }
        table += '\n';
    }
    return table;
}

// The colours a result cell takes: the window's output box colours when the check flags it or
// passes it, and the box's colours on opening when there is no check.
std::string resultColours() {
    const auto& boxes = layout::textBoxes;
    auto startOf = [&](TextBox box, bool fore) -> std::string {
        for (const layout::TextBoxRow& row : boxes) {
            if (row.box != box) continue;
            const std::optional<Colour>& c = fore ? row.fore : row.back;
            // A box without its own colour has the boxes' own (window.css: Field, FieldText).
            return c ? cssColour(*c) : (fore ? "FieldText" : "Field");
        }
        return fore ? "FieldText" : "Field";
    };
    std::ostringstream css;
    css << "--plan-flagged-fore:" << cssColour(colours::alert.fore)
        << ";--plan-flagged-back:" << cssColour(colours::alert.back)
        << ";--plan-passed-fore:" << cssColour(colours::normal.fore)
        << ";--plan-passed-back:" << cssColour(colours::normal.back)
        << ";--plan-max-conc-fore:" << startOf(TextBox::Text956, true)
        << ";--plan-max-conc-back:" << startOf(TextBox::Text956, false)
        << ";--plan-capture-fore:" << startOf(TextBox::Text965, true)
        << ";--plan-capture-back:" << startOf(TextBox::Text965, false);
    return css.str();
}

void writeColumns(std::ostream& html) {
    html << "<table id=\"planColumns\"><caption>" << columnsCaption << "</caption>\n"
         << "<thead><tr><th scope=\"col\">Column</th><th scope=\"col\">Unit</th>"
            "<th scope=\"col\">Header words</th></tr></thead>\n<tbody>\n";
    for (const planner::PlanColumn& column : planner::planColumns()) {
        html << "<tr><th scope=\"row\">" << htmlText(column.name)
             << (column.required ? "" : " <span class=\"planOptional\">(optional)</span>")
             << "</th><td>" << htmlText(planner::columnUnitsText(column)) << "</td><td>";
        bool first = true;
        for (std::string_view word : column.words) {
            html << (first ? "" : ", ") << htmlText(word);
            first = false;
        }
        html << "</td></tr>\n";
    }
    html << "</tbody></table>\n";
}

}  // namespace

void writePlanner(std::ostream& html) {
    html << "<section id=\"planner\" aria-labelledby=\"planTitle\" data-table-limit=\""
         << pageTableLimit << "\" style=\"" << resultColours() << "\">\n"
         << "<label id=\"planTitle\" for=\"planFile\">" << planTitle << "</label>\n"
         << "<input type=\"file\" id=\"planFile\" "
            "accept=\".csv,.tsv,.txt,text/csv,text/tab-separated-values,text/plain\" "
            "aria-keyshortcuts=\"Alt+P\">\n"
         << "<p id=\"planHint\">" << planHint << "</p>\n"
         << "<details id=\"planColumnsBox\"><summary>" << columnsSummary << "</summary>\n";
    writeColumns(html);
    html << "<p class=\"planHelp\">A unit in parentheses or brackets after a word is allowed "
            "(\"Slope (RU/s)\", \"Conc [nM]\"); case, blanks and underscores do not count. "
            "A concentration in another unit of the list (\"Conc (uM)\") is read in nM, its "
            "decimal point moved; max_conc is always in nM. "
            "Commas, semicolons or tabs separate the cells.</p>\n"
         << "<p><a id=\"planTemplate\" download=\"" << templateName
         << "\" href=\"data:text/csv;charset=utf-8;base64," << base64(templateTable()) << "\">"
         << templateText << "</a></p>\n</details>\n"
         << "<p><label for=\"planPaste\">" << pasteLabel << "</label><br>\n"
         << "<textarea id=\"planPaste\" rows=\"4\" spellcheck=\"false\" autocomplete=\"off\" "
            "wrap=\"off\"></textarea><br>\n"
         << "<button type=\"button\" id=\"planPasteRead\">" << pasteButton << "</button></p>\n"
         << "<p id=\"planProgressLine\" hidden><progress id=\"planProgress\" max=\"1\" "
            "value=\"0\" aria-labelledby=\"planTitle\"></progress> "
            "<button type=\"button\" id=\"planCancel\">Cancel</button></p>\n"
         // Where the focus goes once a plan has ended or a table was refused.
         << "<p id=\"planMessage\" role=\"status\" tabindex=\"-1\"></p>\n"
         << "<div id=\"planMatching\" hidden>\n"
         << "<table id=\"planMatchTable\"><caption>" << matchCaption << "</caption>\n"
         << "<thead><tr><th scope=\"col\">In the table</th><th scope=\"col\">First row</th>"
            "<th scope=\"col\">Read as</th></tr></thead>\n<tbody></tbody></table>\n"
         << "<p id=\"planMatchProblems\" role=\"status\"></p>\n"
         << "<div id=\"planCommaOffer\" hidden><p id=\"planCommaNote\"></p>\n"
         << "<p><input type=\"checkbox\" id=\"planDecimalComma\" "
            "aria-describedby=\"planCommaNote\"> <label for=\"planDecimalComma\">Read a comma "
            "between digits as a decimal point (\"0,5\" as 0.5)</label></p></div>\n"
         << "<p><button type=\"button\" id=\"planStart\" aria-describedby=\"planMatchProblems\">"
         << planButton << "</button></p>\n"
         << "</div>\n"
         // After the matching and its Plan button: from the paste box the keyboard goes straight
         // on to the matching of the table just read. Before a table is read the matching is
         // hidden, and the series line follows the paste box.
         << "<p id=\"planTableSeriesLine\"><input type=\"checkbox\" id=\"planTableSeries\" "
            "aria-describedby=\"planTableSeriesNote\"> <label for=\"planTableSeries\">"
         << seriesLabel << "</label> <label for=\"planTableFactor\">" << factorLabel
         << "</label> <input type=\"text\" id=\"planTableFactor\" value=\""
         << planner::defaultSeriesFactorText
         << "\" size=\"5\" maxlength=\"32\" inputmode=\"decimal\" spellcheck=\"false\" "
            "autocomplete=\"off\" aria-describedby=\"planTableSeriesNote\"></p>\n"
         << "<p id=\"planTableSeriesNote\" class=\"planHelp\">" << seriesNote() << "</p>\n"
         << "<p><a id=\"planDownload\" hidden></a></p>\n"
         << "<div id=\"planResults\" hidden>\n"
         << "<p id=\"planResultsNote\"></p>\n"
         << "<p><button type=\"button\" id=\"planResultsCopy\">" << copyButton
         << "</button> "
            "<span id=\"planResultsCopied\" role=\"status\"></span></p>\n"
         << "<div id=\"planResultsScroll\" tabindex=\"0\" role=\"region\" "
            "aria-labelledby=\"planResultsCaption\">\n"
         << "<table id=\"planResultTable\"><caption id=\"planResultsCaption\"></caption>"
            "<thead></thead><tbody></tbody></table>\n</div>\n</div>\n</section>\n";
}

std::string plannerCaptions() {
    std::string text = std::string(planTitle) + planHint + columnsCaption + templateText +
                       columnsSummary + pasteLabel + pasteButton + matchCaption + planButton +
                       copyButton + seriesLabel + factorLabel + seriesNote() +
                       std::string(planner::defaultSeriesFactorText);
    for (const planner::PlanColumn& column : planner::planColumns()) {
        text += column.name;
        text += planner::columnUnitsText(column);
        for (std::string_view word : column.words) text += word;
    }
    return text;
}

}  // namespace bindora::web
