// SPDX-License-Identifier: MIT
#include "planner/ordered_batches.h"

#include <condition_variable>
#include <mutex>
#include <new>
#include <optional>
#include <system_error>
#include <vector>

namespace bindora::planner {

namespace {

// Batches cut beyond one per worker: enough that no worker waits while the oldest batch is
// written or a slow batch holds up the writer, few enough that memory stays a handful of
// batches per worker.
constexpr std::size_t spareBatches = 4;

// Ring of batch slots shared by the cutting thread and the workers. Batch n lives in slot
// n % size; the cutting thread owns a slot until it publishes it, a worker from taking it
// until it marks it planned, and the cutting thread again from then on.
class BatchRing {
  public:
    // Starts up to `workers` threads; as many slots as threads started, plus the spares.
    BatchRing(unsigned workers, const std::function<void(Batch&)>& plan, const ThreadStarter& start,
              const BatchMemory& memory)
        : plan_(plan), slots_(workers + spareBatches), planned_(slots_.size(), false) {
        // Nothing may throw once a thread runs: a joinable thread destroyed would end the
        // program.
        threads_.reserve(workers);
        std::size_t ready = 0;  // slots given their memory
        try {
            for (; ready < spareBatches; ++ready) reserve(slots_[ready], memory);
        } catch (const std::bad_alloc&) {
            workers = 0;
        }
        for (unsigned i = 0; i < workers; ++i) {
            // A thread that cannot be started (too little memory or address space for its
            // batch or its stack, a limit on processes) leaves the planning to those that did.
            try {
                reserve(slots_[ready], memory);
                threads_.push_back(start ? start([this] { work(); })
                                         : std::thread([this] { work(); }));
                ++ready;
            } catch (const std::system_error&) {
                break;
            } catch (const std::bad_alloc&) {
                break;
            }
        }
        // The memory of a slot whose thread did not start goes back.
        if (ready < slots_.size()) slots_[ready] = Batch();
        std::lock_guard lock(mutex_);
        size_ = threads_.size() + spareBatches;
        running_ = threads_.size();
    }
    ~BatchRing() {
        {
            std::lock_guard lock(mutex_);
            closed_ = true;
        }
        workReady_.notify_all();
        for (std::thread& thread : threads_) thread.join();
    }
    BatchRing(const BatchRing&) = delete;
    BatchRing& operator=(const BatchRing&) = delete;

    std::size_t threads() const { return threads_.size(); }
    std::size_t size() const { return size_; }
    Batch& slot(std::size_t n) { return slots_[n % size_]; }

    // Batch n has been cut into its slot: hand it to a worker.
    void publish(std::size_t n) {
        {
            std::lock_guard lock(mutex_);
            planned_[n % size_] = false;
            published_ = n + 1;
        }
        workReady_.notify_one();
    }

    // Waits until batch n is planned, or no worker is left to plan it: false then, and the
    // batch is the caller's to plan.
    bool await(std::size_t n) {
        std::unique_lock lock(mutex_);
        batchPlanned_.wait(lock, [&] { return planned_[n % size_] || running_ == 0; });
        return planned_[n % size_];
    }

    // Memory ran out on the calling thread: the workers finish the batches they hold and stop,
    // and what they held goes back. False when none was running.
    bool retire() {
        {
            std::lock_guard lock(mutex_);
            if (running_ == 0) return false;
            retired_ = true;
        }
        workReady_.notify_all();
        for (std::thread& thread : threads_) thread.join();
        threads_.clear();
        return true;
    }

  private:
    static void reserve(Batch& batch, const BatchMemory& memory) {
        batch.input.reserve(memory.input);
        batch.out.reserve(memory.output);
    }

    void work() {
        std::unique_lock lock(mutex_);
        for (bool memoryLeft = true; memoryLeft;) {
            workReady_.wait(lock, [&] { return closed_ || retired_ || taken_ < published_; });
            if (retired_ || taken_ == published_) break;
            const std::size_t n = taken_++;
            Batch& batch = slot(n);
            lock.unlock();
            batch.out.clear();
            try {
                plan_(batch);
            } catch (const std::bad_alloc&) {
                // Too little memory for this many threads (a stack, an allocator's arena and a
                // batch each, under an address-space limit): this one stops, and its batch is
                // planned again on the calling thread when its turn to be written comes.
                batch.failure = std::current_exception();
                memoryLeft = false;
            } catch (...) {
                batch.failure = std::current_exception();
            }
            lock.lock();
            planned_[n % size_] = true;
            batchPlanned_.notify_all();
        }
        --running_;
        // The calling thread may be waiting for a batch nobody is left to plan.
        batchPlanned_.notify_all();
    }

    const std::function<void(Batch&)>& plan_;
    std::mutex mutex_;
    std::condition_variable workReady_;
    std::condition_variable batchPlanned_;
    std::vector<Batch> slots_;
    std::vector<bool> planned_;
    std::size_t size_ = 0;  // slots in use: one per thread started, and the spares
    std::size_t published_ = 0;
    std::size_t taken_ = 0;
    std::size_t running_ = 0;  // workers still taking batches
    bool closed_ = false;
    bool retired_ = false;
    std::vector<std::thread> threads_;
};

bool outOfMemory(const std::exception_ptr& failure) {
    if (!failure) return false;
    try {
        std::rethrow_exception(failure);
    } catch (const std::bad_alloc&) {
        return true;
    } catch (...) {
        return false;
    }
}

void planOnThisThread(const std::function<bool(Batch&)>& cut,
                      const std::function<void(Batch&)>& plan,
                      const std::function<void(const Batch&)>& emit) {
    Batch batch;
    while (cut(batch)) {
        batch.out.clear();
        plan(batch);
        emit(batch);
    }
}

}  // namespace

void planInOrder(unsigned workers, const std::function<bool(Batch&)>& cut,
                 const std::function<void(Batch&)>& plan,
                 const std::function<void(const Batch&)>& emit, const ThreadStarter& start,
                 const BatchMemory& memory) {
    std::optional<BatchRing> ring;
    if (workers > 1) ring.emplace(workers, plan, start, memory);
    if (!ring || ring->threads() == 0) {
        ring.reset();
        planOnThisThread(cut, plan, emit);
        return;
    }
    // Memory that runs out on this thread while workers hold theirs: they stop and give it
    // back, and `step` runs again, on its own; a second shortage is the caller's.
    const auto withFewerThreads = [&](const auto& step) {
        try {
            return step();
        } catch (const std::bad_alloc&) {
            if (!ring->retire()) throw;
        }
        return step();
    };
    const auto planHere = [&](Batch& batch) {
        batch.failure = nullptr;
        batch.out.clear();
        plan(batch);
    };
    std::size_t cutCount = 0;
    bool moreInput = true;
    for (std::size_t emitted = 0;; ++emitted) {
        while (moreInput && cutCount - emitted < ring->size()) {
            Batch& batch = ring->slot(cutCount);
            batch.failure = nullptr;
            moreInput = withFewerThreads([&] { return cut(batch); });
            if (moreInput) ring->publish(cutCount++);
        }
        if (emitted == cutCount) return;
        Batch& batch = ring->slot(emitted);
        // A batch no worker is left to plan, or one whose worker ran out of memory, is
        // planned here: a batch's output depends on its rows alone, so it is the same.
        if (!ring->await(emitted) || outOfMemory(batch.failure)) {
            withFewerThreads([&] { planHere(batch); });
        }
        if (batch.failure) std::rethrow_exception(batch.failure);
        emit(batch);
    }
}

}  // namespace bindora::planner
