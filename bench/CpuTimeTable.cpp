/*
 * Gathers CPU times while Google Benchmark runs and afterwards turns them into medians, ranges and
 * rates. ReportRuns files every usable repetition, in seconds per iteration, under the key
 * "function/argument", which has to match the name given to Describe. Median and PrintTable only
 * read what was filed, so they are of use once the runs are over.
 */
#include "CpuTimeTable.h"

#include <algorithm>
#include <iomanip>
#include <ostream>
#include <sstream>

namespace {

// Works on a copy, so sorting leaves the caller's values in order. The vector must not be empty.
// An even count averages the two middle values: 1, 2, 3, 10 gives 2.5.
double MedianOf(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// Seconds in the unit that suits them, three significant digits.
std::string Duration(double seconds) {
    std::ostringstream text;
    text << std::setprecision(3);
    if (seconds < 1e-6) {
        text << seconds * 1e9 << " ns";
    } else if (seconds < 1e-3) {
        text << seconds * 1e6 << " us";
    } else {
        text << seconds * 1e3 << " ms";
    }
    return text.str();
}

std::string Rate(double perSecond, const std::string& unit) {
    std::ostringstream text;
    text << std::fixed << std::setprecision(1);
    if (unit == "B") {
        text << perSecond / 1e6 << " MB/s";
    } else {
        // 1024 messages in 256 us are 4e6 a second, shown as "4.0 M msg/s".
        text << perSecond / 1e6 << " M " << unit << "/s";
    }
    return text.str();
}

}  // namespace

void CpuTimeTable::ReportRuns(const std::vector<Run>& runs) {
    for (const Run& run : runs) {
        // The library also passes aggregates such as its own mean here; filed as repetitions, they
        // would distort the median.
        if (run.error_occurred || run.run_type != Run::RT_Iteration) {
            continue;
        }
        std::string name = run.run_name.function_name;
        if (!run.run_name.args.empty()) {
            name += "/" + run.run_name.args;
        }
        // A described name is in order_ already, and any other enters with its first repetition,
        // so later repetitions add no second row.
        if (seconds_.find(name) == seconds_.end() && work_.find(name) == work_.end()) {
            order_.push_back(name);
        }
        // The adjusted time is per iteration in the run's own unit; dividing by the multiplier,
        // 1e9 for ns, gives seconds.
        seconds_[name].push_back(run.GetAdjustedCPUTime() /
                                 benchmark::GetTimeUnitMultiplier(run.time_unit));
    }
    ConsoleReporter::ReportRuns(runs);
}

std::optional<double> CpuTimeTable::Median(const std::string& name) const {
    const auto found = seconds_.find(name);
    if (found == seconds_.end() || found->second.empty()) {
        return std::nullopt;
    }
    return MedianOf(found->second);
}

void CpuTimeTable::PrintTable(std::ostream& out) const {
    out << "\nCPU time (user + system) per iteration over the repetitions: median [min - max], "
           "and the rate at the median\n";
    for (const std::string& name : order_) {
        const auto found = seconds_.find(name);
        if (found == seconds_.end()) {
            continue;  // filtered out
        }
        const std::vector<double>& values = found->second;
        // An entry in seconds_ is created together with its first value, so both iterators point
        // at an element.
        const auto [low, high] = std::minmax_element(values.begin(), values.end());
        const double median = MedianOf(values);
        out << std::left << std::setw(36) << name << std::right << std::setw(10) << Duration(median)
            << "  [" << Duration(*low) << " - " << Duration(*high) << "]";
        if (const auto work = work_.find(name); work != work_.end()) {
            out << "  " << Rate(work->second.count / median, work->second.unit);
        }
        out << "  (" << values.size() << " runs)\n";
    }
}
