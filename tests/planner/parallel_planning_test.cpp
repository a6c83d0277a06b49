// SPDX-License-Identifier: MIT
// Planning side by side in batches gives the same bytes, rows in input order, as planning the
// whole table on one thread, and a table that cannot be planned reaches the output not at all.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "planner/csv.h"
#include "planner/planner.h"
#include "tests/planner/varied_table.h"

namespace bindora::planner {
namespace {

std::string planWith(const std::string& table, const PlanOptions& options) {
    std::string out;
    planTable(table, options, [&](std::string_view piece) { out.append(piece); });
    return out;
}

std::vector<std::vector<std::string>> records(std::string_view text) {
    std::vector<std::vector<std::string>> all;
    csv::Reader reader(text);
    csv::Record record;
    while (reader.next(record)) all.emplace_back(record.cells.begin(), record.cells.end());
    return all;
}

TEST(ParallelPlanning, EveryRowInInputOrderWithItsCellsCarriedThrough) {
    const std::string table = testing::variedTable(2000);
    const auto in = records(table);
    const auto out = records(planWith(table, {4, 3, 1 << 20}));
    ASSERT_EQ(out.size(), in.size());
    for (std::size_t i = 0; i < in.size(); ++i) {
        ASSERT_EQ(out[i].size(), in[i].size() + 6) << "record " << i;
        EXPECT_TRUE(std::equal(in[i].begin(), in[i].end(), out[i].begin())) << "record " << i;
    }
}

TEST(ParallelPlanning, SameBytesForEveryNumberOfThreadsAndBatchSize) {
    const std::string table = testing::variedTable(3000);
    std::string oneThread;
    planTable(table, oneThread);
    struct Split {
        unsigned workers;
        std::size_t batchRows;
        std::size_t batchBytes;
    };
    // clang-format off
    const Split splits[] = {
        {1, 1, 1 << 20}, {2, 1, 1 << 20}, {2, 7, 1 << 20}, {3, 64, 1 << 20},
        {8, 5, 1 << 20}, {2, 1 << 20, 100}, {4, 1 << 20, 1}, {16, 4096, 256 * 1024},
    };
    // clang-format on
    for (const Split& split : splits) {
        EXPECT_EQ(planWith(table, {split.workers, split.batchRows, split.batchBytes}), oneThread)
            << split.workers << " threads, batches of " << split.batchRows << " rows or "
            << split.batchBytes << " bytes";
    }
}

TEST(ParallelPlanning, AFaultInTheLastRowWritesNothing) {
    const std::string table = testing::variedTable(5000);
    for (const char* lastRow :
         {"1,slow,2,3,4,5\n", "1,slow,2,3,4,5,\"6\n", "1,slow,2,3,4,\"5\"x,6\n"}) {
        for (unsigned workers : {1u, 4u}) {
            bool written = false;
            EXPECT_THROW(planTable(table + lastRow, {workers, 16, 1 << 20},
                                   [&](std::string_view) { written = true; }),
                         PlanError)
                << lastRow;
            EXPECT_FALSE(written) << lastRow;
        }
    }
}

}  // namespace
}  // namespace bindora::planner
