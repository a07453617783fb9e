/*
 * Runs the vector kernels' step template on plain 32-bit words to compress one block of one
 * message.
 */
#include <cstddef>
#include <cstdint>

#include "derivation/MemoryWipe.h"
#include "derivation/sha1/Sha1Kernels.h"
#include "derivation/sha1/Sha1Steps.h"

namespace vanteo {

VANTEO_CLEAR_USED_REGISTERS void Sha1CompressPortable(Sha1State& state, const std::uint8_t* block) {
    Sha1Steps<std::uint32_t>::Ring ring;
    for (unsigned t = 0; t < 16; ++t) {
        const std::uint8_t* bytes = block + std::size_t{4} * t;
        // Shifts give big-endian words on any host: bytes 61 62 63 80 become 0x61626380.
        ring[t] = (std::uint32_t{bytes[0]} << 24U) | (std::uint32_t{bytes[1]} << 16U) |
                  (std::uint32_t{bytes[2]} << 8U) | std::uint32_t{bytes[3]};
    }
    Sha1Words<std::uint32_t> words{state[0], state[1], state[2], state[3], state[4]};
    Sha1Steps<std::uint32_t>::Compress(words, ring);
    state = {words.a, words.b, words.c, words.d, words.e};
    // The last 16 schedule words suffice to compute the message block back.
    WipeMemory(&ring, sizeof ring);
}

}  // namespace vanteo
