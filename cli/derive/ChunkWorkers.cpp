#include "cli/derive/ChunkWorkers.h"

#include <algorithm>
#include <utility>

#include "cli/derive/KeptCapacity.h"

namespace vanteo {

// Needs at least one job, as the capacities are divided by it. With 4 jobs the limit is 8 chunks,
// and each recycled one may keep 16 MiB / 8 = 2 MiB, or ChunkKeptCapacity if that is larger.
ChunkWorkers::ChunkWorkers(std::size_t jobs, const DeriverFactory& makeDeriver)
    : current_(std::make_unique<Job>()),
      inFlightLimit_(2 * jobs),
      chunkKeptCapacity_(std::max(ChunkKeptCapacity, InFlightBudget / inFlightLimit_)) {
    for (std::size_t i = 0; i < jobs; ++i) {
        derivers_.push_back(makeDeriver());
        derivers_.back()->KeepAtMost(DeriversKeptCapacity / jobs);
    }
    if (jobs == 1) {
        return;
    }
    try {
        for (const std::unique_ptr<LineDeriver>& deriver : derivers_) {
            workers_.emplace_back([this, &deriver = *deriver] { Work(deriver); });
        }
    } catch (...) {
        // The destructor does not run for a constructor that throws, and destroying a thread not
        // yet joined would end the program.
        StopWorkers();
        throw;
    }
}

ChunkWorkers::~ChunkWorkers() {
    StopWorkers();
}

void ChunkWorkers::StopWorkers() {
    {
        const std::lock_guard lock(mutex_);
        // Set under the mutex, so that no worker misses the wake-up between testing its condition
        // and going to sleep.
        stopping_ = true;
    }
    workWaiting_.notify_all();
    for (std::thread& worker : workers_) {
        worker.join();
    }
    workers_.clear();
}

void ChunkWorkers::Submit(const ChunkSink& write) {
    std::unique_ptr<Job> job = std::exchange(current_, Recycled());
    if (workers_.empty()) {
        derivers_.front()->Derive(job->chunk);
        write(job->chunk);
        Recycle(std::move(job));
        return;
    }
    const std::size_t bytes = job->chunk.text.size();
    // Makes room before queueing: with a limit of 8 and a 3 MiB chunk, at most 7 chunks and 13 MiB
    // may remain. The min keeps the subtraction from wrapping; a chunk above the budget leaves 0
    // bytes for others.
    Collect(write, inFlightLimit_ - 1, InFlightBudget - std::min(bytes, InFlightBudget));
    {
        const std::lock_guard lock(mutex_);
        todo_.push_back(job.get());
        inFlight_.push_back(std::move(job));
    }
    inFlightBytes_ += bytes;
    workWaiting_.notify_one();
}

void ChunkWorkers::Drain(const ChunkSink& write) {
    if (!Current().Empty()) {
        Submit(write);
    }
    Collect(write, 0, 0);
}

// Writes chunks out, oldest first: those that are done, and waits for more until at most
// `keepInFlight` remain with at most `keepBytes` of lines.
void ChunkWorkers::Collect(const ChunkSink& write, std::size_t keepInFlight,
                           std::size_t keepBytes) {
    for (;;) {
        std::unique_ptr<Job> job;
        {
            std::unique_lock lock(mutex_);
            if (inFlight_.empty() ||
                (!inFlight_.front()->done && inFlight_.size() <= keepInFlight &&
                 inFlightBytes_ <= keepBytes)) {
                return;
            }
            jobDone_.wait(lock, [this] { return inFlight_.front()->done; });
            job = std::move(inFlight_.front());
            inFlight_.pop_front();
        }
        // Must equal what Submit added, so deriving must not change the size of text, and Recycle
        // must come later.
        inFlightBytes_ -= job->chunk.text.size();
        if (job->error) {
            std::rethrow_exception(job->error);
        }
        write(job->chunk);
        Recycle(std::move(job));
    }
}

void ChunkWorkers::Recycle(std::unique_ptr<Job> job) {
    job->chunk.Clear(chunkKeptCapacity_);
    // error needs no reset: Collect rethrows it before a failed job could get here.
    job->done = false;
    spare_.push_back(std::move(job));
}

std::unique_ptr<ChunkWorkers::Job> ChunkWorkers::Recycled() {
    if (spare_.empty()) {
        return std::make_unique<Job>();
    }
    std::unique_ptr<Job> job = std::move(spare_.back());
    spare_.pop_back();
    return job;
}

void ChunkWorkers::Work(LineDeriver& deriver) {
    for (;;) {
        Job* job = nullptr;
        {
            std::unique_lock lock(mutex_);
            workWaiting_.wait(lock, [this] { return stopping_ || !todo_.empty(); });
            if (stopping_) {
                return;
            }
            job = todo_.front();
            todo_.pop_front();
        }
        try {
            deriver.Derive(job->chunk);
        } catch (...) {
            job->error = std::current_exception();
        }
        {
            const std::lock_guard lock(mutex_);
            job->done = true;
        }
        // One wake-up is enough, since only the caller's thread waits on jobDone_.
        jobDone_.notify_one();
    }
}

}  // namespace vanteo
