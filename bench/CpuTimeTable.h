#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

// Collects the CPU time per iteration of every repetition of every benchmark, shows the runs as
// the console reporter does, and then prints, per benchmark, the median and the range.
class CpuTimeTable : public benchmark::ConsoleReporter {
public:
    // What one iteration does, for the rate column: `count` items of the kind `unit` names
    // ("B" bytes, "msg" messages, "digest" digests).
    struct Work {
        double count = 0;
        std::string unit;
    };

    // Described benchmarks are listed in the order of description, before any others.
    void Describe(const std::string& name, Work work) {
        order_.push_back(name);
        work_[name] = std::move(work);
    }

    void ReportRuns(const std::vector<Run>& runs) override;

    // Median CPU seconds per iteration, when the benchmark ran.
    [[nodiscard]] std::optional<double> Median(const std::string& name) const;

    void PrintTable(std::ostream& out) const;

private:
    std::map<std::string, std::vector<double>> seconds_;  // per iteration, one per repetition
    std::map<std::string, Work> work_;
    std::vector<std::string> order_;
};
