#include <immintrin.h>

#include <cstdint>

#include "derivation/MemoryWipe.h"
#include "derivation/sha1/Sha1Kernels.h"

// Everything below is built for AVX2; the dispatch calls it only on CPUs that have it. The region
// starts after the standard headers, so none of their code is built for it.
#pragma GCC push_options
#pragma GCC target("avx2")

#include "derivation/sha1/Sha1Lanes.h"

namespace vanteo {

VANTEO_CLEAR_USED_REGISTERS void Sha1DigestLanesAvx2(const std::uint8_t* blocks,
                                                     std::uint8_t* const* digests) {
    Sha1DigestLanes<Sha1Avx2Lanes>(blocks, digests);
}

}  // namespace vanteo

#pragma GCC pop_options
