#include <immintrin.h>

#include <cstdint>

#include "derivation/MemoryWipe.h"
#include "derivation/sha1/Sha1Kernels.h"

// Everything below is built for AVX-512; the dispatch calls it only on CPUs that have it. The
// region starts after the standard headers, so none of their code is built for it.
#pragma GCC push_options
#pragma GCC target("avx512f,avx512bw")

#include "derivation/sha1/Sha1Lanes.h"

namespace vanteo {

VANTEO_CLEAR_USED_REGISTERS void Sha1DigestLanesAvx512(const std::uint8_t* blocks,
                                                       std::uint8_t* const* digests) {
    Sha1DigestLanes<Sha1Avx512Lanes>(blocks, digests);
}

}  // namespace vanteo

#pragma GCC pop_options
