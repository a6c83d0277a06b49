// SPDX-License-Identifier: MIT
// bindora-batch as a user runs it: each case sets up its input, runs a command line and checks
// the exit status, the message on standard error and standard output. The faults are made for
// real: a full device, a missing temporary directory, an address-space limit on threads, a
// file truncated or written over by another process between or during the passes.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "bindora/version.h"
#include "planner/planner.h"
#include "tests/planner/run_command.h"

namespace {

using bindora::testing::CommandRun;
using bindora::testing::runCommand;

// Under AddressSanitizer a program needs far more address space than any limit here allows.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool addressSanitizer = true;
#else
// Without AddressSanitizer, the cases that run under ulimit -v take part. With it, the 256-thread
// case is left out of its list and the out-of-memory test is skipped.
constexpr bool addressSanitizer = false;
#endif

// These are the bytes prepended to the table in the byte-order-mark cases. The expected output
// starts with them too, so the planner must copy the mark through rather than drop it.
const std::string mark = "\xEF\xBB\xBF";
// noClassWords() as a warning says it: a clause in lower case, without the full stop.
const std::string withoutClassWarning = [] {
    // Turns the sentence into the clause that follows "warning: " on standard error. The shown
    // code needs a text that is not empty and begins with an upper-case ASCII letter, because
    // subtracting 'A' and adding 'a' only lowers A to Z. It must also end in the full stop that
    // pop_back removes. For example, "Abc." becomes "abc".
    std::string words = bindora::planner::noClassWords();
    words[0] = static_cast<char>(words[0] - 'A' + 'a');
    words.pop_back();
    return words;
}();
// This is the smallest table here that plans to a whole result. It has one row, with slope 0.5,
// response 30 and concentration 100, and the expected max_conc is 136 with the check "ok".
const std::string table = "slope,response,concentration\r\n0.5,30,100\r\n";
// The result columns the planner appends after the input's own header cells. The leading comma
// lets them be concatenated straight onto a header line.
const std::string resultColumns =
    ",max_conc,capture_level,max_conc_check,capture_level_check,advice,error,reason";
// Used where the planner ends its lines in LF, unlike the CRLF lines of `planned`.
const std::string resultHeader = resultColumns + "\n";
// The table's lines end in CRLF, and so do the planned table's.
const std::string planned =
    "slope,response,concentration" + resultColumns + "\r\n0.5,30,100,136,,ok,,,,\r\n";

// A table of `count` rows after a header with `extraHeader` appended to it.
std::string rows(std::size_t count, const std::string& extraHeader = "") {
    // With an extra header, every row gets exactly one more cell, "x". So extraHeader must name
    // exactly one more column, or the rows would have fewer cells than the header and the table
    // would be refused.
    std::string text = "slope,response,concentration" + extraHeader + "\n";
    const std::string row = extraHeader.empty() ? "0.5,30,100\n" : "0.5,30,100,x\n";
    // Reserving once matters for the 500000-row tables. Each plain row is 11 bytes, so
    // rows(500000) comes to 29 + 5500000 = 5500029 bytes.
    text.reserve(text.size() + count * row.size());
    for (std::size_t i = 0; i < count; ++i) text += row;
    return text;
}

// Plans the table in process through the library and collects the pieces its callback receives.
// This gives the expected output for tables too long to write out by hand. The command-line cases
// compare it with runs using -j 1, -j 2 and -j 256, so these cases require the output not to
// depend on the thread count.
std::string plannedFrom(const std::string& input) {
    std::string out;
    bindora::planner::PlanOptions options;
    options.workers = 2;
    bindora::planner::planTable(input, options, [&](std::string_view piece) { out += piece; });
    return out;
}

// A file of this test's own: ctest runs the tests of this file side by side, and other builds
// may run them on the same machine at the same time.
std::string scratch(const std::string& name) {
    // The process id and the current test's name keep concurrent runs and different tests from
    // sharing a path. The same name within one test always gives the same path, so a test gets one
    // folder per name.
    return ::testing::TempDir() + std::to_string(getpid()) + "-" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name() + "-" + name;
}

void writeFile(const std::string& path, const std::string& text) {
    // Binary mode writes CR bytes and the byte-order mark exactly as given, and trunc drops what
    // an earlier case left. The temporary stream is closed, and so flushed, at the end of the
    // statement, before the command runs.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

// "{planner}" is the program, "{file}" a file holding the case's input, "{dir}" a folder of
// this test's.
std::string expand(std::string command, const std::string& file, const std::string& dir) {
    // Placeholders are replaced in this order, {planner} then {file} then {dir}. Every occurrence
    // is replaced, with each search starting again from the beginning of the command. For example,
    // "{planner} {file}" becomes the program's path followed by the folder's path plus
    // "/input.csv".
    for (const auto& [name, value] :
         {std::pair<std::string, std::string>{"{planner}", BINDORA_BATCH_PATH},
          {"{file}", file},
          {"{dir}", dir}}) {
        for (std::size_t at; (at = command.find(name)) != std::string::npos;) {
            command.replace(at, name.size(), value);
        }
    }
    return command;
}

// Exactly compares the whole of standard output. Nothing requires it to be empty, and Holding
// requires `text` to appear somewhere in it. StartOf requires it to be a proper prefix of `text`
// that ends at a line end.
enum class Output { Exactly, Nothing, Holding, StartOf };

// One command-line run: the input written to {file}, the shell command, the exit status it must
// end with, and what its two output streams must show.
struct Case {
    const char* name;
    std::string input;
    std::string command;
    // The exit status expected from the shell command as a whole. For pipelines, that is the
    // status of the planner at its end.
    int status;
    std::string message;  // in standard error, expanded like the command; "" when it must be empty
    Output output = Output::Nothing;
    std::string text = "";  // what Exactly, Holding or StartOf compare with
};

// Checks one run against its case. A message is expanded the same way as the command, so it may
// name {file} and {dir}.
void check(const Case& c, const CommandRun& run, const std::string& file, const std::string& dir) {
    SCOPED_TRACE(c.name);
    // An exit status above 128 is a signal the shell reports.
    EXPECT_EQ(run.status, c.status) << run.err;
    if (c.message.empty()) {
        // A table without a class column is said to plan every row as mild, once; and only such
        // a table.
        const std::vector<int> matched = bindora::planner::describeTable(c.input, {}).matched;
        // An empty `matched`, as for the empty input of the --help cases, counts as read, so no
        // warning is expected.
        const bool classRead =
            matched.empty() ||
            std::find(matched.begin(), matched.end(), static_cast<int>(bindora::planner::Class)) !=
                matched.end();
        EXPECT_EQ(run.err,
                  classRead ? "" : "bindora-batch: warning: " + withoutClassWarning + "\n");
    } else {
        // The message need only be contained in standard error. Whatever is on standard error must
        // still begin with the program's prefix.
        EXPECT_NE(run.err.find(expand(c.message, file, dir)), std::string::npos) << run.err;
        // rfind with a start position of 0 can only find the prefix at position 0, so this is a
        // starts-with check.
        EXPECT_EQ(run.err.rfind("bindora-batch: ", 0), 0u) << run.err;
    }
    switch (c.output) {
        case Output::Exactly:
            // EXPECT_TRUE rather than EXPECT_EQ keeps a failure's report to the first 300 bytes of
            // the output. Outputs here run to megabytes, and EXPECT_EQ would print both strings in
            // full.
            EXPECT_TRUE(run.out == c.text) << run.out.substr(0, 300);
            break;
        case Output::Nothing:
            EXPECT_EQ(run.out, "");
            break;
        case Output::Holding:
            EXPECT_NE(run.out.find(c.text), std::string::npos) << run.out;
            break;
        case Output::StartOf:
            // Whole rows of the planned table, and not all of them.
            EXPECT_LT(run.out.size(), c.text.size());
            EXPECT_EQ(c.text.compare(0, run.out.size(), run.out), 0);
            EXPECT_EQ(run.out.back(), '\n');
            break;
    }
}

void runCases(const std::vector<Case>& cases) {
    // One folder serves every case of the list. Each case gets a fresh input.csv there, removed
    // after the run. rmdir at the end only removes an empty folder, so commands that create files
    // in it remove them again themselves.
    const std::string dir = scratch("dir");
    ::mkdir(dir.c_str(), 0700);
    for (const Case& c : cases) {
        const std::string file = dir + "/input.csv";
        writeFile(file, c.input);
        // The second argument is a path inside the case folder.
        check(c, runCommand(expand(c.command, file, dir), dir + "/errors"), file, dir);
        std::remove(file.c_str());
    }
    ::rmdir(dir.c_str());
}

TEST(CommandLine, PlansFromStandardInputOrAFile) {
    // The expected output for input with a byte-order mark: the planned table with the same mark
    // in front.
    const std::string bom = mark + planned;
    // -j 256 is the largest thread count the planner takes. The refusals below show that 257 is
    // turned down.
    runCases({
        {"standard input", table, "{planner} < {file}", 0, "", Output::Exactly, planned},
        {"standard input as -", table, "{planner} - < {file}", 0, "", Output::Exactly, planned},
        {"a pipe", table, "cat {file} | {planner}", 0, "", Output::Exactly, planned},
        {"a named file", table, "{planner} {file}", 0, "", Output::Exactly, planned},
        {"-j 1", table, "{planner} -j 1 {file}", 0, "", Output::Exactly, planned},
        {"-j2", table, "{planner} -j2 < {file}", 0, "", Output::Exactly, planned},
        {"-j 256", table, "{planner} -j 256 - < {file}", 0, "", Output::Exactly, planned},
        // What a spreadsheet writes as "CSV UTF-8": its mark stays, so it reads the cells back
        // in UTF-8.
        {"a byte-order mark", mark + table, "{planner} {file}", 0, "", Output::Exactly, bom},
        {"a byte-order mark through a pipe", mark + table, "cat {file} | {planner}", 0, "",
         Output::Exactly, bom},
        // Written with LF, as every reader of today takes them.
        {"classic Mac line ends", "slope,response,concentration\r0.5,30,100\r", "{planner} {file}",
         0, "", Output::Exactly,
         "slope,response,concentration" + resultHeader + "0.5,30,100,136,,ok,,,,\n"},
        {"a file the system writes as it is read", "", "{planner} /proc/self/mountinfo", 2,
         "the header has no required column"},
    });
}

// "--" must end option parsing. After it, names that look like options are file names, and "-"
// still means standard input. At most one file may be named, before or after "--".
TEST(CommandLine, DoubleDashEndsTheOptionsSoAFileMayBeNamedLikeOne) {
    // The table is copied to a file of the case's name in the case's folder, planned there by
    // that name, and removed.
    const auto namedFile = [](const std::string& name, const std::string& arguments) {
        // The "./" prefix keeps cp and rm from taking names such as -j or --help as options. The
        // planner is given the bare name. Its status is saved in `status` and used as the exit
        // status, so the later rm cannot replace it.
        return "cd {dir} && cp input.csv ./" + name + " && {planner} " + arguments +
               "; status=$?; rm -f ./" + name + "; exit $status";
    };
    runCases({
        {"a file named -j", table, namedFile("-j", "-- -j"), 0, "", Output::Exactly, planned},
        {"a file named --help, on two threads", table, namedFile("--help", "-j 2 -- --help"), 0, "",
         Output::Exactly, planned},
        {"a file named --, after --", table, namedFile("--", "-- --"), 0, "", Output::Exactly,
         planned},
        {"a file named -j without --", table, namedFile("-j", "-j"), 2,
         "-j needs a number of threads"},
        {"an option after -- is a file name", table, "cd {dir} && {planner} -- --series", 2,
         "cannot open --series: No such file or directory"},
        {"an unknown option says how to name such a file", table, "{planner} --bogus {file}", 2,
         "unknown option --bogus (a file named so is read after --)"},
        {"- after -- is standard input", table, "{planner} -- - < {file}", 0, "", Output::Exactly,
         planned},
        {"-- alone reads standard input", table, "{planner} -- < {file}", 0, "", Output::Exactly,
         planned},
        {"two files after --", table, "{planner} -- {file} -j", 2, "too many arguments"},
        {"a file before -- and one after", table, "{planner} {file} -- {file}", 2,
         "too many arguments"},
    });
}

TEST(CommandLine, RefusesWithStatusTwoAndNoOutput) {
    // Every refusal here exits with 2 and writes nothing to standard output, because `output`
    // keeps its default of Nothing.
    runCases({
        {"missing columns", "slope\n1\n", "{planner} < {file}", 2,
         "the header has no required column response, concentration"},
        {"a short row", table + "1,2\n", "{planner} {file}", 2,
         "line 3: 2 cells where the header has 3"},
        {"an unclosed quote", table + "1,2,\"3\n", "{planner} {file}", 2,
         "line 3: a quoted cell is never closed"},
        {"no such file", "", "{planner} {dir}/missing.csv", 2,
         "cannot open {dir}/missing.csv: No such file or directory"},
        {"a folder", "", "{planner} {dir}", 2, "cannot read {dir}: it is a directory"},
        {"an unknown option", table, "{planner} --bogus < {file}", 2, "unknown option --bogus"},
        {"two files", table, "{planner} {file} {file}", 2, "too many arguments"},
        {"-j 2 and two files", table, "{planner} -j 2 {file} {file}", 2, "too many arguments"},
        {"-j alone", table, "{planner} -j < {file}", 2,
         "-j needs a number of threads from 1 to 256"},
        {"-j 0", table, "{planner} -j 0 {file}", 2, "-j needs a number"},
        {"-j 257", table, "{planner} -j 257 {file}", 2, "-j needs a number"},
        {"-j x", table, "{planner} -j x {file}", 2, "-j needs a number"},
        {"-j 2x", table, "{planner} -j 2x {file}", 2, "-j needs a number"},
    });
}

TEST(CommandLine, LabTablesTheirSeparatorsAndDecimalCommas) {
    // A comma-decimal spreadsheet's export: semicolons, units, a decimal comma first on line 4.
    const std::string lab =
        "Slope (RU/s);Response (RU);Conc (nM);Dissociation\n"
        "0.5;30;100;mild\n"
        "\n"
        "0,5;30;100;mild\n";
    const std::string labResults =
        ";max_conc;capture_level;max_conc_check;capture_level_check;advice;error;reason\n";
    const std::string labHeader = "Slope (RU/s);Response (RU);Conc (nM);Dissociation" + labResults;
    const std::string warning =
        "bindora-batch: warning: column \"Slope (RU/s)\" holds numbers with a decimal comma "
        "(first on line 4): the window's reading would end the number at the comma, so rows "
        "holding them are not planned; --decimal-comma reads them with a decimal point\n";
    // Without --decimal-comma, the row with "0,5" is kept with empty results and a zero-input
    // error. The reason text holds quotes, so the cell is quoted and its own quotes are doubled.
    const std::string asTyped = labHeader +
                                "0.5;30;100;mild;136;;ok;;;;\n0,5;30;100;mild;;;;;;zero-input;"
                                "\"slope \"\"0,5\"\" reads as 0: "
                                "a point is the decimal mark (0.5)\"\n";
    // With --decimal-comma, "0,5" reads as 0.5, so both rows plan to 136 and "ok", the same as the
    // first row.
    const std::string asPoints =
        labHeader + "0.5;30;100;mild;136;;ok;;;;\n0,5;30;100;mild;136;;ok;;;;\n";
    // A tab-separated table. The planner writes its result columns with the separator it read,
    // tabs here.
    const std::string tabs = "slope\tresponse\tconcentration\n0.5\t30\t100\n";
    const std::string tabsPlanned =
        "slope\tresponse\tconcentration\tmax_conc\tcapture_level\t"
        "max_conc_check\tcapture_level_check\tadvice\terror\treason\n"
        "0.5\t30\t100\t136\t\tok\t\t\t\t\n";
    // --separator takes comma, semicolon or tab, either as a word or as the character itself
    // joined with "=". Naming a separator the header does not use leaves the whole header as one
    // cell, so no required column is found.
    runCases({
        {"a decimal comma warned of", lab, "{planner} {file}", 0, warning, Output::Exactly,
         asTyped},
        {"a decimal comma read as a point", lab, "{planner} --decimal-comma {file}", 0, "",
         Output::Exactly, asPoints},
        {"the separator named", lab, "{planner} --separator semicolon --decimal-comma < {file}", 0,
         "", Output::Exactly, asPoints},
        {"the separator named as itself", lab, "{planner} '--separator=;' --decimal-comma {file}",
         0, "", Output::Exactly, asPoints},
        {"tabs found", tabs, "{planner} {file}", 0, "", Output::Exactly, tabsPlanned},
        {"tabs named", tabs, "{planner} --separator tab {file}", 0, "", Output::Exactly,
         tabsPlanned},
        {"another separator named", tabs, "{planner} --separator comma {file}", 2,
         "the header has no required column slope, response, concentration"},
        {"a separator the planner does not read", tabs, "{planner} --separator '|' {file}", 2,
         "--separator needs comma, semicolon or tab"},
        {"--separator alone", tabs, "{planner} --separator", 2,
         "--separator needs comma, semicolon or tab"},
        {"no separator in the header", "slope response concentration\n1 2 3\n", "{planner} {file}",
         2, "its line has no comma, semicolon or tab between cells"},
        // Cells that look like inputs the planner reads under other words: planned without them,
        // each named in a warning; a class cell with a unit names no column.
        {"inputs no column claims",
         "Sample,Slope (RU/s),Response (RU),Conc (nM),Rmax,Capture (RU),Dissociation (1/s)\n"
         "A1,0.5,30,100,100,200,0.01\n",
         "{planner} {file}", 0,
         "bindora-batch: warning: header cell \"Rmax\" names no column, though it looks like a "
         "maximum response (max_signal): carried through to the output, not read\n"
         "bindora-batch: warning: header cell \"Capture (RU)\" names no column, though it looks "
         "like a capture level (tested_capture): carried through to the output, not read\n"
         "bindora-batch: warning: header cell \"Dissociation (1/s)\" names no column, though it "
         "looks like a rate constant: carried through to the output, not read\n",
         Output::Exactly,
         "Sample,Slope (RU/s),Response (RU),Conc (nM),Rmax,Capture (RU),Dissociation (1/s),"
         "max_conc,capture_level,max_conc_check,capture_level_check,advice,error,reason\n"
         "A1,0.5,30,100,100,200,0.01,136,,ok,,,,\n"},
        {"two cells naming one column", "slope;Response (RU);Conc (nM);concentration\n1;2;3;4\n",
         "{planner} {file}", 2,
         "the header cells \"Conc (nM)\" and \"concentration\" both name the column "
         "concentration"},
    });
}

TEST(CommandLine, MessagesShowControlBytesEscapedAndTheOutputKeepsThem) {
    // A tab inside a header cell still names its column (blanks are ignored), so it reaches the
    // decimal-comma warning; the output table keeps it as it is.
    const std::string tabbed = "\"Sl\tope\";response;conc\n0,5;30;100\n";
    // The header cell with the tab is written without quotes, because it holds no semicolon, the
    // separator read here.
    const std::string tabbedPlanned =
        "Sl\tope;response;conc;max_conc;capture_level;max_conc_check;capture_level_check;"
        "advice;error;reason\n0,5;30;100;;;;;;zero-input;\"slope \"\"0,5\"\" reads as 0: a point "
        "is "
        "the decimal mark (0.5)\"\n";
    runCases({
        {"a tab in the header cell of a decimal-comma warning", tabbed, "{planner} {file}", 0,
         "bindora-batch: warning: column \"Sl\\tope\" holds numbers with a decimal comma "
         "(first on line 2)",
         Output::Exactly, tabbedPlanned},
        {"an escape sequence in a header cell's unit",
         "slope,response,\"Conc (\x1B[2J\x1B[1;1Hok)\"\n1,2,3\n", "{planner} {file}", 2,
         "the header cell \"Conc (\\x1B[2J\\x1B[1;1Hok)\" gives the unit \\x1B[2J\\x1B[1;1Hok, "
         "in which the planner cannot read concentration exactly: it reads concentration in pM, "
         "nM, \u00B5M, mM or M; convert the column to one of them and write it in its header\n"},
        {"a Latin-1 unit in a table that is not Windows-1252 either",
         "slope,response,Conc (\xB5M\x81)\n1,2,3\n", "{planner} {file}", 2,
         "the header cell \"Conc (\\xB5M\\x81)\" gives the unit \\xB5M\\x81, "},
        {"a Windows-1252 unit the planner does not read, quoted as its characters",
         "slope,response,Conc (\xB5g/L)\n1,2,3\n", "{planner} {file}", 2,
         "the header cell \"Conc (\u00B5g/L)\" gives the unit \u00B5g/L, "},
        {"a Windows-1252 unit the planner reads, said once; the output keeps the bytes",
         "slope,response,Conc (\xB5M),Probe\n1,2,3,L\xF6sung\n1,2,3,\xE9\n", "{planner} {file}", 0,
         "bindora-batch: warning: the table is not UTF-8: it is read as Windows-1252, the "
         "encoding older spreadsheets save in, and the saved file keeps its bytes as they are\n",
         Output::Exactly,
         "slope,response,Conc (\xB5M),Probe,max_conc,capture_level,max_conc_check,"
         "capture_level_check,advice,error,reason\n"
         "1,2,3,L\xF6sung,85,,low,,\"Out of dynamic range, please retest.\",,\n"
         "1,2,3,\xE9,85,,low,,\"Out of dynamic range, please retest.\",,\n"},
        {"CR and LF in a header cell's unit, forging a line",
         "slope,response,\"Conc (uM\r\nbindora-batch: all fine)\"\n1,2,3\n", "{planner} {file}", 2,
         "the header cell \"Conc (uM\\r\\nbindora-batch: all fine)\" gives the unit "
         "uM\\r\\nbindora-batch: all fine, "},
        {"a tab in the second of two cells naming one column",
         "slope,response,concentration,\"Con\tc\"\n1,2,3,4\n", "{planner} {file}", 2,
         "the header cells \"concentration\" and \"Con\\tc\" both name the column "
         "concentration\n"},
        {"a file name with a line end", "", "{planner} \"$(printf '{dir}/a\\nb.csv')\"", 2,
         "cannot open {dir}/a\\nb.csv: No such file or directory\n"},
        {"an option with an escape sequence", table, "{planner} \"$(printf -- '--x\\033[2J')\"", 2,
         "unknown option --x\\x1B[2J ("},
        {"a factor with a bell", table, "{planner} --series --factor \"$(printf '2\\a')\" {file}",
         2, "the dilution factor \"2\\x07\" is not a number"},
        {"a decimal-comma factor with an escape sequence, in the hint too", table,
         "{planner} --series --factor \"$(printf '2,5\\033[2J')\" {file}", 2,
         "the dilution factor \"2,5\\x1B[2J\" is not a number: a point is the decimal mark "
         "(2.5\\x1B[2J)\n"},
    });
}

TEST(CommandLine, SeriesColumnsDiluteEachRowsMaxConcByTheFactor) {
    // In band, flagged high, flagged low, a zero input, an unknown class, a suggestion
    // repaired to 0, a fault.
    const std::string panel =
        "class,slope,response,concentration,max_signal,tested_capture\n"
        "slow,0.5,30,100,100,200\n"
        "slow,0.2,40,100,100,200\n"
        "wink,5,10,100,100,200\n"
        "mild,0,30,100,,\n"
        "odd,1,1,1,,\n"
        "mild,-0.5,30,100,,\n"
        "mild,1,1,1e308,100,200\n";
    const std::string header =
        "class,slope,response,concentration,max_signal,tested_capture,max_conc,capture_level,"
        "max_conc_check,capture_level_check,advice,error,reason";
    // Six series columns, conc_1 to conc_6, come after the result columns. A row without a
    // max_conc, or with a repaired 0, gets six empty cells.
    const std::string series = ",conc_1,conc_2,conc_3,conc_4,conc_5,conc_6\n";
    // Each step divides the previous one by the factor and shows three significant digits. For
    // example: 187, then 187/3 = 62.3, 62.33/3 = 20.8, then 6.93, 2.31 and 0.770, keeping the
    // trailing zero.
    const std::string byThree =
        header + series +
        "slow,0.5,30,100,100,200,187,800,ok,ok,,,,187,62.3,20.8,6.93,2.31,0.770\n"
        "slow,0.2,40,100,100,200,366,426,high,ok,Please increase analyte concentration and "
        "retest.,,,366,122,40.7,13.6,4.52,1.51\n"
        "wink,5,10,100,100,200,4,0,low,low,\"Out of dynamic range, please retest.\",,,"
        "4,1.33,0.444,0.148,0.0494,0.0165\n"
        "mild,0,30,100,,,,,,,,zero-input,\"slope \"\"0\"\" is 0\",,,,,,\n"
        "odd,1,1,1,,,,,,,,unknown-class,\"class \"\"odd\"\" is not slow, mild, fast or "
        "wink\",,,,,,\n"
        "mild,-0.5,30,100,,,0,,low,,\"Out of dynamic range, please retest.\",,,,,,,,\n"
        "mild,1,1,1e308,100,200,,,,,,overflow,a step of the calculation went beyond the double "
        "range (about 1.8E+308); check the row's numbers for extreme values,,,,,,\n";
    // By the default factor of 2: 187, 93.5, 46.75 shown as 46.8, 23.4, 11.7, and 187/32 = 5.84375
    // shown as 5.84. The max_conc of 4 gives 2.00, 1.00 and 0.500, again three digits.
    const std::string byTwo =
        header + series +
        "slow,0.5,30,100,100,200,187,800,ok,ok,,,,187,93.5,46.8,23.4,11.7,5.84\n"
        "slow,0.2,40,100,100,200,366,426,high,ok,Please increase analyte concentration and "
        "retest.,,,366,183,91.5,45.8,22.9,11.4\n"
        "wink,5,10,100,100,200,4,0,low,low,\"Out of dynamic range, please retest.\",,,"
        "4,2.00,1.00,0.500,0.250,0.125\n"
        "mild,0,30,100,,,,,,,,zero-input,\"slope \"\"0\"\" is 0\",,,,,,\n"
        "odd,1,1,1,,,,,,,,unknown-class,\"class \"\"odd\"\" is not slow, mild, fast or "
        "wink\",,,,,,\n"
        "mild,-0.5,30,100,,,0,,low,,\"Out of dynamic range, please retest.\",,,,,,,,\n"
        "mild,1,1,1e308,100,200,,,,,,overflow,a step of the calculation went beyond the double "
        "range (about 1.8E+308); check the row's numbers for extreme values,,,,,,\n";
    const std::string tabs = "slope\tresponse\tconcentration\n0.5\t30\t100\n";
    runCases({
        {"factor 3", panel, "{planner} --series --factor 3 {file}", 0, "", Output::Exactly,
         byThree},
        {"factor 3 first, joined, on threads", panel, "{planner} --factor=3 -j 2 --series < {file}",
         0, "", Output::Exactly, byThree},
        {"the factor with blanks and a sign", panel, "{planner} --series --factor ' +3.0 ' {file}",
         0, "", Output::Exactly, byThree},
        {"the default factor", panel, "{planner} --series {file}", 0, "", Output::Exactly, byTwo},
        {"the smallest factor", tabs, "{planner} --series --factor 1.5 {file}", 0, "",
         Output::Exactly,
         "slope\tresponse\tconcentration\tmax_conc\tcapture_level\tmax_conc_check\t"
         "capture_level_check\tadvice\terror\treason\tconc_1\tconc_2\tconc_3\tconc_4\tconc_5\t"
         "conc_6\n"
         "0.5\t30\t100\t136\t\tok\t\t\t\t\t136\t90.7\t60.4\t40.3\t26.9\t17.9\n"},
        {"without --series, as ever", table, "{planner} {file}", 0, "", Output::Exactly, planned},
    });
}

TEST(CommandLine, APlannedTablePlansAgainToTheSameBytes) {
    // In band, flagged, an unknown class, a fault, a quoted note holding the separator.
    const std::string panel =
        "class,slope,response,concentration,max_signal,tested_capture,note\n"
        "slow,0.5,30,100,100,200,\"first, \"\"kept\"\"\"\n"
        "wink,5,10,100,100,200,\n"
        "odd,1,1,1,,,x\n"
        "mild,1,1,1e308,100,200,y\n";
    // Every comma becomes a semicolon, including the one inside the quoted note. The note stays a
    // single quoted cell.
    std::string semicolons = panel;
    for (char& c : semicolons) c = c == ',' ? ';' : c;
    // The expected output is one in-process planning of the original table. The command plans the
    // table, then plans that output again, and must end with these same bytes. So result and
    // series columns already present in the input are replaced rather than added twice.
    const auto plannedWith = [](const std::string& input, std::optional<double> factor) {
        std::string out;
        bindora::planner::PlanOptions options;
        options.seriesFactor = factor;
        bindora::planner::planTable(input, options, [&](std::string_view piece) { out += piece; });
        return out;
    };
    const std::string twice = "{planner} {opts} {file} | {planner} {opts}";
    const auto command = [&](const std::string& options) {
        std::string text = twice;
        for (std::size_t at; (at = text.find("{opts}")) != std::string::npos;) {
            // 6 is the length of "{opts}". Like expand(), every occurrence is replaced, here the
            // two in `twice`.
            text.replace(at, 6, options);
        }
        return text;
    };
    runCases({
        {"as it was", panel, command(""), 0, "", Output::Exactly, plannedWith(panel, {})},
        {"with the series", panel, command("--series -j 2"), 0, "", Output::Exactly,
         plannedWith(panel, 2.0)},
        {"semicolons", semicolons, command("--separator semicolon"), 0, "", Output::Exactly,
         plannedWith(semicolons, {})},
        {"semicolons with the series by 3", semicolons, command("--series --factor 3"), 0, "",
         Output::Exactly, plannedWith(semicolons, 3.0)},
    });
}

TEST(CommandLine, RefusesAFactorItCannotTrustWithStatusTwoAndNoOutput) {
    // Factors of zero and below are reported as below 1.5, not as something other than a number.
    const std::string below =
        " is below 1.5: neighbouring concentrations of the series would be too alike";
    const std::string notANumber = " is not a number: it must be a number of at least 1.5";
    // The factor is only read for --series: given without it, --factor is itself refused.
    runCases({
        {"below the minimum", table, "{planner} --series --factor 1.2 {file}", 2,
         "bindora-batch: --factor: the dilution factor \"1.2\"" + below},
        {"just below the minimum", table, "{planner} --series --factor=1.4999 {file}", 2,
         "\"1.4999\"" + below},
        {"zero", table, "{planner} --series --factor 0 {file}", 2, "\"0\"" + below},
        {"negative", table, "{planner} --series --factor -3 {file}", 2, "\"-3\"" + below},
        {"a decimal comma", table, "{planner} --series --factor 2,5 {file}", 2,
         "the dilution factor \"2,5\" is not a number: a point is the decimal mark (2.5)"},
        {"a number and more", table, "{planner} --series --factor 2x {file}", 2,
         "\"2x\"" + notANumber},
        {"words", table, "{planner} --series --factor double {file}", 2, "\"double\"" + notANumber},
        {"an exponent without digits", table, "{planner} --series --factor 3e {file}", 2,
         "\"3e\"" + notANumber},
        {"empty", table, "{planner} --series --factor '' {file}", 2,
         "the dilution factor is empty: it must be a number of at least 1.5"},
        {"empty and joined", table, "{planner} --series --factor= {file}", 2,
         "the dilution factor is empty"},
        {"missing at the end", table, "{planner} --series --factor < {file}", 2,
         "the dilution factor is empty"},
        {"beyond the doubles", table, "{planner} --series --factor 1e999 {file}", 2,
         "the dilution factor \"1e999\" is beyond the range of numbers"},
        {"without --series", table, "{planner} --factor 3 {file}", 2,
         "--factor sets the factor of --series, which is not given"},
    });
}

TEST(CommandLine, FailsWhenTheOutputCannotBeWrittenOrTheCopyMade) {
    // More than standard input may hold in memory, and more output than one write takes.
    const std::string longTable = rows(500000);
    runCases({
        // The error of the last write comes at the flush before exit.
        {"a short table to a full device", table, "{planner} {file} > /dev/full", 2,
         "cannot write the output: No space left on device"},
        {"a long table to a full device", longTable, "{planner} -j 2 {file} > /dev/full", 2,
         "cannot write the output: No space left on device"},
        {"help to a full device", "", "{planner} --help > /dev/full", 2,
         "cannot write the output: No space left on device"},
        {"the version to a full device", "", "{planner} --version > /dev/full", 2,
         "cannot write the output: No space left on device"},
        {"TMPDIR naming a missing folder", longTable, "cat {file} | TMPDIR={dir}/missing {planner}",
         2,
         "standard input is longer than 4 MiB and is copied to a temporary file first, but it "
         "cannot be created in {dir}/missing (the directory named by TMPDIR): No such file or "
         "directory"},
        {"TMPDIR naming a file", longTable, "cat {file} | TMPDIR={file} {planner}", 2,
         "cannot be created in {file} (the directory named by TMPDIR): Not a directory"},
    });
}

TEST(CommandLine, AStreamIsCopiedOnlyUpToALimitAndAFileIsReadAtAnyLength) {
    // Longer than standard input may hold in memory; the limit is lowered for the test through
    // the variable documented for that, rather than by writing gigabytes.
    const std::string longTable = rows(500000);
    // All of the length cases that succeed plan the same 5500029-byte table, so one expected
    // output serves them.
    const std::string longPlanned = plannedFrom(longTable);
    const std::string size = std::to_string(longTable.size());
    // One byte under the table's length. The refusal then names the limit in bytes, because it is
    // not a whole number of MiB, while 5242880 and 8388608 are named as 5 and 8 MiB.
    const std::string byteLess = std::to_string(longTable.size() - 1);
    const std::string limited = "BINDORA_BATCH_COPY_LIMIT=";
    const std::string refused =
        ", the most that is copied to a temporary file: save it to a file first and name that "
        "file, which is read in place at any length\n";
    const std::string badLimit =
        "BINDORA_BATCH_COPY_LIMIT must be a whole number of bytes up to 4294967296\n";
    // A FIFO in the case's folder, fed by a writer of its own; removed after the run. A writer
    // cut off by the refusal may complain: only the planner's messages are the case's.
    const auto throughFifo = [](const std::string& arguments) {
        return "mkfifo {dir}/fifo && { cat {file} > {dir}/fifo 2>/dev/null & } && " + arguments +
               "; status=$?; rm -f {dir}/fifo; exit $status";
    };
    runCases({
        {"a pipe as long as the limit", longTable, "cat {file} | " + limited + size + " {planner}",
         0, "", Output::Exactly, longPlanned},
        {"a pipe a byte longer", longTable,
         "cat {file} | " + limited + byteLess + " {planner} -j 2", 2,
         "bindora-batch: standard input is longer than " + byteLess + " bytes" + refused},
        {"the limit in MiB", longTable, "cat {file} | " + limited + "5242880 {planner}", 2,
         "standard input is longer than 5 MiB" + refused},
        {"an endless pipe", table,
         "{ cat {file}; yes 0.5,30,100; } 2>/dev/null | " + limited + "8388608 {planner}", 2,
         "standard input is longer than 8 MiB" + refused},
        {"a FIFO named as the file", longTable,
         throughFifo(limited + "5242880 {planner} {dir}/fifo"), 2,
         "{dir}/fifo is longer than 5 MiB" + refused},
        {"a FIFO within the limit", longTable, throughFifo("{planner} {dir}/fifo"), 0, "",
         Output::Exactly, longPlanned},
        {"a named file longer than the limit", longTable, limited + "1048576 {planner} {file}", 0,
         "", Output::Exactly, longPlanned},
        {"a redirected file longer than the limit", longTable,
         limited + "1048576 {planner} < {file}", 0, "", Output::Exactly, longPlanned},
        {"a limit above the built-in one", table, limited + "4294967297 {planner} {file}", 2,
         badLimit},
        {"a limit that is not a number of bytes", table, limited + "4G {planner} {file}", 2,
         badLimit},
    });
}

TEST(CommandLine, ThreadsFollowWhatTheProcessMayUse) {
    // Enough rows for several batches on every thread that starts.
    const std::string longTable = rows(40000);
    std::vector<Case> cases = {
        {"one processor by affinity", "", "taskset -c 0 {planner} --help", 0, "", Output::Holding,
         "CPU quota: 1 here)"},
    };
    if (!addressSanitizer) {
        // A thread's stack (eight megabytes by default) and its batch's memory: far fewer than
        // 256 threads fit in 150 MB, and what fits must plan.
        cases.push_back({"an address-space limit on 256 threads", longTable,
                         "ulimit -v 150000 && {planner} -j 256 {file}", 0, "", Output::Exactly,
                         plannedFrom(longTable)});
    }
    runCases(cases);
}

TEST(CommandLine, ThreadsThatRunOutOfMemoryLeaveTheRowsToFewerThreadsWithTheSameOutput) {
    // GTEST_SKIP ends the test here, before any folder is made.
    if (addressSanitizer) GTEST_SKIP() << "the sanitizer's shadow memory exceeds every limit here";
    const std::string longTable = rows(40000);
    const std::string dir = scratch("dir");
    ::mkdir(dir.c_str(), 0700);
    const std::string file = dir + "/input.csv";
    writeFile(file, longTable);
    // The reference output comes from one thread with no memory limit. Every limited run below
    // must match it byte for byte.
    const CommandRun oneThread = runCommand(expand("{planner} -j 1 {file}", file, dir));
    // ASSERT stops the test here, so a failed reference never reaches the comparisons below.
    ASSERT_EQ(oneThread.status, 0);
    std::remove(file.c_str());
    ::rmdir(dir.c_str());
    // Limits (in KiB) where some threads start and then find too little memory to plan: their
    // stacks and allocator arenas take what their batches then need. Where exactly that happens
    // depends on the build, so several limits, each with a few threads and with many.
    std::vector<Case> cases;
    // Twelve limits, from 28000 to 72000 KiB in steps of 4000, each run with 8 and with 256
    // threads, make 24 cases.
    for (unsigned limit = 28000; limit <= 72000; limit += 4000) {
        for (const char* threads : {"8", "256"}) {
            cases.push_back(
                {"", longTable,
                 "ulimit -v " + std::to_string(limit) + " && {planner} -j " + threads + " {file}",
                 0, "", Output::Exactly, oneThread.out});
        }
    }
    // Each name points into its own case's command. The vector is not changed again before
    // runCases, so the pointers stay valid.
    for (Case& c : cases) c.name = c.command.c_str();
    runCases(cases);
}

// A table that another process truncates or writes over while bindora-batch plans it. The
// planner's first output comes only after the structure check; once it has come, the planner
// cannot get further than the output pipe lets it, so the change lands where the case says.
struct Change {
    const char* name;
    std::string input;
    std::string arguments;
    // Called with the file's path and the text first written to it.
    std::function<void(const std::string& file, const std::string& input)> apply;
    // Expanded like a Case's message, so it may name {file}.
    std::string message;
    Output output;
    std::string text;
};

TEST(CommandLine, AFileChangedWhilePlannedIsAMessageNeverASignal) {
    // A header longer than the output pipe holds: the planner is still writing it, between the
    // passes, when the first byte arrives.
    const std::string longHeader = "," + std::string(300000, 'h');
    const std::string betweenPasses = rows(1000, longHeader);
    // Only the first line of this planning is expected. The header is all that is written before
    // the file shrinks to 0 bytes.
    const std::string plannedHeader = plannedFrom(betweenPasses);
    // Far more rows than the planner reads ahead of its blocked output.
    const std::string longTable = rows(500000);
    const std::string longPlanned = plannedFrom(longTable);
    const auto truncateTo = [](std::size_t size) {
        // ASSERT inside the returned void lambda only ends that call on failure. The run's output
        // is still checked.
        return [size](const std::string& file, const std::string&) {
            ASSERT_EQ(::truncate(file.c_str(), static_cast<off_t>(size)), 0);
        };
    };
    const auto writeOver = [](const std::string& file, const std::string& input) {
        // Swapping every '5' for '6' keeps the length the same. So the planner can only notice the
        // write through the file's other attributes, and its message says "written to" instead of
        // giving sizes.
        std::string other = input;
        for (char& c : other) c = c == '5' ? '6' : c;
        // in|out opens the file without truncating it, so the same-length text overwrites the
        // existing bytes from the start.
        std::fstream(file, std::ios::binary | std::ios::in | std::ios::out) << other;
    };
    const std::string incomplete = "; the output written so far is incomplete";
    const Change changes[] = {
        {"truncated between the passes", betweenPasses, "-j 2", truncateTo(0),
         "{file} changed while it was read: it is now 0 bytes long, not " +
             std::to_string(betweenPasses.size()) + incomplete,
         Output::Exactly, plannedHeader.substr(0, plannedHeader.find('\n') + 1)},
        {"truncated to half while rows are planned", longTable, "-j 2",
         truncateTo(longTable.size() / 2),
         "{file} changed while it was read: it is now " + std::to_string(longTable.size() / 2) +
             " bytes long, not " + std::to_string(longTable.size()) + incomplete,
         Output::StartOf, longPlanned},
        {"truncated on one thread", longTable, "-j 1", truncateTo(100),
         "changed while it was read: it is now 100 bytes long, not " +
             std::to_string(longTable.size()) + incomplete,
         Output::StartOf, longPlanned},
        {"written over while rows are planned", longTable, "-j 2", writeOver,
         "{file} changed while it was read: it was written to" + incomplete, Output::StartOf,
         longPlanned},
    };
    const std::string dir = scratch("dir");
    ::mkdir(dir.c_str(), 0700);
    const std::string file = dir + "/input.csv";
    for (const Change& change : changes) {
        writeFile(file, change.input);
        // Saved long ago, as a table usually is: a save over it shows in its time.
        const timespec longAgo[2] = {{946684800, 0}, {946684800, 0}};
        ASSERT_EQ(::utimensat(AT_FDCWD, file.c_str(), longAgo, 0), 0);
        // change.apply is passed to runCommand as a callback, with the case's file and original
        // text. The planner's own messages are sent to the errors path in the folder.
        const CommandRun run =
            runCommand(expand("{planner} " + change.arguments + " {file}", file, dir),
                       dir + "/errors", 1, [&] { change.apply(file, change.input); });
        // The Case built here always expects status 2. Its empty input and command are not read,
        // because every change has a message.
        check({change.name, "", "", 2, change.message, change.output, change.text}, run, file, dir);
    }
    std::remove(file.c_str());
    ::rmdir(dir.c_str());
}

TEST(CommandLine, HelpExplainsTheColumnsTheThreadsTheMemoryAndEveryFailure) {
    // --help is run directly, without the shell placeholders or an input file.
    const CommandRun run = runCommand(std::string(BINDORA_BATCH_PATH) + " --help");
    EXPECT_EQ(run.status, 0);
    // Each phrase need only appear somewhere in the help text. This covers the columns, options,
    // limits, failure kinds and the series rules.
    for (const char* words : {"slope",
                              "response",
                              "concentration",
                              "max_signal",
                              "tested_capture",
                              "max_conc_check",
                              "unknown-class",
                              "-j N",
                              "--version",
                              "Standard",
                              "TMPDIR",
                              "Memory:",
                              "byte-order mark",
                              "CR alone",
                              "Exit status",
                              "cannot be written",
                              "changes while it is",
                              "memory runs out",
                              "temporary copy",
                              "incomplete",
                              "--separator S",
                              "--decimal-comma",
                              "semicolon",
                              "initial slope",
                              "binding response",
                              "tested concentration",
                              "dissociation class",
                              "expected max signal",
                              "tested capture level",
                              "warning",
                              "Two header cells naming",
                              "--series",
                              "--factor F",
                              "(default 2)",
                              "at least 1.5",
                              "conc_1 to conc_6",
                              "exactly 0.5 or 2 times",
                              "before the capture correction",
                              "exactly 0.2 or 5 times",
                              "only with --series",
                              "planned again",
                              "replaced by fresh ones"}) {
        EXPECT_NE(run.out.find(words), std::string::npos) << words;
    }
    const CommandRun version = runCommand(std::string(BINDORA_BATCH_PATH) + " --version");
    EXPECT_EQ(version.status, 0);
    // --version prints exactly the program name, a space, the library's version string and a
    // newline.
    EXPECT_EQ(version.out, std::string("bindora-batch ") + bindora::version + "\n");
}

}  // namespace
