/*
 * Zeroes memory with a memset that has to stay.
 */
#include "derivation/MemoryWipe.h"

#include <cstring>

namespace vanteo {

void WipeMemory(void* memory, std::size_t size) {
    std::memset(memory, 0, size);
    // Emits no instruction, but counts as reading the memory just zeroed.
    __asm__ __volatile__("" : : "r"(memory) : "memory");
}

}  // namespace vanteo
