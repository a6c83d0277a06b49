// SPDX-License-Identifier: MIT
// Planning side by side in batches gives the same bytes, rows in input order, as planning the
// whole table on one thread, however the input is read and however many threads start; and a
// table that cannot be planned reaches the output not at all.
#include <gtest/gtest.h>

#include <atomic>
#include <new>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "planner/csv.h"
#include "planner/ordered_batches.h"
#include "planner/planner.h"
#include "tests/planner/varied_table.h"

namespace bindora::planner {
namespace {

// Gathers the limits that decide how the table is cut: worker count, rows and bytes per batch, and
// bytes per read, which defaults to 1 << 20, that is 1048576. Every test here expects the output
// to stay the same whatever these are.
PlanOptions split(unsigned workers, std::size_t batchRows, std::size_t batchBytes,
                  std::size_t readBytes = 1 << 20) {
    PlanOptions options;
    options.workers = workers;
    options.batchRows = batchRows;
    options.batchBytes = batchBytes;
    options.readBytes = readBytes;
    return options;
}

// Joins every piece the planner hands to the callback, in the order handed, so the string holds
// exactly what a writer would have received; if planTable throws, the throw passes on and nothing
// is returned.
std::string planWith(TableInput& input, const PlanOptions& options) {
    std::string out;
    planTable(input, options, [&](std::string_view piece) { out.append(piece); });
    return out;
}

std::string planWith(const std::string& table, const PlanOptions& options) {
    MemoryInput input(table);
    return planWith(input, options);
}

// Input read as a file is: copied into the caller's buffer, which the next read into it
// overwrites.
class CopiedInput final : public TableInput {
  public:
    explicit CopiedInput(std::string text) : text_(std::move(text)) {}
    // Returns a view of the caller's buffer, not of text_, so a view the planner keeps past its
    // next read into that buffer would see other bytes. substr stops at the end: with 10 bytes of
    // text, offset 8 and count 5 give the last 2; an offset of 10 or more gives an empty piece.
    std::string_view read(std::uint64_t offset, std::size_t count, std::string& buffer) override {
        const std::string_view piece = offset < text_.size()
                                           ? std::string_view(text_).substr(offset, count)
                                           : std::string_view();
        buffer.assign(piece);
        return buffer;
    }

  private:
    std::string text_;
};

// Cells are copied into strings because the one record is passed to every call to next.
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
    const auto out = records(planWith(table, split(4, 3, 1 << 20)));
    ASSERT_EQ(out.size(), in.size());
    for (std::size_t i = 0; i < in.size(); ++i) {
        // Every record, the header too, gains exactly resultColumns.size() cells, and its own
        // cells must come first and unchanged.
        ASSERT_EQ(out[i].size(), in[i].size() + resultColumns.size()) << "record " << i;
        EXPECT_TRUE(std::equal(in[i].begin(), in[i].end(), out[i].begin())) << "record " << i;
    }
}

TEST(ParallelPlanning, SameBytesForEveryNumberOfThreadsBatchAndPieceSize) {
    for (const std::string& table :
         {testing::variedTable(3000),
          // Classic Mac line ends, with a byte-order mark and a long quoted cell.
          "\xEF\xBB\xBFnote,slope,response,concentration\r\r\"" + std::string(3000, 'x') +
              "\",0.5,30,100\r1,0.2,40,100\r\n2,\"5\r\",10,100\r\r\n"}) {
        std::string oneThread;
        planTable(table, oneThread);
        // The splits end batches mid-table and reads inside rows or quoted cells, e.g. {2, 1 <<
        // 20, 100, 3} cuts batches at 100 bytes while reading 3 bytes at a time; the last gives
        // zero for every limit, and the output must still match.
        struct Split {
            unsigned workers;
            std::size_t batchRows;
            std::size_t batchBytes;
            std::size_t readBytes;
        };
        // clang-format off
        const Split splits[] = {
            {1, 1, 1 << 20, 1}, {2, 1, 1 << 20, 7}, {2, 7, 1 << 20, 64}, {3, 64, 1 << 20, 1000},
            {8, 5, 1 << 20, 1 << 20}, {2, 1 << 20, 100, 3}, {4, 1 << 20, 1, 2},
            {16, 4096, 256 * 1024, 1 << 20}, {1, 0, 0, 0},
        };
        // clang-format on
        for (const Split& s : splits) {
            const PlanOptions options = split(s.workers, s.batchRows, s.batchBytes, s.readBytes);
            CopiedInput copied(table);
            EXPECT_EQ(planWith(copied, options), oneThread)
                << s.workers << " threads, batches of " << s.batchRows << " rows or "
                << s.batchBytes << " bytes, read " << s.readBytes << " bytes at a time";
            // The same split with the table read in place, so both input paths are held to one
            // result.
            EXPECT_EQ(planWith(table, options), oneThread) << "in memory, " << s.workers;
        }
    }
}

// With `starting` 0 no worker ever starts, yet the output must equal the one-thread reference; a
// std::bad_alloc or a std::system_error from starting a thread must be absorbed, not passed to the
// caller.
TEST(ParallelPlanning, ThreadsThatCannotStartLeaveTheRowsToThoseThatDid) {
    const std::string table = testing::variedTable(3000);
    std::string oneThread;
    planTable(table, oneThread);
    // The first `starting` threads start; the next fails as an exhausted system or memory
    // would make it.
    for (const bool outOfMemory : {false, true}) {
        for (const unsigned starting : {0u, 1u, 2u, 5u}) {
            unsigned started = 0;
            PlanOptions options = split(8, 16, 1 << 20);
            options.startThread = [&](std::function<void()> work) {
                if (started == starting) {
                    if (outOfMemory) throw std::bad_alloc();
                    throw std::system_error(
                        std::make_error_code(std::errc::resource_unavailable_try_again));
                }
                ++started;
                return std::thread(std::move(work));
            };
            EXPECT_EQ(planWith(table, options), oneThread) << starting << " threads started";
            // Shows the planner asked for at least `starting` of the 8 threads allowed; calls
            // after the failing one fail as well and leave the count unchanged.
            EXPECT_EQ(started, starting);
        }
    }
}

// cut makes batches numbered 0 to 199, plan wraps each number in brackets and emit appends, so a
// lost, doubled or reordered batch changes the string. In these cases worker failures alone, even
// on every batch, are absorbed, one failure of a cut or a plan on the calling thread is too, and
// two reach the caller as std::bad_alloc.
TEST(ParallelPlanning, MemoryThatRunsOutOnceThreadsRunLeavesTheRowsToFewerOfThem) {
    // How many of its first attempts at a step fail as memory running out would make them.
    constexpr unsigned every = ~0u;
    struct Shortage {
        const char* name;
        unsigned workerPlans;  // on any worker
        unsigned plansHere;    // on the calling thread
        unsigned cuts;
        bool outOfMemory;  // the caller gets std::bad_alloc
    };
    const Shortage shortages[] = {
        {"one worker's batch", 1, 0, 0, false},
        {"every worker's batch", every, 0, 0, false},
        {"one worker's, then the calling thread's once", 1, 1, 0, false},
        {"the calling thread's cut once", 0, 0, 1, false},
        {"every worker's, and the calling thread's twice", every, 2, 0, true},
        {"the calling thread's cut twice", 0, 0, 2, true},
    };
    constexpr std::size_t batches = 200;
    std::string expected;
    for (std::size_t n = 0; n < batches; ++n) expected += "[" + std::to_string(n) + "]";
    for (const Shortage& shortage : shortages) {
        const std::thread::id here = std::this_thread::get_id();
        // Atomic because several workers may count at once; plansHere is counted only on the
        // thread whose id is here.
        std::atomic<unsigned> workerPlans = 0;
        unsigned plansHere = 0;
        unsigned cuts = 0;
        std::size_t cutCount = 0;
        // The throw comes before cutCount moves, so a cut tried again gives the same number and
        // the batches stay 0 to 199 with none skipped.
        const auto cut = [&](Batch& batch) {
            if (cutCount == batches) return false;
            if (cuts < shortage.cuts) {
                ++cuts;
                throw std::bad_alloc();
            }
            batch.input = std::to_string(cutCount++);
            batch.text = batch.input;
            return true;
        };
        const auto plan = [&](Batch& batch) {
            // Post-increment makes the first N attempts fail: with plansHere 2, attempts 0 and 1
            // throw and attempt 2 plans. With every, ~0u, the comparison holds for any count a run
            // reaches.
            const bool failing = std::this_thread::get_id() == here
                                     ? plansHere++ < shortage.plansHere
                                     : workerPlans++ < shortage.workerPlans;
            if (failing) throw std::bad_alloc();
            batch.out = "[" + std::string(batch.text) + "]";
        };
        std::string out;
        const auto emit = [&](const Batch& batch) { out += batch.out; };
        if (shortage.outOfMemory) {
            EXPECT_THROW(planInOrder(4, cut, plan, emit), std::bad_alloc) << shortage.name;
        } else {
            EXPECT_NO_THROW(planInOrder(4, cut, plan, emit)) << shortage.name;
            EXPECT_EQ(out, expected) << shortage.name;
        }
    }
}

// Each last row must make planTable throw PlanError with the write callback never called, on one
// thread and on four, and with 100-byte reads, where the bad row is read long after the first
// rows.
TEST(ParallelPlanning, AFaultInTheLastRowWritesNothing) {
    const std::string table = testing::variedTable(5000);
    for (const char* lastRow :
         {"1,slow,2,3,4,5\n", "1,slow,2,3,4,5,\"6\n", "1,slow,2,3,4,\"5\"x,6\n"}) {
        for (const unsigned workers : {1u, 4u}) {
            for (const std::size_t readBytes : {std::size_t{100}, std::size_t{1} << 20}) {
                bool written = false;
                CopiedInput input(table + lastRow);
                EXPECT_THROW(planTable(input, split(workers, 16, 1 << 20, readBytes),
                                       [&](std::string_view) { written = true; }),
                             PlanError)
                    << lastRow;
                EXPECT_FALSE(written) << lastRow;
            }
        }
    }
}

}  // namespace
}  // namespace bindora::planner
