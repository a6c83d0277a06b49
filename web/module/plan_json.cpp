// SPDX-License-Identifier: MIT
#include "web/module/plan_json.h"

#include <cstddef>
#include <string>
#include <vector>

#include "layout/box_meanings.h"
#include "layout/form_layout.h"
#include "plan/judgement.h"
#include "planner/series_columns.h"
#include "web/module/json_writer.h"
#include "web/module/plan_settings.h"

namespace bindora::web {

// The page's element of a box: the name of its layout row.
std::string_view boxName(bindora::TextBox box) {
    // A box with no layout row yields an empty name, written as an empty JSON string rather than
    // failing the answer.
    for (const bindora::layout::TextBoxRow& row : bindora::layout::textBoxes) {
        if (row.box == box) return row.name;
    }
    return {};
}

namespace {

// How a click ended, as the page's script names it.
const char* endName(bindora::plan::End end) {
    // Fault, and any value outside the listed cases, ends at "fault", so the page gets one of
    // three names.
    switch (end) {
        case bindora::plan::End::Completed:
            return "completed";
        case bindora::plan::End::ZeroInput:
            return "zeroInput";
        case bindora::plan::End::Fault:
            break;
    }
    return "fault";
}

// One result of the plan as the page draws it.
void writeResult(JsonWriter& json, const bindora::plan::ResultPlan& result) {
    // The judgement is written as the name wordsOf gives it, not as its enum value.
    json.object()
        .member("box", boxName(result.box))
        .member("name", result.name)
        .member("caption", result.caption)
        .member("unit", result.unit)
        .member("value", result.value)
        .member("judgement", bindora::plan::wordsOf(result.judgement).name)
        .member("flagged", result.flagged)
        .member("check", result.check)
        .member("basis", result.basis)
        .member("description", result.description)
        .member("line", result.line)
        .end();
}

// Serves both the plan's lines and its record lines: one object per line, in the vector's order.
void writeLines(JsonWriter& json, const std::vector<bindora::plan::PlanLine>& lines) {
    json.array(lines, [](JsonWriter& out, const bindora::plan::PlanLine& line) {
        out.object()
            .member("name", line.name)
            .member("value", line.value)
            .member("check", line.check)
            .member("basis", line.basis)
            .member("flagged", line.flagged)
            .end();
    });
}

// The pipetting table with its volumes as the plan writes them (µL to 0.1); the blank takes
// from nothing, so its take is empty.
void writePipetting(JsonWriter& json, const bindora::plan::Pipetting& pipetting) {
    using bindora::plan::microlitres;
    // The refusal comes first, with the setting it names through settingOf (empty for none) and
    // the fault, then one object per tube.
    json.object()
        .member("refusal", pipetting.refusal)
        .member("field", bindora::web::settingOf(pipetting.field))
        .member("fault", pipetting.fault)
        .key("tubes")
        .array(pipetting.tubes, [](JsonWriter& out, const bindora::plan::Tube& tube) {
            // A tube with no source (the blank) gets an empty take instead of a volume, so the
            // page shows nothing there.
            out.object()
                .member("name", tube.name)
                .member("concentration", tube.concentration)
                .member("take", tube.from.empty() ? std::string() : microlitres(tube.take))
                .member("from", tube.from)
                .member("buffer", microlitres(tube.buffer))
                .member("final", microlitres(tube.finalVolume))
                .end();
        });
    // Stock and buffer totals are volumes only when nothing was refused; a refused table sends
    // empty texts for them but still its total line.
    const bool table = pipetting.refusal.empty();
    json.key("totals")
        .object()
        .member("stock", table ? microlitres(pipetting.totalStock) : std::string())
        .member("buffer", table ? microlitres(pipetting.totalBuffer) : std::string())
        .member("line", pipetting.total)
        .end()
        .key("warnings")
        .values(pipetting.warnings)
        .key("lines")
        .values(pipetting.lines)
        .end();
}

}  // namespace

std::string planJson(const bindora::plan::Plan& plan, std::string_view when) {
    JsonWriter json;
    // The outer object stays open until the final end; each key below gets exactly one value, so
    // the writer places every comma.
    json.object().member("end", endName(plan.end)).member("hasPlan", plan.hasPlan);
    json.member("note", plan.note).key("results");
    // Results belong to a completed calculation only; the others judged nothing.
    if (plan.hasPlan) {
        // writeResult serves as the Each callable, given the writer and one result at a time.
        json.array(plan.results, writeResult);
    } else {
        // The results key still needs a value; an empty array keeps its type the same as with a
        // plan.
        json.array().end();
    }
    // factor is a nested object: value holds the number when present, else JSON null, and refusal
    // closes it.
    json.member("advice", plan.advice).key("factor").object();
    if (plan.factor.value) {
        json.member("value", *plan.factor.value);
    } else {
        json.key("value").null();
    }
    json.member("refusal", plan.factor.refusal)
        .end()
        .member("factorNote", plan.factorNote)
        .key("series")
        .values(plan.series)
        .member("seriesUnit", bindora::layout::boxMeaning(bindora::planner::seriesBox).unit)
        .member("seriesEmpty", plan.seriesEmpty)
        .member("announcement", plan.announcement)
        .key("lines");
    writeLines(json, plan.lines);
    json.key("pipetting");
    // Without a pipetting table the member is null rather than an empty object.
    if (plan.pipetting) {
        writePipetting(json, *plan.pipetting);
    } else {
        json.null();
    }
    json.key("recordLines");
    writeLines(json, plan.recordLines);
    // `when` is always written, as an empty string when no time was given.
    json.key("unread").values(plan.unread).member("kept", plan.kept);
    // end closes the object opened at the start; take moves the text out of the writer.
    return json.member("when", when).end().take();
}

namespace {

// The JSON name is operator while the field is operatorName, as operator is a reserved word in
// C++.
void writeRecord(JsonWriter& json, const bindora::plan::Record& record) {
    json.object()
        .member("analyte", record.analyte)
        .member("ligand", record.ligand)
        .member("run", record.run)
        .member("operator", record.operatorName)
        .member("note", record.note)
        .end();
}

// An entry's inputs as typed, each with its box and the caption over it.
void writeKeptInputs(JsonWriter& json, const bindora::plan::KeptCalculation& kept) {
    // The index walks kept.inputs in step with inputBoxes, so the i-th text belongs to the i-th
    // box; kept.inputs must hold at least as many texts as there are boxes.
    std::size_t i = 0;
    json.array(bindora::plan::inputBoxes, [&](JsonWriter& out, bindora::TextBox box) {
        out.object()
            .member("box", boxName(box))
            .member("caption", bindora::layout::captionOf(box))
            .member("text", kept.inputs[i++])
            .end();
    });
}

}  // namespace

std::string dayJson(const bindora::plan::DayList& list) {
    JsonWriter json;
    // The top level is an array, one object per entry in the order entries() gives.
    json.array(list.entries(), [](JsonWriter& out, const bindora::plan::DayEntry& entry) {
        out.object().member("when", entry.when).key("record");
        writeRecord(out, entry.kept.record);
        out.key("inputs");
        writeKeptInputs(out, entry.kept);
        // An entry's results are written without checking hasPlan, unlike planJson, which writes
        // an empty array for a plan that did not complete.
        out.member("class", entry.kept.dissociationClass)
            .key("results")
            .array(entry.plan.results, writeResult)
            .member("advice", entry.plan.advice)
            .member("summary", bindora::plan::daySummary(entry))
            .end();
    });
    return json.take();
}

// One object: the inputs as typed, the class and the option dayOption picks for that class.
std::string dayRowJson(const bindora::plan::KeptCalculation& kept) {
    JsonWriter json;
    json.object().key("inputs");
    writeKeptInputs(json, kept);
    return json.member("class", kept.dissociationClass)
        .member("option", bindora::plan::dayOption(kept.dissociationClass))
        .end()
        .take();
}

}  // namespace bindora::web
