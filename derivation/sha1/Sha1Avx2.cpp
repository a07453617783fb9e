/*
 * Supplies the 256-bit operations with which the shared lane code loads, transposes and byte-swaps
 * eight equally long padded messages, hashing them side by side.
 */
#include <immintrin.h>

#include <cstddef>
#include <cstdint>

#include "derivation/MemoryWipe.h"
#include "derivation/sha1/Sha1Kernels.h"
#include "derivation/sha1/Sha1TargetRegion.h"

// Everything below is built for AVX2; the dispatch calls it only on CPUs that have it.
VANTEO_TARGET_REGION_BEGIN("avx2")

#include "derivation/sha1/Sha1Lanes.h"

namespace vanteo {
namespace {

template <>
struct Sha1LaneVector<Sha1Avx2Lanes> {
    using Word = std::uint32_t __attribute__((vector_size(32)));
    using Register = __m256i;

    [[gnu::always_inline]] static Register LoadParts(const std::uint8_t* bytes,
                                                     std::size_t partStride) {
        // The cast leaves the upper half undefined until the insert fills it. LoadRing passes four
        // message strides, so x0 pairs messages 0 and 4, 256 bytes apart when each fills one
        // block.
        return _mm256_inserti128_si256(_mm256_castsi128_si256(LoadQuad(bytes)),
                                       LoadQuad(bytes + partStride), 1);
    }
    [[gnu::always_inline]] static Register UnpackLow32(Register x, Register y) {
        return _mm256_unpacklo_epi32(x, y);
    }
    [[gnu::always_inline]] static Register UnpackHigh32(Register x, Register y) {
        return _mm256_unpackhi_epi32(x, y);
    }
    [[gnu::always_inline]] static Register UnpackLow64(Register x, Register y) {
        return _mm256_unpacklo_epi64(x, y);
    }
    [[gnu::always_inline]] static Register UnpackHigh64(Register x, Register y) {
        return _mm256_unpackhi_epi64(x, y);
    }
    [[gnu::always_inline]] static Word ByteSwap(Register x) {
        // The shuffle picks bytes within each 128-bit half, so the indices repeat instead of
        // running to 31. 0x67452301 becomes 0x01234567.
        const __m256i order =
            _mm256_setr_epi8(3, 2, 1, 0, 7, 6, 5, 4, 11, 10, 9, 8, 15, 14, 13, 12, 3, 2, 1, 0, 7, 6,
                             5, 4, 11, 10, 9, 8, 15, 14, 13, 12);
        return reinterpret_cast<Word>(_mm256_shuffle_epi8(x, order));
    }
};

}  // namespace

VANTEO_CLEAR_USED_REGISTERS void Sha1DigestLanesAvx2(const std::uint8_t* blocks,
                                                     std::size_t blockCount,
                                                     std::uint8_t* const* digests) {
    // Every lane is read and written, so blocks must hold 8 * blockCount * 64 bytes and digests
    // eight pointers to 20 writable bytes each.
    Sha1DigestLanes<Sha1Avx2Lanes>(blocks, blockCount, digests);
}

}  // namespace vanteo

VANTEO_TARGET_REGION_END
