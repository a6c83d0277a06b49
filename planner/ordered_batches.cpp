// SPDX-License-Identifier: MIT
#include "planner/ordered_batches.h"

#include <condition_variable>
#include <mutex>
#include <thread>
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
    BatchRing(unsigned workers, const std::function<void(Batch&)>& plan)
        : slots_(workers + spareBatches), planned_(slots_.size(), false), plan_(plan) {
        for (unsigned i = 0; i < workers; ++i) threads_.emplace_back([this] { work(); });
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

    std::size_t size() const { return slots_.size(); }
    Batch& slot(std::size_t n) { return slots_[n % slots_.size()]; }

    // Batch n has been cut into its slot: hand it to a worker.
    void publish(std::size_t n) {
        {
            std::lock_guard lock(mutex_);
            planned_[n % slots_.size()] = false;
            published_ = n + 1;
        }
        workReady_.notify_one();
    }

    // Waits until batch n is planned.
    void await(std::size_t n) {
        std::unique_lock lock(mutex_);
        batchPlanned_.wait(lock, [&] { return bool(planned_[n % slots_.size()]); });
    }

  private:
    void work() {
        std::unique_lock lock(mutex_);
        for (;;) {
            workReady_.wait(lock, [&] { return closed_ || taken_ < published_; });
            if (taken_ == published_) return;
            const std::size_t n = taken_++;
            lock.unlock();
            Batch& batch = slot(n);
            batch.out.clear();
            try {
                plan_(batch);
            } catch (...) {
                batch.failure = std::current_exception();
            }
            lock.lock();
            planned_[n % slots_.size()] = true;
            batchPlanned_.notify_all();
        }
    }

    std::vector<Batch> slots_;
    std::vector<bool> planned_;
    const std::function<void(Batch&)>& plan_;
    std::mutex mutex_;
    std::condition_variable workReady_;
    std::condition_variable batchPlanned_;
    std::size_t published_ = 0;
    std::size_t taken_ = 0;
    bool closed_ = false;
    std::vector<std::thread> threads_;
};

}  // namespace

void planInOrder(unsigned workers, const std::function<bool(Batch&)>& cut,
                 const std::function<void(Batch&)>& plan,
                 const std::function<void(const Batch&)>& emit) {
    if (workers <= 1) {
        Batch batch;
        while (cut(batch)) {
            batch.out.clear();
            plan(batch);
            emit(batch);
        }
        return;
    }
    BatchRing ring(workers, plan);
    std::size_t cutCount = 0;
    bool moreInput = true;
    for (std::size_t emitted = 0;; ++emitted) {
        while (moreInput && cutCount - emitted < ring.size()) {
            Batch& batch = ring.slot(cutCount);
            batch.failure = nullptr;
            moreInput = cut(batch);
            if (moreInput) ring.publish(cutCount++);
        }
        if (emitted == cutCount) return;
        ring.await(emitted);
        const Batch& batch = ring.slot(emitted);
        if (batch.failure) std::rethrow_exception(batch.failure);
        emit(batch);
    }
}

}  // namespace bindora::planner
