#include <immintrin.h>

#include <cstdint>
#include <utility>

#include "derivation/MemoryWipe.h"
#include "derivation/sha1/Sha1Kernels.h"
#include "derivation/sha1/Sha1TargetRegion.h"

// Everything below is built for the SHA extensions; the dispatch calls it only on CPUs that have
// them.
VANTEO_TARGET_REGION_BEGIN("sha,sse4.1,ssse3")

namespace vanteo {
namespace {

// The SHA instructions keep A (or W0) in the highest of the four words.
__m128i LoadWords(const std::uint8_t* bytes) {
    const __m128i reversed = _mm_set_epi8(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
    return _mm_shuffle_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes)), reversed);
}

struct Registers {
    __m128i abcd;
    __m128i e;         // E plus the group's first schedule word, in the highest word
    __m128i previous;  // abcd before the last group of four steps, which gives the next E
    // The schedule words of four groups, a ring. No std::array: its members, made inside the
    // target region, could take the place of copies made without the instruction set.
    __m128i w[4];  // NOLINT(*-avoid-c-arrays)
};

// Four steps; the step function and constant change every five groups. Group is a template
// argument because the instruction takes its function as an immediate.
template <int Group>
[[gnu::always_inline]] inline void FourSteps(Registers& r) {
    __m128i& words = r.w[Group % 4];
    if constexpr (Group == 0) {
        r.e = _mm_add_epi32(r.e, words);
    } else {
        r.e = _mm_sha1nexte_epu32(r.previous, words);
    }
    r.previous = r.abcd;
    r.abcd = _mm_sha1rnds4_epu32(r.abcd, r.e, Group / 5);
    // Words 4(Group+1) to 4(Group+1)+3 from the four groups before them.
    if constexpr (Group >= 3 && Group < 19) {
        __m128i& next = r.w[(Group + 1) % 4];
        next = _mm_sha1msg2_epu32(
            _mm_xor_si128(_mm_sha1msg1_epu32(next, r.w[(Group + 2) % 4]), r.w[(Group + 3) % 4]),
            words);
    }
}

template <int... Group>
[[gnu::always_inline]] inline void AllSteps(Registers& r,
                                            std::integer_sequence<int, Group...> /*groups*/) {
    (FourSteps<Group>(r), ...);
}

}  // namespace

VANTEO_CLEAR_USED_REGISTERS void Sha1CompressShaNi(Sha1State& state, const std::uint8_t* block) {
    const __m128i abcd =
        _mm_shuffle_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(state.data())), 0x1B);
    const __m128i e = _mm_set_epi32(static_cast<int>(state[4]), 0, 0, 0);
    Registers r{
        abcd,
        e,
        _mm_setzero_si128(),
        {LoadWords(block), LoadWords(block + 16), LoadWords(block + 32), LoadWords(block + 48)}};
    AllSteps(r, std::make_integer_sequence<int, 20>());
    // E after the last group is A of the group before it, rotated; it is added to the old E.
    const __m128i newE = _mm_sha1nexte_epu32(r.previous, e);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(state.data()),
                     _mm_shuffle_epi32(_mm_add_epi32(r.abcd, abcd), 0x1B));
    state[4] = static_cast<std::uint32_t>(_mm_extract_epi32(newE, 3));
}

}  // namespace vanteo

VANTEO_TARGET_REGION_END
