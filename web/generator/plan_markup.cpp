// SPDX-License-Identifier: MIT
// The plan under the window: why a click computed nothing, what the last calculation judged of
// each result and on what numbers, the serial dilution from the suggested highest
// concentration, copying and printing it, and what a screen reader hears after each
// calculation. Static markup that the plan script fills in from the module's plan.
#include <string>

#include "bindora/version.h"
#include "plan/plan_model.h"
#include "plan/series.h"
#include "web/generator/html_text.h"
#include "web/generator/page_sections.h"

namespace bindora::web {

namespace {

constexpr const char* planHeading = "Dilution plan";
constexpr const char* seriesCaption = "6-point serial dilution (nM):";
constexpr const char* checksCaption = "What this calculation judged:";
constexpr const char* factorCaption = "Dilution factor";
// The window's Tab round does not leave the window; the plan script gives the factor a key.
constexpr const char* factorKey = "(Alt+L)";
constexpr const char* copyCaption = "Copy plan";
constexpr const char* printCaption = "Print plan";
// Printed without a plan, the sheet says so rather than show an earlier one.
constexpr const char* sheetEmpty = "No plan: calculate first.";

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
         << "<h2 id=\"planHeading\">" << planHeading << "</h2>\n"
         << "<p id=\"planEmpty\">" << htmlText(plan::noPlanYet) << "</p>\n"
         << "<div id=\"planBody\" hidden>\n"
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
         << "</button> <span id=\"planCopied\" role=\"status\"></span></p>\n"
         // Said once after every calculation: the two results, their checks and the advice.
         << "<div id=\"announcement\" role=\"status\" class=\"unseen\"></div>\n"
         << "</section>\n"
         // Printed instead of the page: the plan on one sheet, filled in by the plan script.
         << "<section id=\"planSheet\">\n<h1>" << htmlText(plan::planTitle) << "</h1>\n"
         << "<p id=\"sheetWhen\"></p>\n<table id=\"sheetTable\"><tbody></tbody></table>\n"
         << "<p id=\"sheetEmpty\" hidden>" << sheetEmpty << "</p>\n"
         << "<p id=\"sheetVersion\">Bindora version " << htmlText(version) << "</p>\n"
         << "</section>\n";
}

std::string planCaptions() {
    return std::string(planHeading) + std::string(plan::noPlanYet) + seriesCaption + checksCaption +
           factorCaption + factorHint() + copyCaption + printCaption +
           std::string(plan::planTitle) + sheetEmpty + factorKey;
}

}  // namespace bindora::web
