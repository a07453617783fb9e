#include <benchmark/benchmark.h>
#include <openssl/sha.h>

#include <array>
#include <cstdint>
#include <iomanip>
#include <iostream>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "derivation/Functions.h"
#include "derivation/LbCipher.h"
#include "encoding/Base64.h"

namespace {

using Bytes = std::vector<unsigned char>;
using OpenSslDigest = std::array<unsigned char, SHA_DIGEST_LENGTH>;

// A bPK input of the usual size: 24-character Stammzahl, the fixed piece and "BW" give 51 bytes.
constexpr const char* Stammzahl = "Tm9Wx4Ju7LpRb2EsYk8NvA==";
constexpr const char* SectorCode = "BW";
constexpr std::string_view BpkHashInput = "Tm9Wx4Ju7LpRb2EsYk8NvA==+urn:publicid:gv.at:cdid+BW";

constexpr std::int64_t Mebibyte = std::int64_t{1} << 20;
constexpr std::array<std::int64_t, 4> Sizes = {51, 55, 1024, Mebibyte};

Bytes Message(std::int64_t length) {
    Bytes message;
    for (std::int64_t i = 0; i < length; ++i) {
        message.push_back(static_cast<unsigned char>(i * 37));
    }
    return message;
}

void SetBytes(benchmark::State& state, std::size_t perIteration) {
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(perIteration));
}

void Sha1Buffer(benchmark::State& state) {
    const Bytes message = Message(state.range(0));
    vanteo::TSha1Digest digest{};
    for (auto _ : state) {
        vanteo::Sha1Buffer(digest, message.data(), static_cast<std::int32_t>(message.size()));
        benchmark::DoNotOptimize(digest);
    }
    SetBytes(state, message.size());
}

void OpenSslSha1(benchmark::State& state) {
    const Bytes message = Message(state.range(0));
    OpenSslDigest digest{};
    for (auto _ : state) {
        SHA1(message.data(), message.size(), digest.data());
        benchmark::DoNotOptimize(digest);
    }
    SetBytes(state, message.size());
}

void DerivePkBase64(benchmark::State& state) {
    std::string result;
    for (auto _ : state) {
        vanteo::DerivePk(vanteo::PkKindBpk, Stammzahl, SectorCode, "", result);
        std::string text = vanteo::B64EncodeText(result);
        benchmark::DoNotOptimize(text);
    }
}

void OpenSslDerivation(benchmark::State& state) {
    const Bytes input(BpkHashInput.begin(), BpkHashInput.end());
    OpenSslDigest digest{};
    for (auto _ : state) {
        SHA1(input.data(), input.size(), digest.data());
        benchmark::DoNotOptimize(digest);
    }
}

void RegisterAll() {
    for (const std::int64_t size : Sizes) {
        benchmark::RegisterBenchmark("Sha1Buffer", Sha1Buffer)->Arg(size);
        benchmark::RegisterBenchmark("OpenSslSha1", OpenSslSha1)->Arg(size);
    }
    benchmark::RegisterBenchmark("DerivePkBase64", DerivePkBase64);
    benchmark::RegisterBenchmark("OpenSslDerivation", OpenSslDerivation);
}

// Keeps the time per iteration of every run, or the mean of repetitions, to set ours
// beside OpenSSL's afterwards.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.error_occurred) {
                continue;
            }
            auto& times = times_[run.run_name.str()];
            if (run.run_type == Run::RT_Iteration) {
                times.push_back(run.GetAdjustedRealTime());
            } else if (run.aggregate_name == "mean") {
                times = {run.GetAdjustedRealTime()};
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }

    // OpenSSL's time over ours: above 1 we are faster. A goal of 0 means none.
    void PrintRatio(const std::string& ours, const std::string& openSsl, double goal) const {
        const auto oursTime = times_.find(ours);
        const auto openSslTime = times_.find(openSsl);
        if (oursTime == times_.end() || openSslTime == times_.end()) {
            return;
        }
        const double ratio = Mean(openSslTime->second) / Mean(oursTime->second);
        std::cout << std::left << std::setw(20) << ours << std::right << std::fixed
                  << std::setprecision(2) << std::setw(7) << ratio << " x OpenSSL's speed";
        if (goal > 0) {
            std::cout << " (goal >= " << goal << ": " << (ratio >= goal ? "met" : "MISSED") << ")";
        }
        std::cout << '\n';
    }

private:
    static double Mean(const std::vector<double>& values) {
        double sum = 0;
        for (const double value : values) {
            sum += value;
        }
        return sum / static_cast<double>(values.size());
    }

    std::map<std::string, std::vector<double>> times_;
};

double Goal(std::int64_t size) {
    if (size == 51) {
        return 1.0;
    }
    if (size == Mebibyte) {
        return 0.2;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    RegisterAll();
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    std::cout << "\nSpeed beside OpenSSL's one-shot SHA1() on the same input:\n";
    for (const std::int64_t size : Sizes) {
        const std::string arg = std::to_string(size);
        reporter.PrintRatio("Sha1Buffer/" + arg, "OpenSslSha1/" + arg, Goal(size));
    }
    reporter.PrintRatio("DerivePkBase64", "OpenSslDerivation", 0);
    return 0;
}
