// SPDX-License-Identifier: MIT
// bindora-batch: plans a whole panel of analytes from a CSV table, one fresh window per row.

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <functional>
#include <new>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "bindora/version.h"
#include "planner/column_choices.h"
#include "planner/column_problems.h"
#include "planner/concentration_units.h"
#include "planner/input_source.h"
#include "planner/plan_summary.h"
#include "planner/planner.h"
#include "planner/printable.h"
#include "planner/series_columns.h"
#include "planner/table_shape.h"
#include "planner/usable_processors.h"

namespace {

// More threads than this would only add memory.
constexpr unsigned maxWorkers = 256;

// Caps the planner's count of usable processors at maxWorkers, so a process allowed 512 processors
// gets 256 by default; the same figure is shown in --help.
unsigned defaultWorkers() {
    return std::min(bindora::planner::usableProcessors(), maxWorkers);
}

// The input columns and their words, from the planner's own table.
std::string columnsText() {
    // Each column becomes two lines: its name, meaning, unit and, for number columns only, whether
    // it is required, then the words a header cell may use, indented to the same column as the
    // meaning.
    std::string text;
    for (const bindora::planner::PlanColumn& column : bindora::planner::planColumns()) {
        std::string line = "  " + std::string(column.name);
        // Pads to 18 characters but always leaves at least one blank: "  slope" (7 characters)
        // grows to 18, while a name of 16 or more characters gets a single space after it.
        line.resize(std::max<std::size_t>(line.size() + 1, 18), ' ');
        line += std::string(column.meaning);
        if (!column.unit.empty()) line += ", " + std::string(column.unit);
        if (column.number) line += column.required ? " (required)" : " (optional)";
        text += line + "\n                  words: ";
        for (std::size_t i = 0; i < column.words.size(); ++i) {
            // The words are listed with a comma and blank between them and nothing before the
            // first.
            text += (i > 0 ? ", " : "") + std::string(column.words[i]);
        }
        text += "\n";
    }
    return text;
}

// "class, slope, ... or tested_capture".
std::string roleNames() {
    const auto& columns = bindora::planner::planColumns();
    std::string text;
    for (std::size_t c = 0; c < columns.size(); ++c) {
        // Puts " or " before the last name and ", " before the others: three columns a, b, c give
        // "a, b or c", and a single column gives its name alone.
        if (c > 0) text += c + 1 == columns.size() ? " or " : ", ";
        text += columns[c].name;
    }
    return text;
}

using bindora::planner::InputSource;
using bindora::planner::sizeText;

// Built only when --help is given; the column list, concentration units, size limits and this
// machine's default worker count are filled in from the planner at that moment.
std::string helpText() {
    return R"txt(Usage: bindora-batch [-j N] [--separator S] [--column ROLE=HEADER]...
                     [--decimal-comma | --comma-ends-number]
                     [--series [--factor F]] [--] [FILE]
       bindora-batch --help | --version
Plans each CSV row as one click of "Calculate" on a freshly opened Bindora window.
Reads FILE, or standard input when FILE is absent or "-"; writes CSV to standard output.
Input columns, in any order: a header cell names a column when, ignoring case, blanks,
underscores and a trailing unit in parentheses or brackets ("Conc (nM)", "MaxSignal [RU]"),
it is one of the column's words:
)txt" + columnsText() +
           R"txt(A concentration header may give )txt" +
           bindora::planner::concentrationUnitsText() +
           R"txt( ("Conc (uM)"): its cells are read in nM by moving their
decimal point, and max_conc stays in nM.
Two header cells naming the same column are refused, and so is a header cell whose unit
the planner cannot read exactly by moving the decimal point ("Conc (ng/mL)",
"Slope (RU/min)"): convert the column and write its unit in the header. The class has no
unit, so a cell that gives one ("Dissociation (1/s)") names no column; brackets naming the
class or listing classes are no unit ("Class (slow/mild/fast/wink)"). --column names a
column by its header cell in any language, and gives its unit where the header does not.
Other columns are carried through, with a warning on standard error for a cell that looks like an input the planner
reads under other words: a capture ("Capture (RU)"), a maximum response ("Rmax"), a rate
constant ("kd", "koff", a unit of 1/s), a unit of RU or RU/s, or a class column (every
non-empty cell slow, mild, fast or wink). Without a class column a warning says once that
every row is planned as mild.
Cells are separated by commas, semicolons or tabs: the header line tells which (outside
quotes). When it holds more than one kind, the one that splits it into the most cells
naming columns is taken, then the one giving the most cells, then comma before semicolon
before tab. The output is written with the same separator.
Cells are read as typed text, as the window reads them, and blanks around a number are
read; a number cell that goes on after its number ("0.1 uM", "12 RU/s", "5x", "1,000")
would have the rest dropped, so its row is not planned (unread-text, the reason saying what
to write). Where a number column holds cells like "0,5" (digits, one comma, digits), a
warning on standard error names the column and the first such line, and --decimal-comma
reads them as 0.5; the output keeps the input cells as they are.
Lines end in LF or CRLF, or also in CR alone when the header line does (classic Mac); the
output's lines end in CRLF when the header line does, in LF otherwise. A UTF-8
byte-order mark starting the input starts the output too. A row whose every cell is
empty or blanks (a spreadsheet's empty rows, ";;;;") is kept with empty result cells,
whatever its cell count, and is not planned.
A message that quotes a cell or a file name shows its control characters and bytes that are
not UTF-8 as escapes (\t, \r, \x1B, \xB5); the output keeps the cells' bytes as they are.
A table that is not UTF-8 but whose every byte is a Windows-1252 character (an older
spreadsheet's CSV) is read as Windows-1252, with a warning: its header and the cells read
are decoded, messages quote them as their characters, and the output keeps its bytes, its
reasons written in Windows-1252 too. Full-width digits, signs, points, brackets, e and E
and the ideographic space read as their ASCII forms in number cells and header cells.
Each row gets seven more columns: max_conc, capture_level (the two suggestions as shown),
max_conc_check, capture_level_check, advice (the message line), error (empty, or
zero-input, division-by-zero, overflow, invalid-operation, unknown-class, unread-text) and
reason (the error in words: which cell and why, such as: response is empty; slope "n.d."
is not a number; class "medium" is not slow, mild, fast or wink). A check is ok,
low or high when the calculation judged its result, and empty where it judged nothing:
max_conc_check weighs the suggestion before the capture correction (32 times the tested
concentration over the suggestion factor, rounded), not the max_conc shown, against the
tested concentration, and is empty when that is exactly 0.5 or 2 times it;
capture_level_check weighs capture_level against tested_capture, and is empty when it is
exactly 0.2 or 5 times it or when max_signal or tested_capture is missing or not above 0.
Both are empty on a row with an error. With --series, six more columns conc_1 to conc_6:
the serial dilution of the row's max_conc, conc_1 max_conc as written and each next one
its exact value divided by the factor once more, to three significant figures with an
exact half up, as the window's plan shows them (with a decimal comma under
--decimal-comma); empty on a row with an error and where max_conc is not above 0. A cell is quoted
when it holds the separator, a double quote, CR or LF.
A planned table can be planned again: when the header's last cells are max_conc,
capture_level, max_conc_check, capture_level_check, advice, error, reason (then conc_1 to
conc_6, if present), each exactly so, in lower case and without blanks, they are the
results of an earlier planning; so are the same without reason, as planned before it.
They are not read, and are replaced by fresh ones: the output is the same as planning the
original table. The cells before them are read as ever ("capture level" there names
tested_capture); result names in another order or spelling, or with other cells after
them, are ordinary columns.
Options:
  -j N       plan rows on N threads (1 to 256; default: one per processor this process may
             use, by its affinity and its control group's CPU quota: )txt" +
           std::to_string(defaultWorkers()) + R"txt( here); the output
             is the same for every N, rows in input order; threads that cannot be started,
             or that run out of memory (an address-space limit), leave the rows to fewer
  --separator S
             read cells separated by S: comma, semicolon or tab (or the character itself),
             whatever the header holds
  --column ROLE=HEADER
             read the header cell HEADER as the column ROLE, repeatable; ROLE is one of
             )txt" +
           roleNames() + R"txt(;
             HEADER is the cell's text as written, or its position from 1; a unit after a
             colon reads a cell that gives none in that unit ("concentration=Konz.:uM",
             "concentration=3:µM"). A cell's own unit must agree. Other cells are read by
             their words, unless a --column names their column
  --decimal-comma
             read number cells like "0,5" as 0.5
  --comma-ends-number
             read number cells like "0,5" as the window reads typed text: the comma ends
             the number ("1,5" is 1), and their rows are planned (the page's other answer)
  --series   add the columns conc_1 to conc_6, the 6-point serial dilution of max_conc
  --factor F the dilution factor of --series (default 2): a number of at least 1.5 with a
             point as the decimal mark ("2.5") and at most 30 significant figures, the
             whole argument; only with --series
  --help     show this text and exit
  --version  show the version and exit
  --         end the options: the argument after it is FILE even when it starts with a
             dash ("-j", "--help"); "-" is still standard input (./- is a file named -)
Memory: the input is read twice, a piece at a time (first its structure, then the rows),
in the same few megabytes at any length: about 4 MiB on one thread, 6 MiB plus 0.6 MiB per
thread on more, and a few times the longest row when that is over a megabyte. Standard
input, or a FILE that is a pipe, is held in memory up to )txt" +
           sizeText(InputSource::memoryLimit) + R"txt(; longer input is first copied
to a temporary file in TMPDIR (/tmp when TMPDIR is not set), which needs free space for
the whole input and is removed at exit. At most )txt" +
           sizeText(InputSource::copyLimit) + R"txt( is copied: longer input is refused;
saved to a file first, it is planned, since a file is read in place at any length (for
tests, BINDORA_BATCH_COPY_LIMIT gives a smaller limit in bytes).
Exit status: 0 when every row was processed. 2, with nothing written, on a header with
none of comma, semicolon and tab, a missing required column, two header cells naming one
column, a row whose cell count differs from the header's, malformed quoting, an input that
cannot be opened or read, a temporary copy that cannot be made or would be longer than
)txt" + sizeText(InputSource::copyLimit) +
           R"txt(, or a bad option (a --factor that is not a number of at least 1.5,
or --factor without --series, a --column whose ROLE is no column, whose HEADER is no
cell or whose unit the column is not read in). 2 also when the output cannot be written, when the input
changes while it is planned, or when memory runs out; the message then says if the output
written so far is incomplete.
)txt";
}

// Prints the message on standard error after the program's name and returns 2, so main can end a
// refused run with return fail(...).
int fail(const std::string& message) {
    std::fprintf(stderr, "bindora-batch: %s\n", message.c_str());
    return 2;
}

// Thrown by Output out of the planner; it carries errno as it stood right after the failed fwrite,
// so later calls that change errno do not alter the message.
struct WriteError {
    int error;
};

// Standard output, which remembers whether anything reached it.
class Output {
  public:
    // Called by the planner with each piece of output in order. Empty pieces are ignored and do
    // not count; the flag is set before the write, so a piece that reached the stream only in part
    // still counts as written.
    void operator()(std::string_view piece) {
        if (piece.empty()) return;
        written_ = true;
        // A short write becomes WriteError, which unwinds planTable and is caught in main.
        if (std::fwrite(piece.data(), 1, piece.size(), stdout) != piece.size()) {
            throw WriteError{errno};
        }
    }
    // Read by main's failAfter to tell whether a failure leaves a partial table behind.
    bool written() const { return written_; }

  private:
    bool written_ = false;
};

// Everything written is flushed and standard output closed: an error there (a full disk, a
// file system that reports at close) is a failure too.
int finish() {
    // Buffered output may first fail to reach its file here, so both calls decide the exit status
    // even after a run that produced every row.
    if (std::fflush(stdout) != 0 || std::fclose(stdout) != 0) {
        return fail(std::string("cannot write the output: ") + std::strerror(errno));
    }
    return 0;
}

// Accepts the name or the single character itself; anything else, including the empty name left
// when --separator ends the arguments, gives nothing and main refuses it.
std::optional<char> separatorNamed(std::string_view text) {
    if (text == "comma" || text == ",") return ',';
    if (text == "semicolon" || text == ";") return ';';
    if (text == "tab" || text == "\t") return '\t';
    return std::nullopt;
}

// Header cells that look like an input but name no column: the table plans without them.
void warnOfUnclaimedInputs(const bindora::planner::TableShape& shape) {
    // Each entry gives its header cell by position, and the warning quotes that cell.
    for (const bindora::planner::UnclaimedInput& input : shape.unclaimed) {
        std::fprintf(stderr, "bindora-batch: warning: %s\n",
                     bindora::planner::unclaimedWarning(input, shape.header[input.cell]).c_str());
    }
}

// A number column that looks written with decimal commas, read as the window reads typed text.
void warnOfDecimalCommas(const bindora::planner::TableShape& shape) {
    // One warning per column, naming its header cell with escapes for unprintable bytes, and the
    // first line where such a cell was found.
    for (const bindora::planner::DecimalCommas& found : shape.decimalCommas) {
        std::fprintf(stderr,
                     "bindora-batch: warning: column \"%s\" holds numbers with a decimal comma "
                     "(first on line %llu): the window's reading would end the number at the "
                     "comma, so rows holding them are not planned; --decimal-comma reads them "
                     "with a decimal point\n",
                     bindora::planner::printable(shape.header[found.cell]).c_str(),
                     static_cast<unsigned long long>(found.line));
    }
}

// Said once: a table without a class column plans every row as the window's start class.
void warnWithoutClass(const bindora::planner::TableShape& shape) {
    const auto& matched = shape.matched;
    // When the header matched a class column there is nothing to say.
    if (std::find(matched.begin(), matched.end(), bindora::planner::Class) != matched.end()) return;
    std::string words = bindora::planner::noClassWords();
    // The planner's sentence gets a lowered first letter and loses a final period, so it reads as
    // a clause after "warning: ".
    words[0] = static_cast<char>(words[0] - 'A' + 'a');
    if (!words.empty() && words.back() == '.') words.pop_back();
    std::fprintf(stderr, "bindora-batch: warning: %s\n", words.c_str());
}

// A table read as Windows-1252, said once.
void warnOfEncoding(const bindora::planner::TableShape& shape) {
    // Only a table decoded as Windows-1252 is reported.
    if (shape.encoding == bindora::planner::TextEncoding::Windows1252) {
        // The page's sentence, as a warning after the program's name.
        std::string words = bindora::planner::windows1252Note();
        if (!words.empty() && words.back() == '.') words.pop_back();
        // Only an ASCII capital is lowered; a sentence starting with anything else is left as it
        // is.
        if (!words.empty() && words[0] >= 'A' && words[0] <= 'Z') words[0] += 'a' - 'A';
        std::fprintf(stderr, "bindora-batch: warning: %s\n", words.c_str());
    }
}

// A smaller limit on the temporary copy of a stream, for tests, which cannot write gigabytes;
// never a larger one, so that no environment can let an endless stream fill the disk.
constexpr const char* copyLimitVariable = "BINDORA_BATCH_COPY_LIMIT";

// An unset or empty variable gives the built-in limit; any other value can only lower it.
std::optional<std::uint64_t> copyLimit() {
    const char* set = std::getenv(copyLimitVariable);
    if (!set || !*set) return InputSource::copyLimit;
    const std::string_view text = set;
    std::uint64_t n = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), n);
    // The whole value must be decimal digits: "1000" gives 1000, while "1000 ", "+1000" and "-1"
    // fail to parse and a value above the built-in limit is refused, after which main stops with
    // status 2.
    if (error != std::errc() || end != text.data() + text.size() || n > InputSource::copyLimit) {
        return std::nullopt;
    }
    return n;
}

// Takes the whole text as a decimal count from 1 to maxWorkers: "8" gives 8, while "0", "257",
// "8x", an empty text and a number too big for unsigned all give nothing.
std::optional<unsigned> workerCount(std::string_view text) {
    unsigned n = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), n);
    if (error != std::errc() || end != text.data() + text.size() || n < 1 || n > maxWorkers) {
        return std::nullopt;
    }
    return n;
}

}  // namespace

// Reads the arguments in one pass, refusing a bad option with status 2 before any input is opened;
// then refuses conflicting options, builds the dilution factor and the copy limit, and runs the
// planner inside one try, so that every failure becomes a message and status 2.
int main(int argc, char** argv) {
    bindora::planner::PlanOptions options;
    std::optional<unsigned> workers;
    std::optional<std::string> path;
    bool series = false;
    std::optional<std::string> factor;
    bool optionsEnded = false;
    // Options and the file may come in any order; a later -j, --separator or --factor replaces an
    // earlier one, while each --column adds to a list.
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // After "--" a file named like an option ("-j", "--help") is a file.
        if (optionsEnded || arg.size() < 2 || arg[0] != '-') {
            // Only one file is planned per run.
            if (path) return fail("too many arguments (see --help)");
            path = std::string(arg);
            continue;
        }
        if (arg == "--") {
            optionsEnded = true;
            continue;
        }
        if (arg == "--help" || arg == "-h") {
            // Help and version end the run at once with status 0 and ignore the arguments after
            // them, but an option before them has already been checked and may have ended the run
            // with status 2.
            const std::string text = helpText();
            // Longer than the stream's buffer, the text goes out at once and fails here.
            if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size()) {
                return fail(std::string("cannot write the output: ") + std::strerror(errno));
            }
            // finish flushes and closes standard output, so a failure to deliver the text still
            // gives status 2.
            return finish();
        }
        if (arg == "--version") {
            std::printf("bindora-batch %s\n", bindora::version);
            return finish();
        }
        // Takes both "-j8" and "-j 8"; a trailing "-j" leaves an empty count, which is refused.
        // Any argument starting with -j lands here, so "-jobs" is reported as a bad thread count,
        // not an unknown option.
        if (arg.substr(0, 2) == "-j") {
            std::string_view count = arg.substr(2);
            if (count.empty() && i + 1 < argc) count = argv[++i];
            workers = workerCount(count);
            if (!workers)
                return fail("-j needs a number of threads from 1 to " + std::to_string(maxWorkers));
            continue;
        }
        // "--separator=tab" takes the text after the equals sign (the option's 11 characters plus
        // one); a bare "--separator" takes the next argument, and with none left the empty name is
        // refused.
        if (arg == "--separator" || arg.rfind("--separator=", 0) == 0) {
            std::string_view name;
            if (arg.size() > 11) {
                name = arg.substr(12);
            } else if (i + 1 < argc) {
                name = argv[++i];
            }
            const std::optional<char> separator = separatorNamed(name);
            if (!separator) return fail("--separator needs comma, semicolon or tab");
            options.separator = *separator;
            continue;
        }
        // Same two forms as --separator; each valid --column is appended in order, and
        // readNamedColumn fills error with the reason when it refuses one.
        if (arg == "--column" || arg.rfind("--column=", 0) == 0) {
            std::string_view text;
            if (arg.size() > 8) {
                text = arg.substr(9);
            } else if (i + 1 < argc) {
                text = argv[++i];
            }
            std::string error;
            const std::optional<bindora::planner::NamedColumn> named =
                bindora::planner::readNamedColumn(text, error);
            if (!named) return fail("--column: " + error);
            options.namedColumns.push_back(*named);
            continue;
        }
        if (arg == "--decimal-comma") {
            options.decimalComma = true;
            continue;
        }
        if (arg == "--comma-ends-number") {
            options.commaEndsNumber = true;
            continue;
        }
        if (arg == "--series") {
            series = true;
            continue;
        }
        // The factor is only validated here; its accepted text is kept and turned into a Dilution
        // after the loop, once it is known whether --series was given.
        if (arg == "--factor" || arg.rfind("--factor=", 0) == 0) {
            std::string_view text;
            if (arg.size() > 8) {
                text = arg.substr(9);
            } else if (i + 1 < argc) {
                text = argv[++i];
            }
            const bindora::plan::Factor read = bindora::planner::readSeriesFactor(text);
            if (!read.value) return fail("--factor: " + read.refusal);
            factor = read.text;
            continue;
        }
        // Any other argument starting with a dash, a single letter such as "-x" included, is
        // refused, with its control characters escaped in the message.
        return fail("unknown option " + bindora::planner::printable(arg) +
                    " (a file named so is read after --)");
    }
    // A factor alone would change nothing: the user more likely forgot --series than meant that.
    if (factor && !series) return fail("--factor sets the factor of --series, which is not given");
    // The two readings of "0,5" exclude each other, so giving both is refused rather than letting
    // one win.
    if (options.decimalComma && options.commaEndsNumber) {
        return fail("--decimal-comma and --comma-ends-number are two answers to one question");
    }
    // Without --series no factor is set at all; with it, the planner's default factor text is used
    // unless --factor gave one.
    if (series) {
        options.seriesFactor = bindora::plan::Dilution(
            factor ? std::string_view(*factor) : bindora::planner::defaultSeriesFactorText);
    }
    // Read only after the options, so --help and --version still work when the variable is bad.
    const std::optional<std::uint64_t> limit = copyLimit();
    if (!limit) {
        return fail(std::string(copyLimitVariable) + " must be a whole number of bytes up to " +
                    std::to_string(InputSource::copyLimit));
    }

    // Shared with failAfter by reference and passed to the planner through std::ref, so the flag
    // failAfter reads is the one the planner's writes set.
    Output output;
    // Once part of the table is out, a failure leaves it incomplete, and says so.
    const auto failAfter = [&](const std::string& message) {
        // The note is added only when some output has reached the stream; otherwise the message
        // stands alone.
        return fail(output.written() ? message + "; the output written so far is incomplete"
                                     : message);
    };
    try {
        // Without -j, one thread per usable processor, capped at maxWorkers.
        options.workers = workers ? *workers : defaultWorkers();
        // Whenever the planner calls it with the table's shape, prints the warnings in this order:
        // the encoding, header cells that name no column, decimal-comma columns, then a missing
        // class column.
        options.checked = [](const bindora::planner::TableShape& shape) {
            warnOfEncoding(shape);
            warnOfUnclaimedInputs(shape);
            warnOfDecimalCommas(shape);
            warnWithoutClass(shape);
        };
        // No FILE, or exactly "-", reads standard input; any other path, "./-" included, is opened
        // as a file. Both take the copy limit read above.
        InputSource input = !path || *path == "-" ? InputSource::fromStandardInput(*limit)
                                                  : InputSource::fromFile(*path, *limit);
        // The planner pulls rows from input and pushes every output piece through the Output
        // object.
        bindora::planner::planTable(input, options, std::ref(output));
    } catch (const WriteError& error) {
        // The errno saved at the failed write names the cause.
        return fail(std::string("cannot write the output: ") + std::strerror(error.error));
    } catch (const std::bad_alloc&) {
        // The message gets the incomplete-output note only if part of the table was already
        // written.
        return failAfter("out of memory");
    } catch (const std::length_error&) {
        // A row longer than memory can hold.
        return failAfter("out of memory");
    } catch (const std::exception& error) {
        // The input's and the table's faults, and any the system reports (a thread, a lock).
        return failAfter(error.what());
    }
    // Reached only when planTable returned normally; flushing and closing may still fail and give
    // status 2.
    return finish();
}
