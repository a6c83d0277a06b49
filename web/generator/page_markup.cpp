// SPDX-License-Identifier: MIT
// The page's markup and per-control rules, written from the window's layout tables so that a
// control changed there moves in both editions. Static markup paints at once; the scripts at
// the end only wire the handlers and start the core.
#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <sstream>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "assets/curve_table.h"
#include "core/advice.h"
#include "layout/box_meanings.h"
#include "layout/fault_text.h"
#include "layout/form_layout.h"
#include "web/css_colour.h"
#include "web/generator/html_text.h"
#include "web/generator/page_parts.h"
#include "web/generator/page_sections.h"
#include "web/module/plan_status.h"

namespace bindora::web {

namespace {

using std::string_view;

constexpr const char* faultCloseCaption = "OK";
// Shown over the window when the calculation cannot start: scripts off, a browser too old for
// the page's script or its WebAssembly core, or the core refused. "Calculate" and "Plan a
// table" then say the same. The versions are the oldest that have every feature the page uses.
constexpr const char* coreFailureText =
    "Bindora cannot calculate in this browser: it is too old, or it does not run the page's "
    "script or its WebAssembly. Open this file in Chrome or Edge 95, Firefox 100 or Safari 15.4, "
    "or a later version of one of them.";

// Where a control's container puts it: frames' children are measured from the frame's corner.
struct Offset {
    int left = 0;
    int top = 0;
};

Offset containerOffset(const char* container) {
    if (container == nullptr) return {};
    for (const layout::FrameRow& frame : layout::frames) {
        if (string_view(frame.name) == container) return {frame.rect.left, frame.rect.top};
    }
    std::abort();  // the tables name only their own frames
}

// Bottommost first: the window's list from its end, each frame followed by what it holds.
std::vector<string_view> paintingOrder() {
    std::vector<string_view> order;
    const auto appendBottomUp = [&order](const auto& topmostFirst) {
        for (auto name = topmostFirst.rbegin(); name != topmostFirst.rend(); ++name) {
            order.emplace_back(*name);
        }
    };
    for (auto name = layout::windowStacking.rbegin(); name != layout::windowStacking.rend();
         ++name) {
        order.emplace_back(*name);
        if (string_view(*name) == "Frame2") appendBottomUp(layout::frame2Stacking);
        if (string_view(*name) == "Frame3") appendBottomUp(layout::frame3Stacking);
    }
    return order;
}

const layout::BoxMeaning& boxDescription(string_view box) {
    for (const layout::BoxMeaning& d : layout::boxMeanings) {
        if (box == d.box) return d;
    }
    std::abort();
}

int stackLevel(string_view name) {
    static const std::vector<string_view> order = paintingOrder();
    for (std::size_t i = 0; i < order.size(); ++i) {
        if (order[i] == name) return static_cast<int>(i) + 1;
    }
    std::abort();
}

// Position in the sequential focus order, counted from 1; 0 for controls outside it.
int tabIndex(string_view name) {
    for (std::size_t i = 0; i < layout::tabOrder.size(); ++i) {
        if (layout::tabOrder[i] == name) return static_cast<int>(i) + 1;
    }
    return 0;
}

// A tooltip as a description reads it: without the line ends the window's tooltips carry.
std::string tooltipText(string_view tooltip) {
    while (!tooltip.empty() &&
           (tooltip.back() == '\n' || tooltip.back() == '\r' || tooltip.back() == ' ')) {
        tooltip.remove_suffix(1);
    }
    return std::string(tooltip);
}

std::string px(int twips) {
    return std::to_string(pixels(twips)) + "px";
}

std::string fontFamilies() {
    std::string families = fonts::family;
    for (const char* face : fonts::standIns) families += std::string(", \"") + face + "\"";
    return families + ", sans-serif";
}

std::string fontRule(const FontStyle& font) {
    std::ostringstream rule;
    rule << "font:" << (font.italic ? "italic " : "") << font.weight << ' ' << font.points * 96 / 72
         << "px " << fontFamilies() << ';';
    if (font.underline) rule << "text-decoration:underline;";
    return rule.str();
}

class Writer {
  public:
    explicit Writer(const PageParts& parts) : parts_(parts) {}

    std::string page() {
        html_ << "<!DOCTYPE html>\n<!-- SPDX-License-Identifier: MIT -->\n<html "
                 "lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
              << "<meta name=\"viewport\" content=\"width=device-width\">\n"
              << "<title>" << htmlText(layout::windowCaption) << "</title>\n"
              << "<link rel=\"icon\" href=\"data:image/x-icon;base64," << base64(parts_.icon)
              << "\">\n<style>\n";
        fontFaces();
        html_ << parts_.pageStyle;
        controlRules();
        // With scripts off nothing would run: the message says so from the start.
        html_ << "</style>\n<noscript><style>#coreFailure{display:block !important;}</style>"
                 "</noscript>\n</head>\n<body>\n";
        writeWelcome(html_);
        html_ << "<main id=\"stage\">\n<div id=\"Form1\">\n";
        readingOrder();
        html_ << "</div>\n<div id=\"belowWindow\">\n";
        writePlan(html_);
        writePlanner(html_);
        html_ << "</div>\n";
        html_ << "<p id=\"coreFailure\" role=\"alert\" hidden>" << htmlText(coreFailureText)
              << "</p>\n</main>\n";
        faultDialog();
        coreModule();
        plannerWorker();
        html_ << "<script>\n" << parts_.pageScript << "\n</script>\n";
        // Runs in browsers that cannot even read the page's script: that script marks the page
        // once it has wired the window; without the mark the user gets the message.
        html_ << "<script>\nif (document.documentElement.getAttribute('data-wired') !== 'true') "
                 "document.getElementById('coreFailure').removeAttribute('hidden');\n</script>\n"
              << "</body>\n</html>\n";
        return html_.str();
    }

  private:
    // The WebAssembly core as inert text, in two blocks: its bytes (base64) and its loader with
    // the bytes taken out. The page script decodes and compiles the bytes itself, so that the
    // browser compiles them off the main thread while the window is being laid out.
    void coreModule() {
        const std::string& script = parts_.coreModuleScript;
        constexpr string_view bytesPrefix =
            "wasmBinaryFile=\"data:application/octet-stream;base64,";
        const std::size_t at = script.find(bytesPrefix);
        if (at == std::string::npos || script.find(bytesPrefix, at + 1) != std::string::npos) {
            throw std::runtime_error("the core module does not carry its bytes as one data URL");
        }
        const std::size_t begin = at + bytesPrefix.size();
        const std::size_t end = script.find('"', begin);
        if (end == std::string::npos)
            throw std::runtime_error("the core module's data URL is not closed");
        const std::string loader = script.substr(0, begin) + script.substr(end);
        mustStayInBlock(loader, "the core module's loader");
        html_ << "<script type=\"text/plain\" id=\"bindoraWasm\">"
              << string_view(script).substr(begin, end - begin) << "</script>\n"
              << "<script type=\"text/plain\" id=\"bindoraCore\">\n"
              << loader << "\n</script>\n";
    }

    // The planner's worker's own code as inert text too: the page script makes the worker's
    // source of the module's loader and this, so the worker is built from nothing of the page's.
    void plannerWorker() {
        mustStayInBlock(parts_.workerScript, "the planner's worker");
        html_ << "<script type=\"text/plain\" id=\"bindoraPlanWorker\">\n"
              << parts_.workerScript << "</script>\n";
    }

    // Text inside a script block: either of these would end the block early or keep it open past
    // its end tag.
    static void mustStayInBlock(const std::string& text, const std::string& what) {
        std::string lower(text.size(), ' ');
        std::transform(text.begin(), text.end(), lower.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        if (lower.find("</script") != std::string::npos ||
            lower.find("<!--") != std::string::npos) {
            throw std::runtime_error(what + " would end its script block early");
        }
    }

    void fontFaces() {
        for (const PageParts::Face& face : parts_.faces) {
            html_ << "@font-face{font-family:\"" << fonts::standIns.front()
                  << "\";font-weight:" << face.weight
                  << ";font-style:" << (face.italic ? "italic" : "normal")
                  << ";src:url(data:font/woff;base64," << base64(face.woff)
                  << ") format(\"woff\");}\n";
        }
    }

    void place(string_view name, Offset offset, const TwipsRect& r) {
        css_ << '#' << name << "{left:" << pixels(offset.left) + pixels(r.left)
             << "px;top:" << pixels(offset.top) + pixels(r.top) << "px;width:" << px(r.width)
             << ";height:" << px(r.height) << ";z-index:" << stackLevel(name) << ";";
    }

    void controlRules() {
        for (const layout::FrameRow& f : layout::frames) {
            place(f.name, {}, f.rect);
            css_ << "}\n#" << f.name << ">span{" << fontRule(fonts::frameCaption)
                 << "color:" << cssColour(layout::frameCaptionColour) << ";}\n";
        }
        for (const layout::TextBoxRow& t : layout::textBoxes) {
            place(t.name, {}, t.rect);
            css_ << fontRule(t.font);
            if (t.fore) css_ << "color:" << cssColour(*t.fore) << ';';
            if (t.back) css_ << "background-color:" << cssColour(*t.back) << ';';
            css_ << "}\n";
        }
        for (const layout::LabelRow& l : layout::labels) {
            place(l.name, containerOffset(l.container), l.rect);
            css_ << fontRule(l.font);
            if (l.fore) css_ << "color:" << cssColour(*l.fore) << ';';
            css_ << "}\n";
        }
        for (const layout::OptionRow& o : layout::options) {
            place(o.name, {}, o.rect);
            css_ << fontRule(layout::optionFont) << "}\n";
        }
        place(layout::calculateButton.name, {}, layout::calculateButton.rect);
        css_ << fontRule(layout::calculateButton.font) << "}\n";
        for (const layout::PictureRow& p : layout::pictures) {
            place(p.name, {}, p.rect);
            css_ << "}\n";
        }
        for (const layout::LineRow& l : layout::lines) {
            const Offset o = containerOffset(l.container);
            // Both end pixels lie inside the box.
            const int left = pixels(o.left) + pixels(std::min(l.x1, l.x2));
            const int top = pixels(o.top) + pixels(std::min(l.y1, l.y2));
            css_ << '#' << l.name << "{left:" << left << "px;top:" << top
                 << "px;width:" << std::abs(pixels(l.x2) - pixels(l.x1)) + 1
                 << "px;height:" << std::abs(pixels(l.y2) - pixels(l.y1)) + 1
                 << "px;z-index:" << stackLevel(l.name) << ";}\n";
            linePixels(l);
        }
        css_ << ".line::before{content:\"\";position:absolute;width:1px;height:1px;background:"
             << cssColour(layout::lineColour) << ";color:" << cssColour(layout::lineColour)
             << ";}\n";
        html_ << css_.str();
    }

    // The markup in reading order, which a screen reader follows: the window's bands from top
    // to bottom, each frame as a group named by its caption holding what lies in it, in tab
    // order within the band. The z-index of each control keeps the window's painting order;
    // the groups are unpositioned, so their controls stay placed and stacked on the window.
    void readingOrder() {
        struct Band {
            const char* frame;  // nullptr: controls on the window, outside every frame
            const char* role;
            std::vector<string_view> controls;
        };
        const std::array<Band, 4> bands{{
            {"Frame1", "radiogroup", {"Frame1", "Option1", "Option2", "Option3", "Option4"}},
            {nullptr, nullptr, {"Picture1", "Picture2", "Picture3", "Picture4"}},
            {"Frame2",
             "group",
             {"Frame2", "Label1", "Text967", "Line4", "Line5", "Label2", "Text975", "Line8",
              "Line9", "Label3", "Text966", "Line1", "Line2", "Line3", "Label4", "Text956"}},
            {"Frame3",
             "group",
             {"Frame3", "Label7", "Text976", "Line11", "Line10", "Label8", "Text957", "Line14",
              "Line13", "Line12", "Label9", "Text965"}},
        }};
        std::vector<string_view> written;
        for (const Band& band : bands) {
            if (band.frame) {
                html_ << "<div id=\"" << band.frame << "Group\" class=\"group\" role=\""
                      << band.role << "\" aria-labelledby=\"" << band.frame << "\">\n";
            }
            for (const string_view name : band.controls) {
                control(name);
                written.push_back(name);
            }
            if (band.frame) html_ << "</div>\n";
        }
        for (const string_view name : {"Label13", "Label11", "Command1", "Label5", "Picture5"}) {
            control(name);
            written.push_back(name);
        }
        // Every control of the window, once.
        if (written.size() != paintingOrder().size()) std::abort();
        for (const string_view name : paintingOrder()) {
            if (std::count(written.begin(), written.end(), name) != 1) std::abort();
        }
        // What each box is, with its unit; and for a result, its check once it is flagged.
        html_ << "<div id=\"boxDescriptions\" hidden>\n";
        for (const layout::BoxMeaning& d : layout::boxMeanings) {
            html_ << "<span id=\"" << d.box << "Description\">" << htmlText(d.meaning) << ", in "
                  << htmlText(d.unit) << ".</span>\n";
            if (d.result) html_ << "<span id=\"" << d.box << "Check\"></span>\n";
        }
        // Each class as its option's tooltip describes it, with its kd range: a tooltip only a
        // mouse reaches.
        for (const layout::OptionRow& o : layout::options) {
            html_ << "<span id=\"" << o.name << "Description\">" << htmlText(tooltipText(o.tooltip))
                  << "</span>\n";
        }
        html_ << "</div>\n";
    }

    // Every stop is in the page's focus order in the place of its markup (tabindex 0); the
    // window's own order, which differs from the reading order, is its position in data-tab,
    // and the page script moves the focus along it.
    void tabIndexAttribute(string_view name) {
        if (const int index = tabIndex(name))
            html_ << " tabindex=\"0\" data-tab=\"" << index << '"';
    }

    void control(string_view name) {
        for (const layout::FrameRow& f : layout::frames) {
            if (name == f.name) {
                // The group around the frame's controls takes its name from the frame: its caption.
                html_ << "<div id=\"" << f.name << "\" class=\"frame\"><span>"
                      << htmlText(f.caption) << "</span></div>\n";
            }
        }
        for (const layout::TextBoxRow& t : layout::textBoxes) {
            if (name == t.name) {
                html_ << "<input type=\"text\" id=\"" << t.name << "\" class=\"box\"";
                tabIndexAttribute(name);
                // The focus starts in the first stop, set by the browser as it first renders
                // the page rather than by a script that would lay the page out early.
                if (tabIndex(name) == 1) html_ << " autofocus";
                const layout::BoxMeaning& d = boxDescription(t.name);
                html_ << " aria-labelledby=\"" << t.captionLabel << "\" aria-describedby=\""
                      << t.name << "Description"
                      << (d.result ? std::string(" ") + t.name + "Check" : "") << "\" data-unit=\""
                      << htmlText(d.unit) << "\" autocomplete=\"off\" spellcheck=\"false\">\n";
            }
        }
        for (const layout::LabelRow& l : layout::labels) {
            if (name == l.name) label(l);
        }
        for (const layout::OptionRow& o : layout::options) {
            if (name == o.name) {
                html_ << "<label id=\"" << o.name << "\" class=\"option\" title=\""
                      << htmlText(o.tooltip)
                      << "\"><input type=\"radio\" name=\"dissociation\" value=\""
                      << htmlText(o.caption) << "\" data-control=\"" << o.name
                      << "\" aria-describedby=\"" << o.name << "Description\"";
                tabIndexAttribute(name);
                html_ << (o.selected ? " checked" : "") << ">" << htmlText(o.caption)
                      << "</label>\n";
            }
        }
        if (name == layout::calculateButton.name) {
            html_ << "<button type=\"button\" id=\"" << layout::calculateButton.name << '"';
            tabIndexAttribute(name);
            html_ << ">" << htmlText(layout::calculateButton.caption) << "</button>\n";
        }
        for (const layout::PictureRow& p : layout::pictures) {
            if (name == p.name) picture(p);
        }
        for (const layout::LineRow& l : layout::lines) {
            if (name == l.name) line(l);
        }
    }

    void label(const layout::LabelRow& l) {
        html_ << "<div id=\"" << l.name << "\" class=\"label" << (l.command ? " command" : "")
              << '"';
        if (l.tooltip) html_ << " title=\"" << htmlText(l.tooltip) << '"';
        // A label that runs a handler is a button to the keyboard and to a screen reader too,
        // named by its caption; the page script puts it after the window's own stops.
        if (l.command) html_ << " role=\"button\" tabindex=\"0\"";
        if (string_view(l.name) == "Label13") {
            // Read in its place; the page's announcement after each calculation says the advice
            // once, with the results, so the line itself is not live.
            html_ << " role=\"note\" aria-label=\"" << layout::adviceLineDescription << '"';
        }
        // A box's caption names the box; read once, as its name, not again as text beside it.
        for (const layout::TextBoxRow& t : layout::textBoxes) {
            if (string_view(t.captionLabel) == l.name) html_ << " aria-hidden=\"true\"";
        }
        html_ << '>' << htmlText(l.caption) << "</div>\n";
    }

    void picture(const layout::PictureRow& p) {
        html_ << "<div id=\"" << p.name << "\" class=\"picture\" role=\"img\" aria-label=\""
              << htmlText(p.accessibleName) << "\" aria-description=\""
              << htmlText(p.accessibleDescription) << '"';
        tabIndexAttribute(p.name);
        html_ << (p.visible ? "" : " hidden") << '>';
        if (p.curve) {
            // The curve table's rows, top and bottom per column, and its colours, drawn by the
            // page script.
            const auto curve = static_cast<assets::CurveClass>(*p.curve);
            html_ << "<canvas width=\"" << assets::thumbnailWidth << "\" height=\""
                  << assets::thumbnailHeight << "\" data-paper=\""
                  << cssColour(assets::thumbnailPaper) << "\" data-ink=\""
                  << cssColour(assets::thumbnailInk) << "\" data-runs=\"";
            for (int x = 0; x < assets::thumbnailWidth; ++x) {
                const assets::ColumnRun run = assets::curveRun(curve, x);
                html_ << (x ? "," : "") << run.top << ',' << run.bottom;
            }
            html_ << "\"></canvas>";
        } else {
            // Decoded on first show, as the window does: the picture costs the start nothing.
            html_ << "<img alt=\"\" width=\"" << pixels(layout::clientWidth) << "\" height=\""
                  << pixels(layout::clientHeight) << "\" data-src=\"data:image/png;base64,"
                  << base64(parts_.aboutPicture) << "\">";
        }
        html_ << "</div>\n";
    }

    void line(const layout::LineRow& l) {
        html_ << "<div id=\"" << l.name << "\" class=\"line\" aria-hidden=\"true\"></div>\n";
    }

    // The pixels of the line, walked with Bresenham's method: exact at every scale. A
    // pixel-sized mark stands at the first end and a shadow of it on every further pixel: the
    // cheapest exact drawing a page has (an inline picture per line costs its first paint).
    void linePixels(const layout::LineRow& l) {
        // Relative to the line's own box, whose corner is the smaller end in each direction.
        const int x0 = std::min(pixels(l.x1), pixels(l.x2));
        const int y0 = std::min(pixels(l.y1), pixels(l.y2));
        int x = pixels(l.x1) - x0, y = pixels(l.y1) - y0;
        const int toX = pixels(l.x2) - x0, toY = pixels(l.y2) - y0;
        const int dx = std::abs(toX - x), dy = -std::abs(toY - y);
        const int stepX = x < toX ? 1 : -1, stepY = y < toY ? 1 : -1;
        const int firstX = x, firstY = y;
        css_ << '#' << l.name << "::before{left:" << firstX << "px;top:" << firstY << "px";
        const char* separator = ";box-shadow:";
        for (int error = dx + dy;;) {
            if (x != firstX || y != firstY) {
                css_ << separator << x - firstX << "px " << y - firstY << "px";
                separator = ",";
            }
            if (x == toX && y == toY) break;
            const int doubled = 2 * error;
            if (doubled >= dy) {
                error += dy;
                x += stepX;
            }
            if (doubled <= dx) {
                error += dx;
                y += stepY;
            }
        }
        css_ << ";}\n";
    }

    void faultDialog() {
        html_ << "<dialog id=\"faultDialog\" aria-labelledby=\"faultTitle\" "
                 "aria-describedby=\"faultMessage\">\n<p id=\"faultTitle\">"
              << htmlText(layout::faultBoxTitle) << "</p>\n<p id=\"faultMessage\"></p>\n"
              << "<button type=\"button\" id=\"faultClose\">" << faultCloseCaption
              << "</button>\n</dialog>\n";
    }

    const PageParts& parts_;
    std::ostringstream html_;
    std::ostringstream css_;
};

}  // namespace

std::string pageHtml(const PageParts& parts) {
    return Writer(parts).page();
}

std::string planStatusScript() {
    return "// SPDX-License-Identifier: MIT\n"
           "// Written by the page generator from the module's table of planner statuses: the\n"
           "// numbers the module's calls return, by name.\n"
           "const bindoraPlanStatus = Object.freeze(" +
           planStatusJson() + ");\n";
}

std::string pageCaptions() {
    std::string text = welcomeCaptions();
    text += plannerCaptions();
    text += planCaptions();
    text += faultCloseCaption;
    text += coreFailureText;
    for (const layout::FrameRow& f : layout::frames) text += f.caption;
    for (const layout::LabelRow& l : layout::labels) text += l.caption;
    for (const layout::OptionRow& o : layout::options) text += o.caption;
    text += layout::calculateButton.caption;
    // Every advice line the calculation can write, from the calculation's own list of them.
    for (string_view advice : advice::all) text += advice;
    return text;
}

}  // namespace bindora::web
