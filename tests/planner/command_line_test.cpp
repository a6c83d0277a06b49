// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "bindora/version.h"
#include "tests/planner/run_command.h"

namespace {

using PlannerRun = bindora::testing::CommandRun;

// Runs the planner through the shell; `stdinText` is fed on standard input.
PlannerRun runPlanner(const std::string& args, const std::string& stdinText = "") {
    // Named after the running test: ctest runs tests of this file in parallel.
    const std::string inputPath = ::testing::TempDir() +
                                  ::testing::UnitTest::GetInstance()->current_test_info()->name() +
                                  ".stdin.csv";
    std::ofstream(inputPath, std::ios::binary) << stdinText;
    return bindora::testing::runCommand(std::string(BINDORA_BATCH_PATH) + " " + args + " < " +
                                        inputPath + " 2>/dev/null");
}

const std::string table = "slope,response,concentration\r\n0.5,30,100\r\n";
const std::string planned =
    "slope,response,concentration,max_conc,capture_level,max_conc_check,capture_level_check,"
    "advice,error\n0.5,30,100,136,,ok,,,\n";

TEST(CommandLine, ReadsStandardInputOrAFile) {
    EXPECT_EQ(runPlanner("-", table).out, planned);
    EXPECT_EQ(runPlanner("", table).status, 0);

    const std::string path = ::testing::TempDir() + "planner_table.csv";
    std::ofstream(path, std::ios::binary) << table;
    const PlannerRun fromFile = runPlanner(path);
    EXPECT_EQ(fromFile.status, 0);
    EXPECT_EQ(fromFile.out, planned);
}

TEST(CommandLine, FailsWithStatusTwoAndNoOutput) {
    for (const auto& [args, input] : {std::pair<std::string, std::string>{"", "slope\n1\n"},
                                      {"", table + "1,2\n"},
                                      {"/nonexistent/table.csv", ""},
                                      {"--bogus", table},
                                      {"a b", table},
                                      {"-j", table},
                                      {"-j 0", table},
                                      {"-j 257", table},
                                      {"-j x", table},
                                      {"-j 2x", table},
                                      {"-j 2 a b", table}}) {
        const PlannerRun run = runPlanner(args, input);
        EXPECT_EQ(run.status, 2) << args << " / " << input;
        EXPECT_EQ(run.out, "") << args;
    }
}

TEST(CommandLine, HelpExplainsTheColumns) {
    const PlannerRun run = runPlanner("--help");
    EXPECT_EQ(run.status, 0);
    for (const char* word :
         {"slope", "response", "concentration", "max_signal", "tested_capture", "max_conc_check",
          "unknown-class", "-j N", "--version", "Standard input", "Exit status"}) {
        EXPECT_NE(run.out.find(word), std::string::npos) << word;
    }
}

TEST(CommandLine, ChoosesTheThreadsAndTellsItsVersion) {
    for (const char* args : {"-j 1", "-j 2", "-j3", "-j 256 -"}) {
        const PlannerRun run = runPlanner(args, table);
        EXPECT_EQ(run.status, 0) << args;
        EXPECT_EQ(run.out, planned) << args;
    }
    const PlannerRun version = runPlanner("--version");
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, std::string("bindora-batch ") + bindora::version + "\n");
}

}  // namespace
