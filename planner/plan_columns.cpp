// SPDX-License-Identifier: MIT
#include "planner/plan_columns.h"

#include "core/dissociation_class.h"
#include "layout/box_meanings.h"
#include "planner/row_inputs.h"

namespace bindora::planner {

namespace {

// What labs write in their headers, each column's own name first. Matching drops case, blanks
// and underscores, so "max_signal" and "max signal" are one word; both are listed for readers.
// The class's words include the abbreviations and other languages' words that lab exports use.
constexpr std::array<std::string_view, 10> classWords{"class",
                                                      "dissociation",
                                                      "dissociation class",
                                                      "diss. class",
                                                      "diss class",
                                                      "kinetic class",
                                                      "classe",
                                                      "klasse",
                                                      "clase",
                                                      "\u30AF\u30E9\u30B9"};
constexpr std::array<std::string_view, 2> slopeWords{"slope", "initial slope"};
constexpr std::array<std::string_view, 2> responseWords{"response", "binding response"};
constexpr std::array<std::string_view, 3> concentrationWords{"concentration", "conc",
                                                             "tested concentration"};
constexpr std::array<std::string_view, 3> maxSignalWords{"max_signal", "max signal",
                                                         "expected max signal"};
constexpr std::array<std::string_view, 4> testedCaptureWords{
    "tested_capture", "tested capture", "capture level", "tested capture level"};

// The units are the window's boxes' own.
constexpr std::string_view unitOf(TextBox box) {
    return layout::boxMeaning(box).unit;
}

// "dissociation class: slow, mild, fast or wink (empty or missing: mild)", from the classes
// themselves and the class a fresh window starts with.
const std::string& classMeaning() {
    static const std::string meaning = [] {
        std::string text = "dissociation class: " + classesText();
        for (const DissociationClass& cls : dissociationClasses) {
            if (cls.option == RowInputs{}.option)
                text += " (empty or missing: " + std::string(cls.caption) + ")";
        }
        return text;
    }();
    return meaning;
}

}  // namespace

std::string classesText() {
    std::string text;
    for (std::size_t i = 0; i < dissociationClasses.size(); ++i) {
        if (i > 0) text += i + 1 == dissociationClasses.size() ? " or " : ", ";
        text += dissociationClasses[i].caption;
    }
    return text;
}

const std::array<PlanColumn, ColumnCount>& planColumns() {
    // Built on first use: the class column's meaning is written from the classes.
    static const std::array<PlanColumn, ColumnCount> columns{{
        {"class", false, false, "", classMeaning(), classWords, {"mild", "fast"}},
        {"slope",
         true,
         true,
         unitOf(TextBox::Text967),
         "initial binding slope",
         slopeWords,
         {"0.5", "2"}},
        {"response",
         true,
         true,
         unitOf(TextBox::Text975),
         "binding response",
         responseWords,
         {"30", "20"}},
        {"concentration",
         true,
         true,
         unitOf(TextBox::Text966),
         "tested concentration",
         concentrationWords,
         {"100", "10"}},
        {"max_signal",
         false,
         true,
         unitOf(TextBox::Text976),
         "expected max signal",
         maxSignalWords,
         {"100", "60"}},
        {"tested_capture",
         false,
         true,
         unitOf(TextBox::Text957),
         "tested capture level",
         testedCaptureWords,
         {"200", "150"}},
    }};
    return columns;
}

std::string columnHeading(const PlanColumn& column) {
    std::string heading(column.name);
    if (!column.unit.empty()) heading += " (" + std::string(column.unit) + ")";
    return heading;
}

}  // namespace bindora::planner
