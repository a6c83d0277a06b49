// SPDX-License-Identifier: MIT
// The least a program planning the same table could do: split each line at commas, convert the
// numbers, evaluate the model's formulas once and write the two results with the checks and the
// advice. No quoting, no field texts, no fault checks. It exists only to be timed against
// bindora-batch on the generated benchmark table, where both write the same bytes.
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "core/advice.h"
#include "core/dissociation_class.h"

namespace {

using bindora::DissociationClass;
namespace advice = bindora::advice;

// Column positions in the benchmark table.
enum Column { Class, Slope, Response, Concentration, MaxSignal, TestedCapture, ColumnCount };

// A cell that from_chars cannot read, an empty one included, leaves value at 0.
double number(std::string_view text) {
    double value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

// Rounds with nearbyint, which rounds to nearest under the default rounding mode, then writes the
// integer in decimal. 24 chars hold any 64-bit integer with its sign.
void appendWhole(std::string& out, double value) {
    char buffer[24];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer,
                                   static_cast<std::int64_t>(std::nearbyint(value)))
                         .ptr;
    out.append(buffer, end);
}

// 0 in band, 1 low, 9 high, -1 on a bound (not judged).
int judge(double ratio, double low, double high) {
    // A ratio exactly on a bound matches none of the tests and gives -1: 0.5 against low 0.5 is
    // neither below it nor strictly inside the band.
    if (ratio < low) return 1;
    if (ratio > high) return 9;
    if (ratio > low && ratio < high) return 0;
    return -1;
}

std::string_view checkText(int status) {
    // -1 and any other code give an empty cell.
    return status == 0 ? "ok" : status == 1 ? "low" : status == 9 ? "high" : "";
}

void planLine(std::string_view line, std::string& out) {
    std::string_view cells[ColumnCount];
    // Only the first six cells are read. For the last one find may return npos, and substr then
    // takes the rest of the line.
    for (std::size_t i = 0, from = 0; i < ColumnCount; ++i) {
        const std::size_t comma = line.find(',', from);
        cells[i] = line.substr(from, comma - from);
        from = comma + 1;
    }
    // A caption that matches no class leaves the class at index 1.
    const DissociationClass* cls = &bindora::dissociationClasses[1];
    for (const DissociationClass& c : bindora::dissociationClasses) {
        if (cells[Class] == c.caption) cls = &c;
    }
    const double s = number(cells[Slope]), r = number(cells[Response]);
    const double c = number(cells[Concentration]);
    const double e = number(cells[MaxSignal]), t = number(cells[TestedCapture]);

    const double k = s / r * 5.625;
    // A cubic in k. Results outside 16 to 64 are replaced by the class's straight-line estimate k
    // * m.
    double x = k * cls->a1 - cls->c0 - std::pow(k, 2.0) * cls->a2 + std::pow(k, 3.0) * cls->a3;
    if (x > 64 || x < 16) x = k * cls->m;
    const double f =
        cls->p0 - cls->p1 * x + cls->p2 * std::pow(x, 2.0) - cls->p3 * std::pow(x, 3.0);
    const double q = e / (r * f);
    // With positive e, t and q the level is t * q^(7/6), rounded: q = 1 keeps it at t. Otherwise
    // the level is 0.
    const double level = e > 0 && t > 0 && q > 0 ? std::nearbyint(t * std::pow(q, 7.0 / 6.0)) : 0;
    // With c = 10 and x = 32 this gives 10.
    const double plain = c * 32 / x;
    // Scaled by the cube root of level / t: a level of 8t doubles the concentration. With no level
    // the unrounded value is kept, and appendWhole rounds it when it is written.
    const double conc =
        level > 0 && t > 0 ? std::nearbyint(plain * std::pow(level / t, 1.0 / 3.0)) : plain;

    out += line;
    out += ',';
    appendWhole(out, conc < 0 ? 0 : conc);
    out += ',';
    // The capture cell stays empty when e or t is zero. A negative e or t still writes 0.
    if (e != 0 && t != 0) appendWhole(out, level < 0 ? 0 : level);
    const int analyte = judge(std::nearbyint(plain) / c, 0.5, 2);
    // The ligand is judged only when e and t are positive; otherwise its check cell is empty.
    const int ligand = e > 0 && t > 0 ? judge(level / t, 0.2, 5) : -1;
    out += ',';
    out += checkText(analyte);
    out += ',';
    out += checkText(ligand);
    out += ',';
    // Analyte advice takes precedence; the ligand is advised only when the analyte is in band or
    // on a bound.
    std::string_view text = advice::none;
    if (analyte == 1)
        text = advice::decreaseAnalyte;
    else if (analyte == 9)
        text = advice::increaseAnalyte;
    else if (ligand == 1)
        text = advice::decreaseLigand;
    else if (ligand == 9)
        text = advice::increaseLigand;
    // An x outside 4 to 256 replaces whatever advice the checks chose with the out-of-range text,
    // written in quotes.
    if (x > 256 || x < 4) {
        out += '"';
        out += advice::outOfRange;
        out += '"';
    } else {
        out += text;
    }
    // Two empty cells close the row, under the error and reason columns.
    out += ",,\n";
}

}  // namespace

int main(int argc, char** argv) {
    // Reads the file named by the first argument, or standard input without one. A file that
    // cannot open ends with exit code 2.
    std::FILE* in = argc > 1 ? std::fopen(argv[1], "rb") : stdin;
    if (!in) return 2;
    std::vector<char> buffer(1 << 20);
    std::string carry, out;
    bool header = true;
    // Reads in 1 MiB chunks. A line cut by a chunk's end stays in carry until its newline arrives.
    for (std::size_t n; (n = std::fread(buffer.data(), 1, buffer.size(), in)) > 0;) {
        carry.append(buffer.data(), n);
        std::size_t from = 0;
        // Only lines ending in a newline are handled, so a last line without one is never planned.
        for (std::size_t end; (end = carry.find('\n', from)) != std::string::npos; from = end + 1) {
            const std::string_view line(carry.data() + from, end - from);
            // The first line is the header; it is copied and the seven result column names are
            // added to it.
            if (header) {
                out.append(line);
                out +=
                    ",max_conc,capture_level,max_conc_check,capture_level_check,advice,error,"
                    "reason\n";
                header = false;
            } else {
                planLine(line, out);
            }
        }
        carry.erase(0, from);
        // Output is written after each chunk, so out holds no more than one chunk's lines.
        std::fwrite(out.data(), 1, out.size(), stdout);
        out.clear();
    }
    return 0;
}
