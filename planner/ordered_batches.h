// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <exception>
#include <functional>
#include <string>
#include <string_view>
#include <thread>

#include "planner/csv.h"
#include "planner/plan_summary.h"

namespace bindora::planner {

// A run of whole records of the input and the output planned from it. Each batch has cache lines
// of its own: two threads appending to neighbouring batches would otherwise keep taking the
// line holding both outputs' sizes from each other.
struct alignas(64) Batch {
    std::string_view text;
    csv::LineNumber firstLine = 0;  // physical line of text's first byte
    std::string input;              // text's bytes when they had to be read into memory
    std::string out;
    PlanSummary summary;  // of the batch's rows
    std::exception_ptr failure;
};

// Starts a thread running `work`; throws (std::system_error, std::bad_alloc) when it cannot.
using ThreadStarter = std::function<std::thread(std::function<void()> work)>;

// The memory a batch is expected to need; a thread is only started once its batch has it, so
// that where memory is short the threads that start can still plan.
struct BatchMemory {
    std::size_t input = 0;
    std::size_t output = 0;
};

// Plans every batch that `cut` fills (false: no more input) with `plan` on `workers` threads
// and hands each planned batch to `emit` in the order it was cut, so the output is the same
// for any number of workers. With one worker everything runs on the calling thread, and so it
// does when no thread can be started; when only some can, those plan. Memory that runs out
// once they run does the same: a worker whose `plan` throws std::bad_alloc stops, and its batch
// is planned again on the calling thread; std::bad_alloc on the calling thread (from `cut` or
// `plan`) stops every worker, and the step is tried once more there, so `cut` must be able to
// go on after throwing that. A bounded number of batches exists at once, each
// keeping its storage for reuse. Any other exception from `plan` reaches the caller when its
// batch's turn to be emitted comes; batches after it are not emitted. `start` starts the
// threads (std::thread when empty).
void planInOrder(unsigned workers, const std::function<bool(Batch&)>& cut,
                 const std::function<void(Batch&)>& plan,
                 const std::function<void(const Batch&)>& emit, const ThreadStarter& start = {},
                 const BatchMemory& memory = {});

}  // namespace bindora::planner
