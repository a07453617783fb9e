#include <immintrin.h>

#include <cstddef>
#include <cstdint>

#include "derivation/MemoryWipe.h"
#include "derivation/sha1/Sha1Kernels.h"
#include "derivation/sha1/Sha1TargetRegion.h"

// Everything below is built for AVX-512; the dispatch calls it only on CPUs that have it.
VANTEO_TARGET_REGION_BEGIN("avx512f,avx512bw")

#include "derivation/sha1/Sha1Lanes.h"

namespace vanteo {
namespace {

// The unpacks zero no lane under their all-lanes masks; GCC 12 warns of an undefined operand in
// the unmasked forms, which are the same instructions.
template <>
struct Sha1LaneVector<Sha1Avx512Lanes> {
    using Word = std::uint32_t __attribute__((vector_size(64)));
    using Register = __m512i;
    static constexpr __mmask16 Words = 0xFFFF;
    static constexpr __mmask8 Pairs = 0xFF;

    [[gnu::always_inline]] static Register LoadParts(const std::uint8_t* bytes,
                                                     std::size_t partStride) {
        Register x = _mm512_castsi128_si512(LoadQuad(bytes));
        x = _mm512_inserti32x4(x, LoadQuad(bytes + partStride), 1);
        x = _mm512_inserti32x4(x, LoadQuad(bytes + 2 * partStride), 2);
        return _mm512_inserti32x4(x, LoadQuad(bytes + 3 * partStride), 3);
    }
    [[gnu::always_inline]] static Register UnpackLow32(Register x, Register y) {
        return _mm512_maskz_unpacklo_epi32(Words, x, y);
    }
    [[gnu::always_inline]] static Register UnpackHigh32(Register x, Register y) {
        return _mm512_maskz_unpackhi_epi32(Words, x, y);
    }
    [[gnu::always_inline]] static Register UnpackLow64(Register x, Register y) {
        return _mm512_maskz_unpacklo_epi64(Pairs, x, y);
    }
    [[gnu::always_inline]] static Register UnpackHigh64(Register x, Register y) {
        return _mm512_maskz_unpackhi_epi64(Pairs, x, y);
    }
    [[gnu::always_inline]] static Word ByteSwap(Register x) {
        const __m512i order = _mm512_set4_epi32(0x0C0D0E0F, 0x08090A0B, 0x04050607, 0x00010203);
        return reinterpret_cast<Word>(_mm512_shuffle_epi8(x, order));
    }
};

// The compiler clears the registers that the kernel used with vzeroall, which leaves zmm16 to
// zmm31 as they were.
[[gnu::always_inline]] inline void ClearUpperVectorRegisters() {
    __asm__ __volatile__(
        "vpxord %%zmm16, %%zmm16, %%zmm16\n vpxord %%zmm17, %%zmm17, %%zmm17\n"
        "vpxord %%zmm18, %%zmm18, %%zmm18\n vpxord %%zmm19, %%zmm19, %%zmm19\n"
        "vpxord %%zmm20, %%zmm20, %%zmm20\n vpxord %%zmm21, %%zmm21, %%zmm21\n"
        "vpxord %%zmm22, %%zmm22, %%zmm22\n vpxord %%zmm23, %%zmm23, %%zmm23\n"
        "vpxord %%zmm24, %%zmm24, %%zmm24\n vpxord %%zmm25, %%zmm25, %%zmm25\n"
        "vpxord %%zmm26, %%zmm26, %%zmm26\n vpxord %%zmm27, %%zmm27, %%zmm27\n"
        "vpxord %%zmm28, %%zmm28, %%zmm28\n vpxord %%zmm29, %%zmm29, %%zmm29\n"
        "vpxord %%zmm30, %%zmm30, %%zmm30\n vpxord %%zmm31, %%zmm31, %%zmm31\n" ::
            : "xmm16", "xmm17", "xmm18", "xmm19", "xmm20", "xmm21", "xmm22", "xmm23", "xmm24",
              "xmm25", "xmm26", "xmm27", "xmm28", "xmm29", "xmm30", "xmm31", "memory");
}

}  // namespace

VANTEO_CLEAR_USED_REGISTERS void Sha1DigestLanesAvx512(const std::uint8_t* blocks,
                                                       std::size_t blockCount,
                                                       std::uint8_t* const* digests) {
    Sha1DigestLanes<Sha1Avx512Lanes>(blocks, blockCount, digests);
    ClearUpperVectorRegisters();
}

}  // namespace vanteo

VANTEO_TARGET_REGION_END
