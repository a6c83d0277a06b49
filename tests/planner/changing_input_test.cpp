// SPDX-License-Identifier: MIT
// A file that changes while it is planned (a spreadsheet saving over it, a copy landing on it)
// ends the planning with InputError, before or after part of the output is written, at whatever
// read it happens: never a fault of the process, never rows planned from the changed bytes.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <string>

#include "planner/input_source.h"
#include "planner/planner.h"
#include "tests/planner/varied_table.h"

namespace bindora::planner {
namespace {

// The real file source, changed by `change` just before its read number `changeBefore`.
class ChangingInput final : public TableInput {
  public:
    ChangingInput(InputSource& source, int changeBefore, std::function<void()> change)
        : source_(source), readsLeft_(changeBefore), change_(std::move(change)) {}
    std::string_view read(std::uint64_t offset, std::size_t count, std::string& buffer) override {
        if (readsLeft_-- == 0) {
            change_();
            changed_ = true;
        }
        return source_.read(offset, count, buffer);
    }
    bool changed() const { return changed_; }

  private:
    InputSource& source_;
    int readsLeft_;
    std::function<void()> change_;
    bool changed_ = false;
};

struct Change {
    const char* name;
    std::function<void(const std::string& path, const std::string& table)> apply;
};

const Change changes[] = {
    {"truncated to nothing", [](const std::string& path,
                                const std::string&) { ASSERT_EQ(::truncate(path.c_str(), 0), 0); }},
    {"truncated to half",
     [](const std::string& path, const std::string& table) {
         ASSERT_EQ(::truncate(path.c_str(), static_cast<off_t>(table.size() / 2)), 0);
     }},
    {"grown",
     [](const std::string& path, const std::string&) {
         std::ofstream(path, std::ios::binary | std::ios::app) << "1,slow,2,3,4,5,6\n";
     }},
    // Saved over in place with other numbers of the same length: its size stays.
    {"written over",
     [](const std::string& path, const std::string& table) {
         std::string other = table;
         for (char& c : other) c = c == '5' ? '6' : c;
         std::fstream(path, std::ios::binary | std::ios::in | std::ios::out) << other;
     }},
};

TEST(ChangingInput, EndsWithAnInputErrorAndOnlyRowsPlannedFromTheOriginal) {
    const std::string table = testing::variedTable(150);
    const std::string path =
        ::testing::TempDir() + std::to_string(getpid()) + "-changing_input.csv";
    std::string planned;
    planTable(table, planned);

    PlanOptions options;
    options.readBytes = 1000;
    options.batchBytes = 700;
    for (const Change& change : changes) {
        for (const unsigned workers : {1u, 3u}) {
            options.workers = workers;
            bool failedBeforeWriting = false;
            bool failedAfterWriting = false;
            for (int changeBefore = 0;; ++changeBefore) {
                { std::ofstream(path, std::ios::binary | std::ios::trunc) << table; }
                // Written long ago, as a table usually was: a save shows in its time too.
                const timespec longAgo[2] = {{946684800, 0}, {946684800, 0}};
                ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), longAgo, 0), 0);
                InputSource source = InputSource::fromFile(path);
                ChangingInput input(source, changeBefore, [&] { change.apply(path, table); });
                std::string out;
                try {
                    planTable(input, options, [&](std::string_view piece) { out.append(piece); });
                } catch (const InputError& error) {
                    EXPECT_TRUE(input.changed());
                    EXPECT_NE(std::string(error.what()).find(path + " changed while it was read"),
                              std::string::npos)
                        << error.what();
                    EXPECT_EQ(planned.compare(0, out.size(), out), 0)
                        << change.name << ", before read " << changeBefore
                        << ": the output is not the start of the planned table";
                    (out.empty() ? failedBeforeWriting : failedAfterWriting) = true;
                    continue;
                }
                // Only a change after the last read goes unnoticed.
                EXPECT_FALSE(input.changed()) << change.name << ", before read " << changeBefore;
                EXPECT_EQ(out, planned);
                break;
            }
            // Both passes were met by the change.
            EXPECT_TRUE(failedBeforeWriting) << change.name;
            EXPECT_TRUE(failedAfterWriting) << change.name;
        }
    }
    std::remove(path.c_str());
}

// Bytes that change once the header is written, between the passes, without a change of size
// or time that the file source would see: what is left to notice it is the rows themselves.
class SwappedInput final : public TableInput {
  public:
    SwappedInput(std::string before, std::string after, const bool& swapped)
        : before_(std::move(before)), after_(std::move(after)), swapped_(swapped) {}
    std::string_view read(std::uint64_t offset, std::size_t count, std::string& buffer) override {
        const std::string& text = swapped_ ? after_ : before_;
        buffer.assign(offset < text.size() ? std::string_view(text).substr(offset, count)
                                           : std::string_view());
        return buffer;
    }

  private:
    std::string before_;
    std::string after_;
    const bool& swapped_;
};

TEST(ChangingInput, AChangeOnlyTheRowsShowIsAPlanErrorThatSaysSo) {
    const std::string header = "slope,response,concentration\n";
    const std::string table = header + "0.5,30,100\n0.2,40,100\n5,10,100\n";
    const std::pair<std::string, std::string> cases[] = {
        {header + "0.5,30,100\n0.2,40\n5,10,100,7\n", "line 3: 2 cells where the header has 3"},
        {header + "0.5,30,100\n0.2,40,\"100\n5,10,1\n", "line 3: a quoted cell is never closed"},
        {header + "0.5,30,100\n0.2,40,\"1\"0\n5,10,100\n",
         "line 3: text after the closing quote of a quoted cell"},
    };
    for (const auto& [after, message] : cases) {
        for (const unsigned workers : {1u, 2u}) {
            PlanOptions options;
            options.workers = workers;
            options.batchRows = 1;
            bool swapped = false;
            SwappedInput input(table, after, swapped);
            std::string out;
            try {
                planTable(input, options, [&](std::string_view piece) {
                    out.append(piece);
                    swapped = true;
                });
                ADD_FAILURE() << "planned: " << after;
            } catch (const PlanError& error) {
                EXPECT_EQ(std::string(error.what()),
                          "the input changed while it was planned: " + message);
            }
            // The header, and no row planned from the changed line or after it.
            EXPECT_EQ(out.rfind(header.substr(0, header.size() - 1), 0), 0u);
            EXPECT_EQ(out.find("0.2,40"), std::string::npos) << out;
        }
    }
}

}  // namespace
}  // namespace bindora::planner
