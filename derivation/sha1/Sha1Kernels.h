#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "derivation/sha1/Sha1Dispatch.h"

// The routines behind the SHA-1 paths, for the dispatch, the column and the digest routines of
// this folder's parent only: nothing outside them sees how a path is built.
namespace vanteo {

using Sha1State = std::array<std::uint32_t, 5>;

// The padded message: the message, the end mark, zeros, and in the last Sha1LengthSize bytes of
// its last block the length in bits as a 64-bit big-endian number.
inline constexpr std::size_t Sha1BlockSize = 64;
inline constexpr std::size_t Sha1LengthSize = 8;
inline constexpr std::size_t Sha1LengthOffset = Sha1BlockSize - Sha1LengthSize;
inline constexpr std::uint8_t Sha1EndMark = 0x80;

// The blocks a message of `length` bytes fills once padded.
constexpr std::size_t Sha1PaddedBlocks(std::size_t length) {
    return (length + 1 + Sha1LengthSize + Sha1BlockSize - 1) / Sha1BlockSize;
}

inline constexpr Sha1State Sha1InitialState = {0x67452301U, 0xEFCDAB89U, 0x98BADCFEU, 0x10325476U,
                                               0xC3D2E1F0U};

// Adds the compression of the 64-byte `block` to `state`.
using Sha1CompressFunction = void (*)(Sha1State& state, const std::uint8_t* block);

// The digests of as many messages as the path has lanes, each of `blockCount` blocks, already
// padded: message i fills the blocks from blocks + i * blockCount * Sha1BlockSize on, and its
// digest goes to the 20 bytes at digests[i].
using Sha1LanesFunction = void (*)(const std::uint8_t* blocks, std::size_t blockCount,
                                   std::uint8_t* const* digests);

void Sha1CompressPortable(Sha1State& state, const std::uint8_t* block);

#if VANTEO_SHA1_X86
void Sha1CompressShaNi(Sha1State& state, const std::uint8_t* block);

inline constexpr std::size_t Sha1Avx2Lanes = 8;
void Sha1DigestLanesAvx2(const std::uint8_t* blocks, std::size_t blockCount,
                         std::uint8_t* const* digests);

inline constexpr std::size_t Sha1Avx512Lanes = 16;
void Sha1DigestLanesAvx512(const std::uint8_t* blocks, std::size_t blockCount,
                           std::uint8_t* const* digests);
#endif

inline constexpr std::size_t Sha1MaxLanes = 16;

struct Sha1PathKernels {
    Sha1CompressFunction compress;  // for single messages
    std::size_t lanes;              // 1 to Sha1MaxLanes
    Sha1LanesFunction digestLanes;
};

// The routines of an available path; they stay for the life of the process.
const Sha1PathKernels& Sha1KernelsOf(Sha1Path path);

}  // namespace vanteo
