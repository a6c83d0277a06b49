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

    // Waits until batch n is planned.
    void await(std::size_t n) {
        std::unique_lock lock(mutex_);
        batchPlanned_.wait(lock, [&] { return bool(planned_[n % size_]); });
    }

  private:
    static void reserve(Batch& batch, const BatchMemory& memory) {
        batch.input.reserve(memory.input);
        batch.out.reserve(memory.output);
    }

    void work() {
        std::unique_lock lock(mutex_);
        for (;;) {
            workReady_.wait(lock, [&] { return closed_ || taken_ < published_; });
            if (taken_ == published_) return;
            const std::size_t n = taken_++;
            Batch& batch = slot(n);
            lock.unlock();
            batch.out.clear();
            try {
                plan_(batch);
            } catch (...) {
                batch.failure = std::current_exception();
            }
            lock.lock();
            planned_[n % size_] = true;
            batchPlanned_.notify_all();
        }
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
    bool closed_ = false;
    std::vector<std::thread> threads_;
};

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
    std::size_t cutCount = 0;
    bool moreInput = true;
    for (std::size_t emitted = 0;; ++emitted) {
        while (moreInput && cutCount - emitted < ring->size()) {
            Batch& batch = ring->slot(cutCount);
            batch.failure = nullptr;
            moreInput = cut(batch);
            if (moreInput) ring->publish(cutCount++);
        }
        if (emitted == cutCount) return;
        ring->await(emitted);
        const Batch& batch = ring->slot(emitted);
        if (batch.failure) std::rethrow_exception(batch.failure);
        emit(batch);
    }
}

}  // namespace bindora::planner
