#include "cli/derive/ChunkWorkers.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstddef>
#include <memory>
#include <stdexcept>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

namespace vanteo::test {
namespace {

// Answers a line with its text behind a mark, after a pause that differs from line to line, so
// that the workers finish out of order; throws on the line "fail".
class EchoDeriver final : public LineDeriver {
public:
    EchoDeriver() : LineDeriver(StammzahlRule::AnyText) {}

protected:
    void Add(std::string_view stammzahl, bool /*lasting*/, std::string& out) override {
        std::this_thread::sleep_for(std::chrono::microseconds(stammzahl.size() % 7 * 100));
        if (stammzahl == "fail") {
            throw std::runtime_error("deriver failed");
        }
        out.append("derived ").append(stammzahl).append("\n");
    }
    void AddSkipped(std::string& /*out*/) override {}
    bool Finish(std::string& /*out*/) override { return true; }
};

std::unique_ptr<LineDeriver> MakeEcho() {
    return std::make_unique<EchoDeriver>();
}

std::string ChunkText(std::size_t i) {
    return std::string(i % 5, 'x') + std::to_string(i) + "\n";
}

TEST(ChunkWorkers, HandsTheChunksBackInTheOrderTheyCame) {
    constexpr std::size_t Chunks = 300;
    for (const std::size_t jobs : {1U, 2U, 3U, 8U}) {
        std::vector<std::string> written;
        const ChunkWorkers::ChunkSink write = [&written](const LineChunk& chunk) {
            written.push_back(chunk.output);
        };
        ChunkWorkers workers(jobs, MakeEcho);
        for (std::size_t i = 0; i < Chunks; ++i) {
            workers.Current().text = ChunkText(i);
            workers.Submit(write);
            // A chunk is written only once all before it are: at most 2 per worker in flight.
            EXPECT_GE(written.size() + 2 * jobs, i + 1) << "jobs " << jobs;
        }
        workers.Drain(write);
        ASSERT_EQ(written.size(), Chunks) << "jobs " << jobs;
        for (std::size_t i = 0; i < Chunks; ++i) {
            ASSERT_EQ(written[i], "derived " + ChunkText(i)) << "jobs " << jobs;
        }
    }
}

TEST(ChunkWorkers, KeepsNoMoreLinesInFlightThanTheBudget) {
    // Long chunks: with 8 workers the count would allow 16 in flight, the bytes only 5.
    std::string text;
    for (std::size_t line = 0; line < 3054; ++line) {
        text += std::string(1029, 'x') + "\n";  // a multiple of 7: the deriver does not pause
    }
    const std::size_t fitting = ChunkWorkers::InFlightBudget / text.size();
    ASSERT_EQ(fitting, 5U);
    std::size_t written = 0;
    const ChunkWorkers::ChunkSink write = [&written](const LineChunk& /*chunk*/) { ++written; };
    ChunkWorkers workers(8, MakeEcho);
    for (std::size_t i = 0; i < 40; ++i) {
        workers.Current().text = text;
        workers.Submit(write);
        EXPECT_GE(written + fitting, i + 1);
    }
    workers.Drain(write);
    EXPECT_EQ(written, 40U);
}

TEST(ChunkWorkers, PassesAWorkersErrorOnInItsTurn) {
    for (const std::size_t jobs : {1U, 2U, 8U}) {
        std::vector<std::string> written;
        const ChunkWorkers::ChunkSink write = [&written](const LineChunk& chunk) {
            written.push_back(chunk.output);
        };
        ChunkWorkers workers(jobs, MakeEcho);
        const auto submitAll = [&] {
            for (std::size_t i = 0; i < 100; ++i) {
                workers.Current().text = i == 40 ? "fail\n" : ChunkText(i);
                workers.Submit(write);
            }
            workers.Drain(write);
        };
        EXPECT_THROW(submitAll(), std::runtime_error) << "jobs " << jobs;
        ASSERT_EQ(written.size(), 40U) << "jobs " << jobs;
        EXPECT_EQ(written.back(), "derived " + ChunkText(39));
    }
}

// When the third worker cannot start, the two already running must stop, not wait for work
// that never comes.
TEST(ChunkWorkers, StopsTheStartedWorkersWhenOneCannotStart) {
    std::atomic<int> made = 0;
    std::atomic<int> alive = 0;
    class CountedDeriver final : public LineDeriver {
    public:
        explicit CountedDeriver(std::atomic<int>& alive)
            : LineDeriver(StammzahlRule::AnyText), alive_(alive) {
            ++alive_;
        }
        ~CountedDeriver() override { --alive_; }
        CountedDeriver(const CountedDeriver&) = delete;
        CountedDeriver& operator=(const CountedDeriver&) = delete;
        CountedDeriver(CountedDeriver&&) = delete;
        CountedDeriver& operator=(CountedDeriver&&) = delete;

    protected:
        void Add(std::string_view /*stammzahl*/, bool /*lasting*/, std::string& /*out*/) override {}
        void AddSkipped(std::string& /*out*/) override {}
        bool Finish(std::string& /*out*/) override { return true; }

    private:
        std::atomic<int>& alive_;
    };
    const ChunkWorkers::DeriverFactory failOnThird = [&]() -> std::unique_ptr<LineDeriver> {
        if (++made == 3) {
            throw std::system_error(
                std::make_error_code(std::errc::resource_unavailable_try_again));
        }
        return std::make_unique<CountedDeriver>(alive);
    };
    EXPECT_THROW(ChunkWorkers(8, failOnThird), std::system_error);
    EXPECT_EQ(made, 3);
    EXPECT_EQ(alive, 0);
}

}  // namespace
}  // namespace vanteo::test
