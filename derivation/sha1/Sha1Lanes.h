#pragma once

// One-block messages in the lanes of a vector, for the AVX2 and AVX-512 kernels. Compiled inside
// their instruction-set regions under the same rules as Sha1Steps.h; <immintrin.h> and
// Sha1Kernels.h must come before the region.
#include <cstddef>
#include <cstdint>

#include "derivation/sha1/Sha1Steps.h"

namespace vanteo {
namespace {

using Sha1Quad = std::uint32_t __attribute__((vector_size(16)));

template <std::size_t Lanes>
struct Sha1LaneVector;

template <>
struct Sha1LaneVector<8> {
    using Word = std::uint32_t __attribute__((vector_size(32)));
    using Index = std::int32_t __attribute__((vector_size(32)));
};

template <>
struct Sha1LaneVector<16> {
    using Word = std::uint32_t __attribute__((vector_size(64)));
    using Index = std::int32_t __attribute__((vector_size(64)));
};

// Words 4q to 4q+3 of the blocks first, first+4, first+8, ..., one group of four in each
// 128-bit part of the vector.
template <std::size_t Lanes>
typename Sha1LaneVector<Lanes>::Word QuadsOfLanes(const std::uint8_t* blocks, unsigned q,
                                                  unsigned first) {
    if constexpr (Lanes == 8) {
        Sha1Quad low;
        Sha1Quad high;
        __builtin_memcpy(&low, blocks + Sha1BlockSize * first + 16 * q, sizeof low);
        __builtin_memcpy(&high, blocks + Sha1BlockSize * (first + 4) + 16 * q, sizeof high);
        return __builtin_shufflevector(low, high, 0, 1, 2, 3, 4, 5, 6, 7);
    } else {
        return __builtin_shufflevector(QuadsOfLanes<8>(blocks, q, first),
                                       QuadsOfLanes<8>(blocks + 8 * Sha1BlockSize, q, first), 0, 1,
                                       2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
    }
}

// A shuffle of two vectors that works in each 128-bit part alike. Part p of the result takes, for
// its word i, word Pick(i) of part p of `x` (Pick(i) < 4) or of `y` (4 to 7).
template <std::size_t Lanes, int (*Pick)(int)>
constexpr typename Sha1LaneVector<Lanes>::Index PartShuffle() {
    struct {
        int index[Lanes];  // NOLINT(*-avoid-c-arrays): no <array> in here
    } mask{};
    for (int i = 0; i < static_cast<int>(Lanes); ++i) {
        const int part = i - i % 4;
        const int picked = Pick(i % 4);
        mask.index[i] = picked < 4 ? part + picked : static_cast<int>(Lanes) + part + picked - 4;
    }
    return __builtin_bit_cast(typename Sha1LaneVector<Lanes>::Index, mask);
}

constexpr int Low32(int i) {
    return i / 2 + (i % 2) * 4;  // x0 y0 x1 y1
}
constexpr int High32(int i) {
    return 2 + i / 2 + (i % 2) * 4;  // x2 y2 x3 y3
}
constexpr int Low64(int i) {
    return i % 2 + (i / 2) * 4;  // x0 x1 y0 y1
}
constexpr int High64(int i) {
    return 2 + i % 2 + (i / 2) * 4;  // x2 x3 y2 y3
}

// Big-endian words from little-endian ones and back. The shuffle instruction says it in one where
// a generic byte shuffle comes out as several.
template <class Word>
[[gnu::always_inline]] inline Word ByteSwap(Word x) {
    if constexpr (sizeof(Word) == 32) {
        const __m256i order =
            _mm256_setr_epi8(3, 2, 1, 0, 7, 6, 5, 4, 11, 10, 9, 8, 15, 14, 13, 12, 3, 2, 1, 0, 7, 6,
                             5, 4, 11, 10, 9, 8, 15, 14, 13, 12);
        return reinterpret_cast<Word>(_mm256_shuffle_epi8(reinterpret_cast<__m256i>(x), order));
    } else {
        const __m512i order = _mm512_set4_epi32(0x0C0D0E0F, 0x08090A0B, 0x04050607, 0x00010203);
        return reinterpret_cast<Word>(_mm512_shuffle_epi8(reinterpret_cast<__m512i>(x), order));
    }
}

template <std::size_t Lanes>
[[gnu::always_inline]] inline void Sha1DigestLanes(const std::uint8_t* blocks,
                                                   std::uint8_t* const* digests) {
    using Word = typename Sha1LaneVector<Lanes>::Word;
    constexpr auto low32 = PartShuffle<Lanes, Low32>();
    constexpr auto high32 = PartShuffle<Lanes, High32>();
    constexpr auto low64 = PartShuffle<Lanes, Low64>();
    constexpr auto high64 = PartShuffle<Lanes, High64>();

    // A 4 x 4 transpose in every 128-bit part turns the groups of four words of four blocks into
    // four words of all lanes.
    typename Sha1Steps<Word>::Ring ring;
    for (unsigned q = 0; q < 4; ++q) {
        const Word x0 = QuadsOfLanes<Lanes>(blocks, q, 0);
        const Word x1 = QuadsOfLanes<Lanes>(blocks, q, 1);
        const Word x2 = QuadsOfLanes<Lanes>(blocks, q, 2);
        const Word x3 = QuadsOfLanes<Lanes>(blocks, q, 3);
        const Word t0 = __builtin_shuffle(x0, x1, low32);
        const Word t1 = __builtin_shuffle(x0, x1, high32);
        const Word t2 = __builtin_shuffle(x2, x3, low32);
        const Word t3 = __builtin_shuffle(x2, x3, high32);
        ring[4 * q] = ByteSwap(__builtin_shuffle(t0, t2, low64));
        ring[4 * q + 1] = ByteSwap(__builtin_shuffle(t0, t2, high64));
        ring[4 * q + 2] = ByteSwap(__builtin_shuffle(t1, t3, low64));
        ring[4 * q + 3] = ByteSwap(__builtin_shuffle(t1, t3, high64));
    }

    const Word zero{};
    Sha1Words<Word> state{zero + Sha1InitialState[0], zero + Sha1InitialState[1],
                          zero + Sha1InitialState[2], zero + Sha1InitialState[3],
                          zero + Sha1InitialState[4]};
    Sha1Steps<Word>::Compress(state, ring);

    const Word result[5] = {// NOLINT(*-avoid-c-arrays): no <array> in here
                            ByteSwap(state.a), ByteSwap(state.b), ByteSwap(state.c),
                            ByteSwap(state.d), ByteSwap(state.e)};
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(result);
    for (std::size_t lane = 0; lane < Lanes; ++lane) {
        for (std::size_t word = 0; word < 5; ++word) {
            __builtin_memcpy(digests[lane] + 4 * word, bytes + sizeof(Word) * word + 4 * lane, 4);
        }
    }
}

}  // namespace
}  // namespace vanteo
