#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "derivation/LbCipher.h"
#include "derivation/sha1/Sha1Dispatch.h"

namespace vanteo {

struct Sha1PathKernels;

// SHA-1 of many messages that end alike: a Stammzahl followed by a fixed tail, the rest of a bPK
// or wbPK hash input ("+urn:publicid:gv.at:cdid+BW"). Messages that fill the same number of
// blocks once padded, up to LaneBlockLimit blocks, are hashed several at once, in the lanes of
// the path's vectors; longer ones one by one. The bytes are those of Sha1Buffer over Stammzahl
// and tail joined.
//
// Digest keeps no state between calls and changes nothing in the column, so one column may serve
// several threads at once.
class Sha1Column {
public:
    // The most blocks a message may fill to go through the lanes: messages of up to 247 bytes.
    static constexpr std::size_t LaneBlockLimit = 4;

    // Throws std::invalid_argument for a path that is not available here.
    explicit Sha1Column(std::string_view tail, Sha1Path path = Sha1ChosenPath());

    // digests[i] := SHA-1 of stammzahlen[i] followed by the tail, for every i. The spans must be
    // of the same size (std::invalid_argument otherwise). All working data, on the stack
    // included, is zeroed before the call returns: once per call, not once per message, so calls
    // with hundreds of messages pay for it least.
    void Digest(std::span<const std::string_view> stammzahlen,
                std::span<TSha1Digest> digests) const;

    [[nodiscard]] Sha1Path Path() const { return path_; }

private:
    static constexpr std::size_t BlockSize = 64;

    [[nodiscard]] std::size_t LaneBlocks(std::string_view stammzahl) const;
    void DigestGroup(std::span<const std::string_view> stammzahlen,
                     std::span<TSha1Digest> digests) const;
    void DigestInLanes(std::size_t blockCount, std::span<const std::string_view> stammzahlen,
                       std::span<TSha1Digest> digests, std::uint8_t* blocks) const;
    void DigestOneByOne(std::span<const std::string_view> stammzahlen,
                        std::span<TSha1Digest> digests) const;
    void PlaceMessage(std::string_view stammzahl, std::size_t blockCount,
                      std::uint8_t* block) const;

    std::string tail_;
    // The tail, the end mark and zeros: what follows the Stammzahl up to the length, in a message
    // of up to LaneBlockLimit blocks.
    std::array<std::uint8_t, LaneBlockLimit * BlockSize> paddedTail_{};
    Sha1Path path_;
    const Sha1PathKernels* kernels_;
};

}  // namespace vanteo
