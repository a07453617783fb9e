#include "derivation/Sha1Column.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "derivation/MemoryWipe.h"
#include "derivation/sha1/Sha1Kernels.h"

namespace vanteo {
namespace {

// Covers the frames of DigestGroup and the kernels it calls, the largest of them the AVX-512
// kernel's, with room to spare.
constexpr std::size_t GroupStackBurnSize = 4096 * StackFrameScale;

}  // namespace

Sha1Column::Sha1Column(std::string_view tail, Sha1Path path)
    : tail_(tail), path_(path), kernels_(&Sha1KernelsOf(path)) {
    if (tail.size() <= OneBlockLimit) {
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
    // Room after the last block for PlaceBlock's fixed-size copy.
    alignas(64) std::array<std::uint8_t, Sha1MaxLanes * Sha1BlockSize + Sha1LengthOffset> blocks{};
    std::array<std::uint8_t*, Sha1MaxLanes> targets{};
    TSha1Digest unused{};
    std::size_t filled = 0;
    for (std::size_t i = 0; i < stammzahlen.size(); ++i) {
        const std::string_view stammzahl = stammzahlen[i];
        if (tail_.size() > OneBlockLimit || stammzahl.size() > OneBlockLimit - tail_.size()) {
            Sha1Context context;
            Sha1Init(context);
            Sha1UpdateText(context, stammzahl);
            Sha1UpdateText(context, tail_);
            Sha1Final(context, digests[i]);
            continue;
        }
        PlaceBlock(stammzahl, &blocks[filled * Sha1BlockSize]);
        targets[filled] = digests[i].data();
        if (++filled == kernels_->lanes) {
            kernels_->digestLanes(blocks.data(), targets.data());
            filled = 0;
        }
    }
    if (filled > 0) {
        std::fill(targets.begin() + static_cast<std::ptrdiff_t>(filled), targets.end(),
                  unused.data());
        kernels_->digestLanes(blocks.data(), targets.data());
    }
    WipeMemory(blocks.data(), blocks.size());
    WipeMemory(unused.data(), unused.size());
}

// The copy of the padded tail has a fixed size, which the compiler turns into a few moves; it may
// run into the next block, which is written after this one, or into the room behind the last.
void Sha1Column::PlaceBlock(std::string_view stammzahl, std::uint8_t* block) const {
    if (!stammzahl.empty()) {
        std::memcpy(block, stammzahl.data(), stammzahl.size());
    }
    std::memcpy(block + stammzahl.size(), paddedTail_.data(), Sha1LengthOffset);
    const std::uint64_t bits = 8 * (stammzahl.size() + tail_.size());
    for (std::size_t i = 0; i < 8; ++i) {
        block[Sha1LengthOffset + i] = static_cast<std::uint8_t>(bits >> (56 - 8 * i));
    }
}

}  // namespace vanteo
