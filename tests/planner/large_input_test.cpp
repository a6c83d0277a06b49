// SPDX-License-Identifier: MIT
// bindora-batch on tables larger than it holds in memory: named, redirected and piped (which
// it copies to a temporary file first), with every number of threads giving the same bytes.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "tests/planner/run_command.h"
#include "tests/planner/varied_table.h"

namespace {

using bindora::testing::runCommand;

// Comfortably above the 4 MiB that standard input may take in memory.
constexpr std::size_t largeRows = 200000;

// Under AddressSanitizer, the fake stacks that catch a use after return took about three quarters
// of each run's processor time at this size, and a machine busy with builds made the test run
// out of its time. These runs are about the input's size; the planner's code is checked for
// that fault by the small tables of the other tests, which run with the options as given.
#if defined(__SANITIZE_ADDRESS__)
const std::string planner =
    std::string("ASAN_OPTIONS=\"${ASAN_OPTIONS}:detect_stack_use_after_return=0\" ") +
    BINDORA_BATCH_PATH;
#else
const std::string planner = BINDORA_BATCH_PATH;
#endif

// A table in a file of its own, removed with it. Named after this process too: other builds
// may run the same tests on the machine at the same time.
class TableFile {
  public:
    TableFile(const std::string& name, const std::string& text)
        : path_(::testing::TempDir() + std::to_string(getpid()) + "-" + name) {
        std::ofstream(path_, std::ios::binary) << text;
    }
    ~TableFile() { std::remove(path_.c_str()); }
    TableFile(const TableFile&) = delete;
    TableFile& operator=(const TableFile&) = delete;
    const std::string& path() const { return path_; }

  private:
    std::string path_;
};

const std::string& largeTable() {
    static const std::string table = bindora::testing::variedTable(largeRows);
    return table;
}

TEST(LargeInput, SameBytesFromAFileARedirectAndAPipeWithAnyThreads) {
    ASSERT_GT(largeTable().size(), std::size_t{5} << 20);
    const TableFile file("large_input.csv", largeTable());
    const std::string& path = file.path();
    const auto reference = runCommand(planner + " -j 1 " + path);
    ASSERT_EQ(reference.status, 0);
    for (const std::string& command :
         {planner + " " + path, planner + " -j 2 " + path, planner + " -j 7 " + path,
          planner + " < " + path, planner + " -j 1 - < " + path, "cat " + path + " | " + planner,
          "cat " + path + " | " + planner + " -j 1 -"}) {
        const auto run = runCommand(command);
        EXPECT_EQ(run.status, 0) << command;
        EXPECT_TRUE(run.out == reference.out) << command << ": other output";
    }
}

TEST(LargeInput, AnErrorInTheLastRowLeavesStandardOutputEmpty) {
    for (const char* lastRow :
         {"1,slow,2,3,4,5\n", "1,slow,2,3,4,5,\"6", "1,slow,2,3,4,\"5\"x,6\n"}) {
        const TableFile file("last_row_error.csv", largeTable() + lastRow);
        const std::string& path = file.path();
        for (const std::string& command :
             {planner + " " + path, planner + " -j 1 " + path, planner + " < " + path,
              "cat " + path + " | " + planner, "cat " + path + " | " + planner + " -j 1"}) {
            const auto run = runCommand(command + " 2>/dev/null");
            EXPECT_EQ(run.status, 2) << command << " / " << lastRow;
            EXPECT_EQ(run.out.size(), 0u) << command << " / " << lastRow;
        }
    }
}

TEST(LargeInput, StandardInputIsReadFromWhereItStands) {
    // The shell reads the first line of the redirected file; the planner gets the rest.
    const TableFile file("partly_read.csv",
                         "skipped line\nslope,response,concentration\n0.5,30,100\n");
    const auto run = runCommand("{ IFS= read -r skipped; " + planner + "; } < " + file.path());
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out,
              "slope,response,concentration,max_conc,capture_level,max_conc_check,"
              "capture_level_check,advice,error,reason\n0.5,30,100,136,,ok,,,,\n");
}

}  // namespace
