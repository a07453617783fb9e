// The floor of bench/cli/batch_bench.sh: vanteo-cli's batch job in line mode with the project's
// own kernels and nothing else, to tell how far the program is from what they allow. The same
// reads and line rules, groups of PkDigests::GroupSize lines hashed straight out of the read
// buffer, one Sha1Column per column, the digests written with WriteDigestText. No checks: valid
// Stammzahlen in ASCII only, which is what vanteo-cli then hashes unchanged; one thread.
//   vanteo_floor_batch bpk -b CODE [-b CODE ...] [--hex] < stammzahlen
//   vanteo_floor_batch wbpk -t TYPE -n NUMBER [--hex] < stammzahlen

#include <cstddef>
#include <cstdio>
#include <cstring>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "calculator/CalculationRun.h"
#include "cli/derive/PkDigests.h"
#include "cli/read/InputBuffer.h"
#include "cli/read/Lines.h"
#include "cli/write/DigestText.h"
#include "derivation/Functions.h"
#include "derivation/Sha1Column.h"
#include "platform/FileIo.h"

namespace vanteo {
namespace {

constexpr std::size_t OutputFlushSize = std::size_t{1} << 20U;

struct FloorJob {
    std::vector<Sha1Column> columns;
    DigestForm form = DigestForm::Base64;
};

// The arguments as vanteo-cli takes them, or none when they are not one of the forms above.
std::optional<FloorJob> ParseJob(std::span<char* const> arguments) {
    if (arguments.empty()) {
        return std::nullopt;
    }
    const std::string_view command = arguments[0];
    if (command != "bpk" && command != "wbpk") {
        return std::nullopt;
    }
    const PkKind kind = command == "bpk" ? PkKind::Bpk : PkKind::Wbpk;
    const std::string_view qualifierOption = kind == PkKind::Bpk ? "-b" : "-t";
    FloorJob job;
    std::vector<std::string> qualifiers;
    std::optional<std::string> number;
    for (std::size_t i = 1; i < arguments.size(); ++i) {
        const std::string_view option = arguments[i];
        const bool valueFollows = i + 1 < arguments.size();
        if (option == "--hex" || option == "-x") {
            job.form = DigestForm::Hex;
        } else if (valueFollows && option == qualifierOption) {
            qualifiers.emplace_back(arguments[++i]);
        } else if (valueFollows && option == "-n" && kind == PkKind::Wbpk) {
            number = arguments[++i];
        } else {
            return std::nullopt;
        }
    }
    if (qualifiers.empty() || (kind == PkKind::Wbpk && (!number || qualifiers.size() != 1))) {
        return std::nullopt;
    }
    const std::string clientNumber = CleanClientNumber(number.value_or(""));
    for (const std::string& qualifier : qualifiers) {
        job.columns.emplace_back(PkHashTail(kind, qualifier, clientNumber));
    }
    return job;
}

// Collects lines as views into the read buffer, hashes them a group at a time and writes one
// output line per input line, the columns separated by tabs.
class FloorBatch {
public:
    explicit FloorBatch(FloorJob job)
        : job_(std::move(job)), digests_(PkDigests::GroupSize * job_.columns.size()) {
        lines_.reserve(PkDigests::GroupSize);
        out_.reserve(OutputFlushSize + PkDigests::GroupSize * job_.columns.size() *
                                           (DigestTextLength(DigestForm::Hex) + 1));
    }

    // False when writing failed.
    bool Add(std::string_view line) {
        lines_.push_back(line);
        return lines_.size() < PkDigests::GroupSize || Hash();
    }

    // Hashes the lines added so far; due before the bytes they point into change.
    bool Hash() {
        const std::size_t count = lines_.size();
        const std::size_t textLength = DigestTextLength(job_.form);
        for (std::size_t column = 0; column < job_.columns.size(); ++column) {
            job_.columns[column].Digest(lines_, std::span(digests_).subspan(column * count, count));
        }
        std::size_t at = out_.size();
        out_.resize(at + count * job_.columns.size() * (textLength + 1));
        for (std::size_t index = 0; index < count; ++index) {
            for (std::size_t column = 0; column < job_.columns.size(); ++column) {
                WriteDigestText(digests_[column * count + index], job_.form,
                                std::span(out_).subspan(at, textLength));
                at += textLength;
                out_[at++] = '\t';
            }
            out_[at - 1] = '\n';
        }
        lines_.clear();
        return out_.size() < OutputFlushSize || Flush();
    }

    bool Flush() {
        const bool written = WriteAll(StandardOutput, out_);
        out_.clear();
        return written;
    }

private:
    FloorJob job_;
    std::vector<std::string_view> lines_;
    std::vector<TSha1Digest> digests_;  // column by column
    std::string out_;
};

// False when reading or writing failed.
bool RunFloor(FloorBatch& batch) {
    std::vector<char> in(2 * InputBuffer::ReadChunk);
    std::size_t carried = 0;  // the start of a line cut off by the last read
    for (;;) {
        if (in.size() - carried < InputBuffer::ReadChunk) {
            in.resize(carried + InputBuffer::ReadChunk);
        }
        const std::ptrdiff_t got =
            ReadSome(StandardInput, in.data() + carried, InputBuffer::ReadChunk);
        if (got < 0) {
            return false;
        }
        if (got == 0) {
            break;
        }
        const std::string_view text(in.data(), carried + static_cast<std::size_t>(got));
        const std::size_t whole = WholeLinesLength(text);
        LineIterator lines(text.substr(0, whole));
        while (const std::optional<std::string_view> line = lines.Next()) {
            if (!batch.Add(*line)) {
                return false;
            }
        }
        if (!batch.Hash()) {
            return false;
        }
        carried = text.size() - whole;
        std::memmove(in.data(), in.data() + whole, carried);
    }
    return (carried == 0 || batch.Add(LineText({in.data(), carried}))) && batch.Hash() &&
           batch.Flush();
}

}  // namespace
}  // namespace vanteo

int main(int argc, char** argv) {
    std::optional<vanteo::FloorJob> job =
        vanteo::ParseJob(std::span<char* const>(argv, static_cast<std::size_t>(argc)).subspan(1));
    if (!job) {
        std::fputs(
            "usage: vanteo_floor_batch bpk -b CODE [-b CODE ...] [--hex] < stammzahlen\n"
            "       vanteo_floor_batch wbpk -t TYPE -n NUMBER [--hex] < stammzahlen\n",
            stderr);
        return 2;
    }
    vanteo::FloorBatch batch(std::move(*job));
    if (!vanteo::RunFloor(batch)) {
        std::fputs("vanteo_floor_batch: reading or writing failed\n", stderr);
        return 1;
    }
    return 0;
}
