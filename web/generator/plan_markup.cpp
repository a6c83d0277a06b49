// SPDX-License-Identifier: MIT
// The plan under the window: why a click computed nothing, what the last calculation judged of
// each result and on what numbers, the serial dilution from the suggested highest
// concentration, copying and printing it, and what a screen reader hears after each
// calculation. Static markup that the plan script fills in from the module's plan.
#include <array>
#include <string>
#include <string_view>

#include "bindora/version.h"
#include "day/day_list.h"
#include "plan/pipetting.h"
#include "plan/plan_model.h"
#include "plan/series.h"
#include "web/generator/html_text.h"
#include "web/generator/page_sections.h"
#include "web/module/plan_settings.h"

namespace bindora::web {

namespace {

constexpr const char* planHeading = "Dilution plan";
constexpr const char* seriesCaption = "6-point serial dilution (nM):";
constexpr const char* checksCaption = "What this calculation judged:";
constexpr const char* factorCaption = "Dilution factor";
// From anywhere in the page the plan script brings the focus to the factor with this key.
constexpr const char* factorKey = "(Alt+L)";
constexpr const char* copyCaption = "Copy plan";
constexpr const char* printCaption = "Print plan";
// Printed without a plan, the sheet says so rather than show an earlier one.
constexpr const char* sheetEmpty = "No plan: calculate first.";
constexpr const char* sheetPrinted = "Printed";

// The pipetting table's fields and columns, and who and what the plan is for.
constexpr const char* pipettingLegend = "Pipetting table (asked for once a stock is given)";
constexpr const char* stockCaption = "Stock";
constexpr const char* stockUnitCaption = "Stock unit";
constexpr const char* volumeCaption = "Volume per concentration (µL)";
constexpr const char* replicatesCaption = "Replicates";
constexpr const char* deadVolumeCaption = "Dead volume (µL)";
constexpr const char* capacityCaption = "Tube capacity (µL)";
constexpr const char* blankCaption = "Blank";
constexpr const char* repeatCaption = "Repeat one concentration as a check";
constexpr const char* repeatNone = "none";
constexpr const char* repeatInjectionsCaption = "Injections of it";
constexpr const char* pipettingTableCaption = "Pipetting, highest first";
constexpr std::array<const char*, 6> pipettingColumns{"tube", "concentration (nM)", "take (µL)",
                                                      "from", "buffer (µL)",        "final (µL)"};
constexpr const char* recordLegend = "Who and what";
struct RecordField {
    const char* id;
    const char* caption;
};
constexpr std::array<RecordField, 5> recordFields{{
    {"planAnalyte", "Analyte"},
    {"planLigand", "Ligand"},
    {"planRun", "Run or sample ID"},
    {"planOperator", "Operator"},
    {"planNote", "Note"},
}};
// The day's calculations under the plan: kept in the module for as long as the page is open.
constexpr const char* dayHeading = "The day's calculations";
constexpr const char* dayNote =
    "Kept only while this page is open: reloading or closing it forgets them, so export them to "
    "keep them.";
constexpr const char* dayEmpty = "None yet: each calculation that computes is added here.";
constexpr const char* dayBringBack = "Bring back";
constexpr const char* dayExport = "Export (CSV)";
constexpr const char* dayClear = "Clear the list";
// Bringing back fills the boxes and stops there: the user sees what came back before the
// calculation runs, and Calculate keeps it again as a new calculation.
constexpr const char* dayBroughtBack =
    "Brought back into the window: its inputs and class are in the boxes; press Calculate to "
    "calculate it again.";
constexpr const char* dayExported = "The list is saved as ";
constexpr const char* dayCleared = "The list is cleared.";

// The unit the page's list starts at.
constexpr std::string_view startingStockUnit = "µM";

// A labelled text field whose text is the user's, never completed by the browser.
void writeField(std::ostream& html, const char* id, const char* caption, std::string_view value,
                const char* size, bool number) {
    html << "<span class=\"planField\"><label for=\"" << id << "\">" << htmlText(caption)
         << "</label> <input type=\"text\" id=\"" << id << "\" value=\"" << htmlText(value)
         << "\" size=\"" << size << "\"" << (number ? " inputmode=\"decimal\"" : "")
         << " autocomplete=\"off\" spellcheck=\"false\"></span>\n";
}

// A number field of the pipetting table, named by its setting so that the plan script can say a
// refusal about it under it, where its description reads it.
void writePipettingField(std::ostream& html, const char* id, PlanSetting setting,
                         const char* caption, std::string_view value, const char* size) {
    html << "<span class=\"planField\"><label for=\"" << id << "\">" << htmlText(caption)
         << "</label> <input type=\"text\" id=\"" << id << "\" value=\"" << htmlText(value)
         << "\" size=\"" << size << "\" inputmode=\"decimal\" data-setting=\""
         << htmlText(planSettingNames[static_cast<std::size_t>(setting)])
         << "\" aria-describedby=\"" << id << "Note\" autocomplete=\"off\" spellcheck=\"false\">"
         << " <span id=\"" << id << "Note\" class=\"planFieldNote\"></span></span>\n";
}

void writePipettingFields(std::ostream& html) {
    html << "<fieldset id=\"planPipettingFields\"><legend>" << htmlText(pipettingLegend)
         << "</legend>\n";
    writePipettingField(html, "planStock", PlanSetting::Stock, stockCaption, "", "7");
    html << "<span class=\"planField\"><label for=\"planStockUnit\" class=\"unseen\">"
         << stockUnitCaption << "</label><select id=\"planStockUnit\" autocomplete=\"off\">";
    for (const plan::StockUnit& unit : plan::stockUnits) {
        if (!unit.offered) continue;
        html << "<option value=\"" << htmlText(unit.name) << "\""
             << (unit.name == startingStockUnit ? " selected" : "") << ">" << htmlText(unit.name)
             << "</option>";
    }
    html << "</select></span>\n";
    writePipettingField(html, "planVolume", PlanSetting::Volume, volumeCaption, "", "6");
    writePipettingField(html, "planReplicates", PlanSetting::Replicates, replicatesCaption, "1",
                        "3");
    writePipettingField(html, "planDeadVolume", PlanSetting::DeadVolume, deadVolumeCaption, "0",
                        "5");
    writePipettingField(html, "planCapacity", PlanSetting::Capacity, capacityCaption,
                        plan::defaultCapacityText, "6");
    html << "<span class=\"planField\"><input type=\"checkbox\" id=\"planBlank\" checked "
            "autocomplete=\"off\"> <label for=\"planBlank\">"
         << blankCaption << "</label></span>\n"
         << "<span class=\"planField\"><label for=\"planRepeat\">" << repeatCaption
         << "</label> <select id=\"planRepeat\" autocomplete=\"off\"><option value=\"none\" "
            "selected>"
         << repeatNone << "</option>";
    for (std::size_t i = 1; i <= plan::seriesPoints; ++i) html << "<option>" << i << "</option>";
    html << "</select></span>\n";
    writePipettingField(html, "planRepeatInjections", PlanSetting::RepeatInjections,
                        repeatInjectionsCaption, "1", "3");
    html << "</fieldset>\n"
         // The table the module's plan makes of them, or why it made none.
         << "<div id=\"planPipetting\" hidden>\n"
         << tableScrollStart("planPipettingScroll", "planPipettingTableCaption")
         << "<table id=\"planPipettingTable\"><caption id=\"planPipettingTableCaption\">"
         << pipettingTableCaption << "</caption>\n<thead><tr>";
    for (const char* column : pipettingColumns) {
        html << "<th scope=\"col\">" << htmlText(column) << "</th>";
    }
    html << "</tr></thead>\n<tbody></tbody></table></div>\n"
         << "<p id=\"planPipettingTotal\"></p>\n"
         << "<ul id=\"planPipettingWarnings\"></ul>\n"
         << "<p id=\"planPipettingRefusal\"></p>\n</div>\n"
         // Said when the table's refusal or warnings change, as a field is typed in too.
         << "<div id=\"planPipettingSaid\" role=\"status\" class=\"unseen\"></div>\n";
}

// The list, newest last, with what can be done with it; the plan script fills it in.
void writeDay(std::ostream& html) {
    const std::string file(plan::dayFileName);
    html << "<section id=\"day\" aria-labelledby=\"dayHeading\">\n"
         << "<h2 id=\"dayHeading\">" << htmlText(dayHeading) << "</h2>\n"
         << "<p id=\"dayNote\">" << htmlText(dayNote) << "</p>\n"
         << "<p id=\"dayEmpty\">" << htmlText(dayEmpty) << "</p>\n"
         << "<ol id=\"dayList\" aria-labelledby=\"dayHeading\" data-bring-back=\""
         << htmlText(dayBringBack) << "\"></ol>\n"
         << "<p id=\"dayActions\"><button type=\"button\" id=\"dayExport\" disabled>"
         << htmlText(dayExport) << "</button> <button type=\"button\" id=\"dayClear\" disabled>"
         << htmlText(dayClear) << "</button> <a id=\"dayDownload\" download=\"" << htmlText(file)
         << "\" hidden></a> <span id=\"dayStatus\" role=\"status\" tabindex=\"-1\" "
            "data-brought-back=\""
         << htmlText(dayBroughtBack) << "\" data-exported=\"" << htmlText(dayExported + file + ".")
         << "\" data-cleared=\"" << htmlText(dayCleared) << "\"></span></p>\n"
         << "</section>\n";
}

void writeRecordFields(std::ostream& html) {
    html << "<fieldset id=\"planRecordFields\"><legend>" << recordLegend << "</legend>\n";
    for (const RecordField& field : recordFields) {
        writeField(html, field.id, field.caption, "",
                   field.id == std::string_view("planNote") ? "40" : "14", false);
    }
    html << "</fieldset>\n";
}

std::string factorHint() {
    return "at least " + std::string(plan::minimumFactorText);
}

}  // namespace

void writePlan(std::ostream& html) {
    html << "<section id=\"plan\" aria-labelledby=\"planHeading\">\n"
         // The focused box's caption, what it holds and its unit, for a sighted keyboard user
         // (a screen reader has them as the box's name and description already).
         << "<p id=\"boxHelp\" aria-hidden=\"true\"></p>\n"
         << "<p id=\"calcNote\" hidden></p>\n"
         << "<h2 id=\"planHeading\">" << planHeading
         << "</h2>\n"
         // Over a plan kept from an earlier click: whose it is.
         << "<p id=\"planKept\" hidden></p>\n"
         << "<p id=\"planEmpty\">" << htmlText(plan::noPlanYet) << "</p>\n"
         << "<div id=\"planBody\" hidden>\n"
         // What the window left unread of each box, first: the plan is of the numbers read.
         << "<ul id=\"planUnread\" hidden></ul>\n"
         << "<div id=\"planSeriesPart\">\n"
         << "<p id=\"planSeriesCaption\">" << seriesCaption << "</p>\n"
         << "<ol id=\"planSeries\" aria-labelledby=\"planSeriesCaption\"></ol>\n</div>\n"
         // Each result with its check and the numbers it was judged on.
         << "<p id=\"planChecksCaption\">" << checksCaption << "</p>\n"
         << "<ul id=\"planChecks\" aria-labelledby=\"planChecksCaption\"></ul>\n</div>\n"
         << "<p id=\"planFactorLine\"><label for=\"planFactor\">" << factorCaption
         << "</label> <input type=\"text\" id=\"planFactor\" value=\"2\" size=\"5\" "
            "inputmode=\"decimal\" aria-keyshortcuts=\"Alt+L\" "
            "aria-describedby=\"planFactorNote\" autocomplete=\"off\" spellcheck=\"false\"> "
            "<span id=\"planFactorNote\">"
         << htmlText(factorHint()) << "</span> <span id=\"planFactorKey\">" << factorKey
         << "</span></p>\n"
         << "<p id=\"planActions\"><button type=\"button\" id=\"planCopy\" disabled>" << copyCaption
         << "</button> <button type=\"button\" id=\"planPrint\" disabled>" << printCaption
         << "</button> <span id=\"planCopied\" role=\"status\"></span></p>\n";
    writePipettingFields(html);
    writeRecordFields(html);
    writeDay(html);
    html
        // Said once after every calculation: the two results, their checks and the advice.
        << "<div id=\"announcement\" role=\"status\" class=\"unseen\"></div>\n"
        << "</section>\n"
        // Printed instead of the page: the plan on one sheet, filled in by the plan script.
        << "<section id=\"planSheet\">\n<h1>" << htmlText(plan::planTitle) << "</h1>\n"
        << "<p id=\"sheetWhen\">" << sheetPrinted
        << " <span id=\"sheetTime\"></span></p>\n<table id=\"sheetTable\"><tbody></tbody></table>\n"
        << "<div id=\"sheetPipetting\" hidden>\n<p id=\"sheetPipettingCaption\">"
        << htmlText(plan::pipettingCaption) << "</p>\n<ul id=\"sheetPipettingLines\"></ul>\n"
        << "<p id=\"sheetPipettingRefusal\"></p>\n</div>\n"
        << "<p id=\"sheetEmpty\" hidden>" << sheetEmpty << "</p>\n"
        << "<p id=\"sheetVersion\">Bindora version " << htmlText(version) << "</p>\n"
        << "</section>\n";
}

std::string planCaptions() {
    std::string text = std::string(planHeading) + std::string(plan::noPlanYet) + seriesCaption +
                       checksCaption + factorCaption + factorHint() + copyCaption + printCaption +
                       std::string(plan::planTitle) + sheetEmpty + factorKey + sheetPrinted +
                       pipettingLegend + stockCaption + stockUnitCaption + volumeCaption +
                       replicatesCaption + deadVolumeCaption + capacityCaption + blankCaption +
                       repeatCaption + repeatNone + repeatInjectionsCaption +
                       pipettingTableCaption + recordLegend + std::string(plan::pipettingCaption);
    for (const char* column : pipettingColumns) text += column;
    for (const RecordField& field : recordFields) text += field.caption;
    for (const plan::StockUnit& unit : plan::stockUnits) {
        if (unit.offered) text += unit.name;
    }
    for (const char* word : {dayHeading, dayNote, dayEmpty, dayBringBack, dayExport, dayClear,
                             dayBroughtBack, dayExported, dayCleared}) {
        text += word;
    }
    text += plan::dayFileName;
    return text;
}

}  // namespace bindora::web
