#include "derivation/Sha1Column.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <stdexcept>

#include "derivation/MemoryWipe.h"
#include "derivation/sha1/Sha1Kernels.h"

namespace vanteo {
namespace {

// Covers the frames of DigestGroup and the kernels it calls, the largest of them the AVX-512
// kernel's, with room to spare.
constexpr std::size_t GroupStackBurnSize = 8192 * StackFrameScale;

}  // namespace

Sha1Column::Sha1Column(std::string_view tail, Sha1Path path)
    : tail_(tail), path_(path), kernels_(&Sha1KernelsOf(path)) {
    static_assert(BlockSize == Sha1BlockSize);
    if (tail.size() < paddedTail_.size()) {
        std::copy(tail.begin(), tail.end(), paddedTail_.begin());
        paddedTail_[tail.size()] = Sha1EndMark;
    }
}

void Sha1Column::Digest(std::span<const std::string_view> stammzahlen,
                        std::span<TSha1Digest> digests) const {
    if (stammzahlen.size() != digests.size()) {
        throw std::invalid_argument("Sha1Column::Digest: as many digests as Stammzahlen needed");
    }
    DigestGroup(stammzahlen, digests);
    BurnStack<GroupStackBurnSize>();
}

// Out of line, so that its frame and those of the kernels lie where the burn above reaches.
[[gnu::noinline]] void Sha1Column::DigestGroup(std::span<const std::string_view> stammzahlen,
                                               std::span<TSha1Digest> digests) const {
    // One pass for each block count that occurs, which fills its lanes in the order of the
    // messages and skips the others. Bit k of `counts` stands for messages of k blocks, bit 0 for
    // those too long for the lanes.
    unsigned counts = 0;
    for (const std::string_view stammzahl : stammzahlen) {
        counts |= 1U << LaneBlocks(stammzahl);
    }
    // The messages of one kernel call, one after another, and a block of room after the last
    // for PlaceMessage's copies.
    alignas(64) std::array<std::uint8_t, (Sha1MaxLanes * LaneBlockLimit + 1) * Sha1BlockSize>
        blocks{};
    for (std::size_t blockCount = 1; blockCount <= LaneBlockLimit; ++blockCount) {
        if ((counts >> blockCount & 1U) != 0) {
            DigestInLanes(blockCount, stammzahlen, digests, blocks.data());
        }
    }
    WipeMemory(blocks.data(), blocks.size());
    if ((counts & 1U) != 0) {
        DigestOneByOne(stammzahlen, digests);
    }
}

// The blocks a message fills once padded, or 0 for one longer than the lanes take.
std::size_t Sha1Column::LaneBlocks(std::string_view stammzahl) const {
    const std::size_t blockCount = Sha1PaddedBlocks(stammzahl.size() + tail_.size());
    return blockCount <= LaneBlockLimit ? blockCount : 0;
}

// The messages of `blockCount` blocks. Lanes left without a message at the end hash what their
// blocks hold into a digest thrown away.
void Sha1Column::DigestInLanes(std::size_t blockCount,
                               std::span<const std::string_view> stammzahlen,
                               std::span<TSha1Digest> digests, std::uint8_t* blocks) const {
    const std::size_t messageSize = Sha1BlockSize * blockCount;
    // Copies, which the stores into the blocks cannot change as far as the compiler knows.
    const std::size_t lanes = kernels_->lanes;
    const Sha1LanesFunction digestLanes = kernels_->digestLanes;
    std::array<std::uint8_t*, Sha1MaxLanes> targets{};
    std::size_t filled = 0;
    for (std::size_t i = 0; i < stammzahlen.size(); ++i) {
        if (LaneBlocks(stammzahlen[i]) != blockCount) {
            continue;
        }
        PlaceMessage(stammzahlen[i], blockCount, blocks + messageSize * filled);
        targets[filled] = digests[i].data();
        if (++filled == lanes) {
            digestLanes(blocks, blockCount, targets.data());
            filled = 0;
        }
    }
    if (filled > 0) {
        TSha1Digest unused{};
        std::fill(targets.begin() + static_cast<std::ptrdiff_t>(filled), targets.end(),
                  unused.data());
        digestLanes(blocks, blockCount, targets.data());
        WipeMemory(unused.data(), unused.size());
    }
}

void Sha1Column::DigestOneByOne(std::span<const std::string_view> stammzahlen,
                                std::span<TSha1Digest> digests) const {
    for (std::size_t i = 0; i < stammzahlen.size(); ++i) {
        if (LaneBlocks(stammzahlen[i]) == 0) {
            Sha1Context context;
            Sha1Init(context);
            Sha1UpdateText(context, stammzahlen[i]);
            Sha1UpdateText(context, tail_);
            Sha1Final(context, digests[i]);
        }
    }
}

// The padded tail goes in copies of a whole block each, which the compiler turns into a few
// moves; the last may run past the message into the next one, which is placed after this one,
// or into the room behind the last.
void Sha1Column::PlaceMessage(std::string_view stammzahl, std::size_t blockCount,
                              std::uint8_t* block) const {
    if (!stammzahl.empty()) {
        std::memcpy(block, stammzahl.data(), stammzahl.size());
    }
    const std::size_t lengthAt = Sha1BlockSize * blockCount - Sha1LengthSize;
    for (std::size_t at = 0; stammzahl.size() + at < lengthAt; at += Sha1BlockSize) {
        std::memcpy(block + stammzahl.size() + at, paddedTail_.data() + at, Sha1BlockSize);
    }
    const std::uint64_t bits = 8 * std::uint64_t{stammzahl.size() + tail_.size()};
    for (std::size_t i = 0; i < Sha1LengthSize; ++i) {
        block[lengthAt + i] = static_cast<std::uint8_t>(bits >> (56 - 8 * i));
    }
}

}  // namespace vanteo
