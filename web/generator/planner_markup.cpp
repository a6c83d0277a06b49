// SPDX-License-Identifier: MIT
// "Plan a table" below the window: static markup that the planner scripts fill in. The columns
// the planner reads, the template table and the colours of the results come from the planner's
// and the window's own tables, so that the page cannot drift from them.
#include <algorithm>
#include <array>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>

#include "core/colours.h"
#include "layout/form_layout.h"
#include "planner/concentration_units.h"
#include "planner/plan_columns.h"
#include "planner/series_columns.h"
#include "web/css_colour.h"
#include "web/generator/html_text.h"
#include "web/generator/page_sections.h"
#include "web/module/page_table_limit.h"

namespace bindora::web {

namespace {

constexpr const char* planTitle = "Plan a table";
// From anywhere in the page the page script brings the focus to the file chooser with this key.
constexpr const char* planHint =
    "Choose (Alt+P) or drop a CSV file anywhere on the page, or paste rows from a spreadsheet; "
    "the planned rows are shown below, ready to save.";
constexpr const char* columnsSummary = "The columns the planner reads, and a template table";
constexpr const char* columnsCaption = "Columns the planner reads";
// Two templates: commas and decimal points as the planner writes its own output, and semicolons
// with decimal commas, as a spreadsheet set to a decimal comma saves and opens CSV.
struct Template {
    const char* name;
    const char* text;
    char separator;
    char decimalMark;
};
constexpr std::array<Template, 2> templates{{
    {"bindora-template.csv", "Download a template table (CSV: commas, decimal points)", ',', '.'},
    {"bindora-template-semicolons.csv",
     "Download a template table (CSV: semicolons, decimal commas)", ';', ','},
}};
// A column of the lab's own that the planner carries through unread, as labs keep one.
constexpr const char* sampleHeading = "sample";
constexpr std::array<const char*, 2> sampleCells{"A1", "A2"};
constexpr const char* pasteLabel = "Rows pasted from a spreadsheet (with or without a header)";
constexpr const char* pasteButton = "Read the pasted rows";
constexpr const char* matchCaption = "How the table's columns are read";
constexpr const char* planButton = "Plan";
// Where the page keeps a header's column choices (only where the browser lets it), and the way
// to drop them.
constexpr const char* memoryNote = "Your column choices for this header are kept in this browser.";
constexpr const char* forgetButton = "Forget them";
constexpr const char* saveButton = "Save the planned table";
constexpr const char* commaPoint =
    "Read a comma between digits as a decimal point (\"0,5\" as 0.5)";
constexpr const char* commaEnds =
    "Read them as the window does: the comma ends the number (\"0,5\" as 0)";
constexpr const char* copyButton = "Copy the result (tab-separated)";
constexpr const char* seriesLabel = "Add the 6-point series";
constexpr const char* factorLabel = "Dilution factor of the series";

// What the series adds, with the plan's own lower bound of the factor.
std::string seriesNote() {
    return "Six more columns, conc_1 to conc_6: each row's max conc and each next one divided by "
           "the factor (at least " +
           std::string(plan::minimumFactorText) + ", a point as the decimal mark).";
}

// A template as a spreadsheet opens it: a byte-order mark so that it is read as UTF-8, the
// sample column, then the columns' names with their units and two rows of their examples, so
// that a new column brings its cells along.
std::string templateTable(const Template& shape) {
    std::string table = "\xEF\xBB\xBF";
    table += sampleHeading;
    for (const planner::PlanColumn& column : planner::planColumns()) {
        table += shape.separator;
        table += planner::columnHeading(column);
    }
    table += '\n';
    for (std::size_t row = 0; row < 2; ++row) {
        table += sampleCells[row];
        for (const planner::PlanColumn& column : planner::planColumns()) {
            table += shape.separator;
            std::string cell(column.examples[row]);
            std::replace(cell.begin(), cell.end(), '.', shape.decimalMark);
            table += cell;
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
    html << tableScrollStart("planColumnsScroll", "planColumnsCaption")
         << "<table id=\"planColumns\"><caption id=\"planColumnsCaption\">" << columnsCaption
         << "</caption>\n"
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
    html << "</tbody></table></div>\n";
}

}  // namespace

void writePlanner(std::ostream& html) {
    html << "<section id=\"planner\" aria-labelledby=\"planTitle\" data-table-limit=\""
         << pageTableLimit << "\" style=\"" << resultColours() << "\">\n"
         << "<label id=\"planTitle\" for=\"planFile\">" << planTitle << "</label>\n"
         << "<input type=\"file\" id=\"planFile\" "
            "accept=\".csv,.tsv,.txt,text/csv,text/tab-separated-values,text/plain\" "
            "aria-keyshortcuts=\"Alt+P\" aria-describedby=\"planFileName\">\n"
         // The file input cannot be given a file: the table planned last is named beside it.
         << "<span id=\"planFileName\"></span>\n"
         << "<p id=\"planHint\">" << planHint << "</p>\n"
         << "<details id=\"planColumnsBox\"><summary>" << columnsSummary << "</summary>\n";
    writeColumns(html);
    html << "<p class=\"planHelp\">A unit in parentheses or brackets after a word is allowed "
            "(\"Slope (RU/s)\", \"Conc [nM]\"); case, blanks and underscores do not count. "
            "A concentration in another unit of the list (\"Conc (uM)\") is read in nM, its "
            "decimal point moved; max_conc is always in nM. "
            "Commas, semicolons or tabs separate the cells.</p>\n";
    for (std::size_t i = 0; i < templates.size(); ++i) {
        html << "<p><a id=\"planTemplate" << (i == 0 ? "" : "Semicolons") << "\" download=\""
             << templates[i].name << "\" href=\"data:text/csv;charset=utf-8;base64,"
             << base64(templateTable(templates[i])) << "\">" << templates[i].text << "</a></p>\n";
    }
    html << "<p class=\"planHelp\">A column of your own, such as " << sampleHeading
         << ", is carried through to the planned table as it is.</p>\n</details>\n"
         << "<p><label for=\"planPaste\">" << pasteLabel << "</label><br>\n"
         << "<textarea id=\"planPaste\" rows=\"4\" spellcheck=\"false\" autocomplete=\"off\" "
            "wrap=\"off\"></textarea><br>\n"
         << "<button type=\"button\" id=\"planPasteRead\">" << pasteButton << "</button></p>\n"
         << "<p id=\"planProgressLine\" hidden><progress id=\"planProgress\" max=\"1\" "
            "value=\"0\" aria-labelledby=\"planTitle\"></progress> "
            "<button type=\"button\" id=\"planCancel\">Cancel</button></p>\n"
         // Where the focus goes once a plan has ended or a table was refused.
         << "<p id=\"planMessage\" role=\"status\" tabindex=\"-1\"></p>\n"
         << "<p id=\"planEncodingNote\" role=\"status\"></p>\n"
         << "<div id=\"planMatching\" hidden>\n"
         << tableScrollStart("planMatchScroll", "planMatchCaption")
         << "<table id=\"planMatchTable\"><caption id=\"planMatchCaption\">" << matchCaption
         << "</caption>\n"
         << "<thead><tr><th scope=\"col\">In the table</th><th scope=\"col\">First row</th>"
            "<th scope=\"col\">Read as</th></tr></thead>\n<tbody></tbody></table></div>\n"
         << "<p id=\"planUnclaimedNote\" role=\"status\"></p>\n"
         << "<p id=\"planMatchProblems\" role=\"status\"></p>\n"
         << "<p id=\"planMemoryLine\" hidden>" << memoryNote
         << " <button type=\"button\" id=\"planForget\">" << forgetButton
         << "</button></p>\n"
         // A question with no answer chosen at first: Plan waits for one.
         << "<fieldset id=\"planCommaOffer\" hidden><legend id=\"planCommaNote\"></legend>\n"
         << "<p><input type=\"radio\" name=\"planDecimalComma\" id=\"planDecimalComma\" "
            "value=\"point\"> <label for=\"planDecimalComma\">"
         << commaPoint << "</label></p>\n"
         << "<p><input type=\"radio\" name=\"planDecimalComma\" id=\"planCommaEnds\" "
            "value=\"ends\"> <label for=\"planCommaEnds\">"
         << commaEnds << "</label></p></fieldset>\n"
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
         << "<p id=\"planTableSeriesNote\" class=\"planHelp\">" << seriesNote()
         << "</p>\n"
         // Nothing is saved unasked: each plan offers its file here, to the button or the link.
         << "<p id=\"planSaveLine\" hidden><button type=\"button\" id=\"planSave\">" << saveButton
         << "</button> <a id=\"planDownload\"></a></p>\n"
         << "<div id=\"planResults\" hidden>\n"
         << "<p id=\"planResultsNote\"></p>\n"
         << "<p><button type=\"button\" id=\"planResultsCopy\">" << copyButton
         << "</button> "
            "<span id=\"planResultsCopied\" role=\"status\"></span></p>\n"
         << tableScrollStart("planResultsScroll", "planResultsCaption") << "\n"
         << "<table id=\"planResultTable\"><caption id=\"planResultsCaption\"></caption>"
            "<thead></thead><tbody></tbody></table>\n</div>\n</div>\n</section>\n";
}

std::string plannerCaptions() {
    std::string text = std::string(planTitle) + planHint + columnsCaption + columnsSummary +
                       pasteLabel + pasteButton + matchCaption + planButton + saveButton +
                       commaPoint + commaEnds + copyButton + seriesLabel + factorLabel +
                       seriesNote() + std::string(planner::defaultSeriesFactorText) + sampleHeading;
    for (const Template& shape : templates) text += shape.text;
    for (const planner::PlanColumn& column : planner::planColumns()) {
        text += column.name;
        text += planner::columnUnitsText(column);
        for (std::string_view word : column.words) text += word;
    }
    return text;
}

}  // namespace bindora::web
