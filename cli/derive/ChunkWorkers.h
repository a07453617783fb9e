#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "cli/derive/LineChunk.h"
#include "cli/derive/LineDeriver.h"

namespace vanteo {

// Derives chunks of lines on worker threads and hands them back in the order they were given.
// At most two chunks per worker are in flight, and no more lines than InFlightBudget bytes
// together, so memory stays bounded whatever the number of workers and the line lengths. With
// one job there are no workers: the caller's thread derives each chunk as it is given.
class ChunkWorkers {
public:
    // A chunk larger than this alone is still handed on, as the only one in flight.
    static constexpr std::size_t InFlightBudget = std::size_t{16} << 20U;

    using DeriverFactory = std::function<std::unique_ptr<LineDeriver>()>;
    // Writes one derived chunk out; runs on the caller's thread.
    using ChunkSink = std::function<void(const LineChunk&)>;

    // Throws what `makeDeriver` throws, or std::system_error when a thread cannot be started;
    // the workers started by then have stopped when it does.
    ChunkWorkers(std::size_t jobs, const DeriverFactory& makeDeriver);
    ~ChunkWorkers();
    ChunkWorkers(const ChunkWorkers&) = delete;
    ChunkWorkers& operator=(const ChunkWorkers&) = delete;
    ChunkWorkers(ChunkWorkers&&) = delete;
    ChunkWorkers& operator=(ChunkWorkers&&) = delete;

    // The chunk to fill next.
    LineChunk& Current() { return current_->chunk; }

    // Hands the current chunk on and starts an empty one. Chunks that are done by then go to
    // `write`, oldest first; while there is no room for the chunk, this waits for the oldest.
    void Submit(const ChunkSink& write);

    // Hands the current chunk on, waits for all in flight and gives them to `write` in order.
    void Drain(const ChunkSink& write);

private:
    struct Job {
        LineChunk chunk;
        bool done = false;
        std::exception_ptr error;
    };

    void Collect(const ChunkSink& write, std::size_t keepInFlight, std::size_t keepBytes);
    void Recycle(std::unique_ptr<Job> job);
    std::unique_ptr<Job> Recycled();
    void Work(LineDeriver& deriver);
    // Wakes every worker to end and waits for them; also when the constructor fails.
    void StopWorkers();

    std::vector<std::unique_ptr<LineDeriver>> derivers_;  // one per worker, or the caller's one
    std::unique_ptr<Job> current_;
    std::vector<std::unique_ptr<Job>> spare_;
    std::size_t inFlightLimit_;
    std::size_t chunkKeptCapacity_;  // few chunks may each keep more
    std::size_t inFlightBytes_ = 0;  // of the lines in flight; only the caller's thread counts

    std::mutex mutex_;
    // A plain flag and condition variable rather than jthread's stop token: under MinGW's
    // threads, stopping through the token was seen to hang now and then.
    bool stopping_ = false;
    std::condition_variable workWaiting_;  // also woken when the workers are told to stop
    std::condition_variable jobDone_;
    std::deque<std::unique_ptr<Job>> inFlight_;  // oldest first
    std::deque<Job*> todo_;                      // not yet taken by a worker
    std::vector<std::thread> workers_;
};

}  // namespace vanteo
