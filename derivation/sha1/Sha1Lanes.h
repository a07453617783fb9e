#pragma once

// Messages in the lanes of a vector, for the AVX2 and AVX-512 kernels: lane i of every vector
// belongs to message i. Compiled inside their instruction-set regions under the same rules as
// Sha1Steps.h; <immintrin.h> and Sha1Kernels.h must come before the region.
#include <cstddef>
#include <cstdint>

#include "derivation/sha1/Sha1Steps.h"

namespace vanteo {
namespace {

// The few instructions that move words between lanes, for a vector of Lanes words; the kernel
// of each width defines its own, as it alone is built for their instruction set. A vector is
// made of 128-bit parts of four lanes each, and the unpacks work in every part alike:
//   UnpackLow32(x, y)   x0 y0 x1 y1        UnpackHigh32(x, y)   x2 y2 x3 y3
//   UnpackLow64(x, y)   x0 x1 y0 y1        UnpackHigh64(x, y)   x2 x3 y2 y3
// LoadParts(bytes, partStride) fills part p with the 16 bytes at bytes + p * partStride, and
// ByteSwap turns little-endian words into big-endian ones and back. The steps compute on Word,
// the same bits as Register in the compilers' vector type, which has operators.
template <std::size_t Lanes>
struct Sha1LaneVector;

[[gnu::always_inline]] inline __m128i LoadQuad(const std::uint8_t* bytes) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes));
}

// Reads one block of every message into the ring, word t of all lanes in ring[t]: message i's
// block starts at block + i * stride. With four parts (16 lanes; 8 lanes have parts 0 and 1),
// and mi:wt for word t of message i, group q of four words is loaded as
//
//           part 0          part 1          part 2          part 3
//   x0   m0:w4q..w4q+3   m4:w4q..w4q+3   m8:w4q..w4q+3   m12:w4q..w4q+3
//   x1   m1              m5              m9              m13
//   x2   m2              m6              m10             m14
//   x3   m3              m7              m11             m15
//
// and a 4 x 4 transpose in every part turns it round, as shown for part 0 and q = 0:
//
//   t0 = UnpackLow32(x0, x1)    m0:w0 m1:w0 m0:w1 m1:w1
//   t1 = UnpackHigh32(x0, x1)   m0:w2 m1:w2 m0:w3 m1:w3
//   t2 = UnpackLow32(x2, x3)    m2:w0 m3:w0 m2:w1 m3:w1
//   t3 = UnpackHigh32(x2, x3)   m2:w2 m3:w2 m2:w3 m3:w3
//   UnpackLow64(t0, t2)         m0:w0 m1:w0 m2:w0 m3:w0   ring[0], lanes 0 to 3
//   UnpackHigh64(t0, t2)        m0:w1 m1:w1 m2:w1 m3:w1   ring[1]
//   UnpackLow64(t1, t3)         m0:w2 m1:w2 m2:w2 m3:w2   ring[2]
//   UnpackHigh64(t1, t3)        m0:w3 m1:w3 m2:w3 m3:w3   ring[3]
//
// so that part p holds lanes 4p to 4p+3, each lane the word of its own message.
template <std::size_t Lanes, class Ring>
[[gnu::always_inline]] inline void LoadRing(const std::uint8_t* block, std::size_t stride,
                                            Ring& ring) {
    using Vector = Sha1LaneVector<Lanes>;
    using Register = typename Vector::Register;
    for (std::size_t q = 0; q < 4; ++q) {
        const std::uint8_t* quad = block + 16 * q;
        const Register x0 = Vector::LoadParts(quad, 4 * stride);
        const Register x1 = Vector::LoadParts(quad + stride, 4 * stride);
        const Register x2 = Vector::LoadParts(quad + 2 * stride, 4 * stride);
        const Register x3 = Vector::LoadParts(quad + 3 * stride, 4 * stride);
        const Register t0 = Vector::UnpackLow32(x0, x1);
        const Register t1 = Vector::UnpackHigh32(x0, x1);
        const Register t2 = Vector::UnpackLow32(x2, x3);
        const Register t3 = Vector::UnpackHigh32(x2, x3);
        ring[4 * q] = Vector::ByteSwap(Vector::UnpackLow64(t0, t2));
        ring[4 * q + 1] = Vector::ByteSwap(Vector::UnpackHigh64(t0, t2));
        ring[4 * q + 2] = Vector::ByteSwap(Vector::UnpackLow64(t1, t3));
        ring[4 * q + 3] = Vector::ByteSwap(Vector::UnpackHigh64(t1, t3));
    }
}

template <std::size_t Lanes>
[[gnu::always_inline]] inline void Sha1DigestLanes(const std::uint8_t* blocks,
                                                   std::size_t blockCount,
                                                   std::uint8_t* const* digests) {
    using Vector = Sha1LaneVector<Lanes>;
    using Word = typename Vector::Word;
    const Word zero{};
    Sha1Words<Word> state{zero + Sha1InitialState[0], zero + Sha1InitialState[1],
                          zero + Sha1InitialState[2], zero + Sha1InitialState[3],
                          zero + Sha1InitialState[4]};
    typename Sha1Steps<Word>::Ring ring;
    if (blockCount == 1) {
        // The common case on its own: with the chaining words known, the compiler folds them in
        // and keeps more of the ring in registers than in a chain of blocks.
        LoadRing<Lanes>(blocks, Sha1BlockSize, ring);
        Sha1Steps<Word>::Compress(state, ring);
    } else {
        for (std::size_t block = 0; block < blockCount; ++block) {
            LoadRing<Lanes>(blocks + Sha1BlockSize * block, Sha1BlockSize * blockCount, ring);
            Sha1Steps<Word>::Compress(state, ring);
        }
    }

    // Word k of the digest of message i stands in lane i of chaining word k.
    using Register = typename Vector::Register;
    const Word result[5] = {// NOLINT(*-avoid-c-arrays): no <array> in here
                            Vector::ByteSwap(reinterpret_cast<Register>(state.a)),
                            Vector::ByteSwap(reinterpret_cast<Register>(state.b)),
                            Vector::ByteSwap(reinterpret_cast<Register>(state.c)),
                            Vector::ByteSwap(reinterpret_cast<Register>(state.d)),
                            Vector::ByteSwap(reinterpret_cast<Register>(state.e))};
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(result);
    for (std::size_t lane = 0; lane < Lanes; ++lane) {
        for (std::size_t word = 0; word < 5; ++word) {
            __builtin_memcpy(digests[lane] + 4 * word, bytes + sizeof(Word) * word + 4 * lane, 4);
        }
    }
}

}  // namespace
}  // namespace vanteo
