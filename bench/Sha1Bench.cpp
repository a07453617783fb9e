/*
 * Measures the project's SHA-1, Base64 and hex code beside OpenSSL's and prints how the two
 * compare. RegisterAll pairs each benchmark with a description of its work in the shared table,
 * main runs them with that table as the reporter, and PrintRatios then looks the medians up by
 * name. Those names are the only link between the steps, so a change to a name or argument has to
 * be made on both sides; a ratio whose name is not found is left out silently. Inputs are
 * generated, the same on every run, and prepared outside the timed loops.
 */
#include <benchmark/benchmark.h>
// OpenSSL 3 deprecates the low-level SHA1_Init/Update/Final; they are measured all the same,
// as the fastest call a C programmer may reach for.
#define OPENSSL_SUPPRESS_DEPRECATED
#include <openssl/evp.h>
#include <openssl/sha.h>

#include <array>
#include <cstdint>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "CpuTimeTable.h"
#include "derivation/Functions.h"
#include "derivation/LbCipher.h"
#include "derivation/Sha1Column.h"
#include "derivation/sha1/Sha1Dispatch.h"
#include "derivation/sha1/Sha1Kernels.h"
#include "encoding/Base64.h"
#include "encoding/Tools.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
using OpenSslDigest = std::array<unsigned char, SHA_DIGEST_LENGTH>;

// SHA-1 padding takes at least 9 bytes, so 55 is the longest message that fits one 64-byte block.
// 51 stays within one block as well, while 1024 bytes need 17.
constexpr std::int64_t Mebibyte = std::int64_t{1} << 20;
// 51 bytes: a bPK input of a 24-character Stammzahl, the fixed piece and "BW".
constexpr std::array<std::int64_t, 4> Sizes = {51, 55, 1024, Mebibyte};
// 27 bytes, which makes 51 with a Stammzahl. The 51 written out for
// OpenSSL_EVP_Digest_per_message, here and in PrintRatios, depends on this length.
constexpr std::string_view BwTail = "+urn:publicid:gv.at:cdid+BW";
// 59 bytes with a 24-character Stammzahl, two blocks: a wbPK input for the register number FN
// 123456a.
constexpr std::string_view FnTail = "+urn:publicid:gv.at:wbpk+FN+123456a";
// As many messages per iteration as a batch hashes in one go.
constexpr std::size_t GroupSize = 1024;

// The benchmarks describe their work to it as they are registered, before main runs.
CpuTimeTable table;  // NOLINT(cppcoreguidelines-avoid-non-const-global-variables)

// Byte i is the low 8 bits of i * 37, so byte 7 is 259 - 256 = 3.
Bytes Message(std::int64_t length) {
    Bytes message;
    for (std::int64_t i = 0; i < length; ++i) {
        message.push_back(static_cast<std::uint8_t>(i * 37));
    }
    return message;
}

// 24-character Stammzahlen: the Base64 form of 16 random bytes, as real ones are.
std::vector<std::string> Stammzahlen() {
    // The fixed seed gives OursColumn and OpenSslColumn the same messages, in this run and the
    // next.
    std::mt19937 random(20040603);
    std::vector<std::string> result;
    for (std::size_t i = 0; i < GroupSize; ++i) {
        std::string bytes;
        for (int b = 0; b < 16; ++b) {
            bytes.push_back(static_cast<char>(random() & 0xFFU));
        }
        result.push_back(vanteo::B64EncodeText(bytes));
    }
    return result;
}

// The Stammzahlen above are 24 characters long.
std::int64_t MessageLength(std::string_view tail) {
    return static_cast<std::int64_t>(24 + tail.size());
}

// Filler for the encoders, not real hashes. Digest 1 starts with 20, 57, 94; the contents repeat
// every 64 digests, because 64 * 20 is a multiple of 256.
std::vector<vanteo::TSha1Digest> Digests() {
    std::vector<vanteo::TSha1Digest> digests(GroupSize);
    for (std::size_t i = 0; i < digests.size(); ++i) {
        for (std::size_t b = 0; b < 20; ++b) {
            digests[i][b] = static_cast<std::uint8_t>(i * 20 + b * 37);
        }
    }
    return digests;
}

// The name under which the table keeps a benchmark: its name and argument.
std::string Key(std::string_view name, std::int64_t arg) {
    // Must give the same text as CpuTimeTable::ReportRuns builds from a run, for example
    // "Sha1Buffer/51". Otherwise the work and the times of one benchmark end up under two names.
    std::string key(name);
    key += '/';
    key += std::to_string(arg);
    return key;
}

std::string PathName(vanteo::Sha1Path path) {
    return std::string(vanteo::Sha1PathName(path));
}

// Lets a unique_ptr release the reference that EVP_MD_fetch hands to its caller.
struct MdFree {
    void operator()(EVP_MD* md) const { EVP_MD_free(md); }
};

// Registers a benchmark and describes its work under the matching key, so the table lists
// benchmarks in the order of these calls. The extra arguments are kept until the benchmark runs
// and then follow the state; a string_view among them must refer to text that lives that long, as
// the tails do, being literals.
template <class Function, class... Extra>
void Register(const std::string& name, std::int64_t arg, CpuTimeTable::Work work, Function function,
              Extra... extra) {
    // Process CPU time also counts work done on other threads, which the default, the main
    // thread's time, would miss.
    benchmark::RegisterBenchmark(name.c_str(), function, extra...)
        ->Arg(arg)
        ->MeasureProcessCPUTime();
    table.Describe(Key(name, arg), std::move(work));
}

void OursSha1Buffer(benchmark::State& state) {
    const Bytes message = Message(state.range(0));
    vanteo::TSha1Digest digest{};
    // The message is built before the loop, so only the hashing is timed. DoNotOptimize keeps the
    // compiler from dropping a digest that nobody reads.
    for (auto _ : state) {
        vanteo::Sha1Buffer(digest, message.data(), static_cast<std::int32_t>(message.size()));
        benchmark::DoNotOptimize(digest);
    }
}

void OpenSslOneShot(benchmark::State& state) {
    const Bytes message = Message(state.range(0));
    OpenSslDigest digest{};
    for (auto _ : state) {
        SHA1(message.data(), message.size(), digest.data());
        benchmark::DoNotOptimize(digest);
    }
}

void OpenSslLowLevel(benchmark::State& state) {
    const Bytes message = Message(state.range(0));
    OpenSslDigest digest{};
    for (auto _ : state) {
        // SHA1_Final ends the use of a context, so every message starts with a fresh SHA1_Init,
        // and that cost belongs to the measurement.
        SHA_CTX context;
        SHA1_Init(&context);
        SHA1_Update(&context, message.data(), message.size());
        SHA1_Final(digest.data(), &context);
        benchmark::DoNotOptimize(digest);
    }
}

void OpenSslEvpFetched(benchmark::State& state) {
    const Bytes message = Message(state.range(0));
    // Fetched once outside the loop: the lookup of the algorithm is not timed, only the digest
    // call with its own setup.
    const std::unique_ptr<EVP_MD, MdFree> md(EVP_MD_fetch(nullptr, "SHA1", nullptr));
    OpenSslDigest digest{};
    for (auto _ : state) {
        EVP_Digest(message.data(), message.size(), digest.data(), nullptr, md.get(), nullptr);
        benchmark::DoNotOptimize(digest);
    }
}

// The compression alone, over 1 MiB of blocks; the argument is the path.
void OursCompress(benchmark::State& state) {
    // RegisterAll passed the path as the benchmark's integer argument; this turns it back.
    const auto path = static_cast<vanteo::Sha1Path>(state.range(0));
    const vanteo::Sha1CompressFunction compress = vanteo::Sha1KernelsOf(path).compress;
    const Bytes blocks = Message(Mebibyte);
    // The state runs on from block to block and from iteration to iteration. No padding is added,
    // so the result is not the digest of a message.
    vanteo::Sha1State sha1State = vanteo::Sha1InitialState;
    for (auto _ : state) {
        // Each call takes one 64-byte block. The buffer length must stay a multiple of 64, here
        // 16384 blocks, or the last call would read past its end.
        for (std::size_t at = 0; at < blocks.size(); at += 64) {
            compress(sha1State, &blocks[at]);
        }
        benchmark::DoNotOptimize(sha1State);
    }
}

// A group of Stammzahlen followed by `tail` through a column on `path`; the argument is the
// length of each message.
void OursColumn(benchmark::State& state, vanteo::Sha1Path path, std::string_view tail) {
    const vanteo::Sha1Column column(tail, path);
    const std::vector<std::string> stammzahlen = Stammzahlen();
    // The views point into stammzahlen, which therefore has to stay unchanged while they are in
    // use.
    const std::vector<std::string_view> views(stammzahlen.begin(), stammzahlen.end());
    std::vector<vanteo::TSha1Digest> digests(views.size());
    for (auto _ : state) {
        // One iteration hashes the whole group, which is why the work is described as GroupSize
        // messages.
        column.Digest(views, digests);
        benchmark::DoNotOptimize(digests.data());
    }
}

// The same group, one EVP_Digest each: what a C programmer would write with OpenSSL.
void OpenSslColumn(benchmark::State& state) {
    const std::unique_ptr<EVP_MD, MdFree> md(EVP_MD_fetch(nullptr, "SHA1", nullptr));
    const std::vector<std::string> stammzahlen = Stammzahlen();
    std::string input;
    std::vector<OpenSslDigest> digests(stammzahlen.size());
    for (auto _ : state) {
        for (std::size_t i = 0; i < stammzahlen.size(); ++i) {
            // Joining the message is part of the timed work. The string is declared outside the
            // loop so that its memory is reused from one message to the next.
            input.assign(stammzahlen[i]).append(BwTail);
            EVP_Digest(input.data(), input.size(), digests[i].data(), nullptr, md.get(), nullptr);
        }
        benchmark::DoNotOptimize(digests.data());
    }
}

// Base64 (Width 28) or hex (40) of a group of digests, each into its place in one buffer.
template <std::size_t Width, void (*Encode)(std::span<const std::uint8_t>, std::span<char>)>
void OursEncode(benchmark::State& state) {
    const std::vector<vanteo::TSha1Digest> digests = Digests();
    std::vector<char> text(digests.size() * Width);
    for (auto _ : state) {
        for (std::size_t i = 0; i < digests.size(); ++i) {
            // Digest i goes to the Width characters from Width * i: with Width 28, digest 2 fills
            // 56 to 83. 20 bytes give exactly 28 Base64 or 40 hex characters.
            Encode(digests[i], std::span(text).subspan(Width * i, Width));
        }
        benchmark::DoNotOptimize(text.data());
    }
}

void OpenSslEncodeBlock(benchmark::State& state) {
    const std::vector<vanteo::TSha1Digest> digests = Digests();
    std::vector<unsigned char> text(digests.size() * 29);  // EVP_EncodeBlock adds a NUL
    for (auto _ : state) {
        for (std::size_t i = 0; i < digests.size(); ++i) {
            // Steps of 29 leave each NUL its own place. In a buffer of 28 per digest the last NUL
            // would land behind the end.
            EVP_EncodeBlock(&text[29 * i], digests[i].data(), 20);
        }
        benchmark::DoNotOptimize(text.data());
    }
}

// Times the whole way from the field texts to the Base64 text for one message. The registered
// argument 51 is not read here; it only completes the name.
void DerivePkBase64(benchmark::State& state) {
    std::string result;
    for (auto _ : state) {
        vanteo::DerivePk(vanteo::PkKind::Bpk, "Tm9Wx4Ju7LpRb2EsYk8NvA==", "BW", "", result);
        std::string text = vanteo::B64EncodeText(result);
        benchmark::DoNotOptimize(text);
    }
}

// Registration and ratios both go through this list, so the path names looked up later are those
// that were registered.
std::vector<vanteo::Sha1Path> AvailablePaths() {
    std::vector<vanteo::Sha1Path> paths;
    for (const vanteo::Sha1Path path : vanteo::Sha1AllPaths) {
        if (vanteo::Sha1PathAvailable(path)) {
            paths.push_back(path);
        }
    }
    return paths;
}

void RegisterAll() {
    for (const std::int64_t size : Sizes) {
        // Short messages are counted as messages, longer ones as bytes: 51 and 55 get a rate in
        // msg/s, 1024 and 1 MiB in MB/s.
        const CpuTimeTable::Work work = size <= 64
                                            ? CpuTimeTable::Work{1, "msg"}
                                            : CpuTimeTable::Work{static_cast<double>(size), "B"};
        Register("Sha1Buffer", size, work, OursSha1Buffer);
        Register("OpenSSL_SHA1", size, work, OpenSslOneShot);
        Register("OpenSSL_SHA1_Init_Update_Final", size, work, OpenSslLowLevel);
        Register("OpenSSL_EVP_Digest_fetched", size, work, OpenSslEvpFetched);
    }
    for (const vanteo::Sha1Path path : AvailablePaths()) {
        const auto arg = static_cast<std::int64_t>(path);
        if (path == vanteo::Sha1Path::Portable || path == vanteo::Sha1Path::ShaNi) {
            Register("Compress_" + PathName(path), arg, {static_cast<double>(Mebibyte), "B"},
                     OursCompress);
        }
        // Both tails share one benchmark name; the message length, 51 or 59, keeps their entries
        // apart.
        for (const std::string_view tail : {BwTail, FnTail}) {
            Register("Sha1Column_" + PathName(path), MessageLength(tail),
                     {static_cast<double>(GroupSize), "msg"}, OursColumn, path, tail);
        }
    }
    Register("OpenSSL_EVP_Digest_per_message", 51, {static_cast<double>(GroupSize), "msg"},
             OpenSslColumn);
    Register("B64EncodeInto_digest", 20, {static_cast<double>(GroupSize), "digest"},
             OursEncode<28, vanteo::B64EncodeInto>);
    Register("OpenSSL_EVP_EncodeBlock_digest", 20, {static_cast<double>(GroupSize), "digest"},
             OpenSslEncodeBlock);
    Register("BytesToHexInto_digest", 20, {static_cast<double>(GroupSize), "digest"},
             OursEncode<40, vanteo::BytesToHexInto>);
    Register("DerivePkBase64", 51, {1, "msg"}, DerivePkBase64);
}

void PrintMachine() {
    std::ifstream cpuinfo("/proc/cpuinfo");
    for (std::string line; std::getline(cpuinfo, line);) {
        // The file repeats this line for each logical processor, so the first is enough. Where the
        // file cannot be opened, the loop ends at once and no CPU line is printed.
        if (line.starts_with("model name")) {
            std::cout << "CPU:" << line.substr(line.find(':') + 1) << '\n';
            break;
        }
    }
    std::cout << "SHA-1 paths on this machine:";
    for (const vanteo::Sha1Path path : AvailablePaths()) {
        std::cout << ' ' << vanteo::Sha1PathName(path);
    }
    const vanteo::Sha1Path chosen = vanteo::Sha1ChosenPath();
    // Compares function pointers to learn which kernel the chosen path uses for single blocks: a
    // path may bring its own column code and still compress single messages with the portable one.
    const bool singleOnPortable =
        vanteo::Sha1KernelsOf(chosen).compress == vanteo::Sha1CompressPortable;
    std::cout << "; chosen: " << vanteo::Sha1PathName(chosen)
              << ", single messages (Sha1Buffer) on " << (singleOnPortable ? "portable" : "sha-ni")
              << '\n';
}

// Ours over theirs by median CPU time: above 1 we are faster. A goal of 0 means none.
void PrintRatio(const std::string& ours, const std::string& theirs, double goal) {
    const auto oursTime = table.Median(ours);
    const auto theirTime = table.Median(theirs);
    // A benchmark excluded by a filter, or one whose runs all failed, has no median, and its
    // comparison is skipped.
    if (!oursTime || !theirTime) {
        return;
    }
    // Ours at 2 us against theirs at 3 us gives 1.50x.
    const double ratio = *theirTime / *oursTime;
    std::cout << std::left << std::setw(36) << ours << " vs " << std::setw(40) << theirs
              << std::right << std::fixed << std::setprecision(2) << std::setw(7) << ratio << 'x';
    // The goal is checked against the unrounded ratio, so 0.996 prints as 1.00x and still counts
    // as MISSED. The outcome is only printed and does not change the exit code.
    if (goal > 0) {
        std::cout << " (goal >= " << goal << ": " << (ratio >= goal ? "met" : "MISSED") << ")";
    }
    std::cout << '\n';
}

void PrintRatios() {
    std::cout << "\nSpeed beside OpenSSL (their median CPU time over ours):\n";
    for (const std::int64_t size : Sizes) {
        // Goals apply to the comparison with SHA1() alone. 0.2 at 1 MiB allows ours up to five
        // times OpenSSL's time.
        const double goal = size == 51 ? 1.0 : size == Mebibyte ? 0.2 : 0;
        const std::string ours = Key("Sha1Buffer", size);
        PrintRatio(ours, Key("OpenSSL_SHA1", size), goal);
        PrintRatio(ours, Key("OpenSSL_SHA1_Init_Update_Final", size), 0);
        PrintRatio(ours, Key("OpenSSL_EVP_Digest_fetched", size), 0);
    }
    for (const vanteo::Sha1Path path : AvailablePaths()) {
        PrintRatio(Key("Sha1Column_" + PathName(path), MessageLength(BwTail)),
                   "OpenSSL_EVP_Digest_per_message/51", 0);
    }
    PrintRatio("B64EncodeInto_digest/20", "OpenSSL_EVP_EncodeBlock_digest/20", 0);

    std::cout << "\nTwo-block messages (wbPK) beside one-block ones (bPK) in the column, their "
                 "median CPU time over the one-block one's:\n";
    for (const vanteo::Sha1Path path : AvailablePaths()) {
        const std::string name = "Sha1Column_" + PathName(path);
        // The one-block name takes the place of "ours", so 2.00x means that the two-block group
        // took twice as long.
        PrintRatio(Key(name, MessageLength(BwTail)), Key(name, MessageLength(FnTail)), 0);
    }
}

}  // namespace

int main(int argc, char** argv) {
    // Five repetitions, shuffled among all benchmarks so that the compared ones meet the same
    // load of a shared machine; flags given on the command line come later and win.
    std::vector<char*> arguments(argv, argv + argc);
    std::string repetitions = "--benchmark_repetitions=5";
    std::string interleaving = "--benchmark_enable_random_interleaving=true";
    // They go right behind the program name, ahead of the user's flags. The library gets pointers
    // into the two strings, which live until main returns.
    arguments.insert(arguments.begin() + 1, {repetitions.data(), interleaving.data()});
    int count = static_cast<int>(arguments.size());
    // Removes the flags it knows and lowers count; whatever remains behind the program name is
    // reported as unrecognized and ends the program.
    benchmark::Initialize(&count, arguments.data());
    if (benchmark::ReportUnrecognizedArguments(count, arguments.data())) {
        return 1;
    }
    PrintMachine();
    RegisterAll();
    benchmark::RunSpecifiedBenchmarks(&table);
    benchmark::Shutdown();
    table.PrintTable(std::cout);
    PrintRatios();
    return 0;
}
