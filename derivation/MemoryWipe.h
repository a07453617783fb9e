#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace vanteo {

// Zeroes memory that holds secret material, also where the memory is not read again and a plain
// memset would be dropped by the optimiser.
void WipeMemory(void* memory, std::size_t size);

// Registers keep copies of working words after a routine has returned, and later code may store
// them on the stack beyond any burn (the dynamic linker's lazy binding saves them all). A routine
// marked with this has the compiler zero the registers it used when it returns, where the
// compiler can (GCC from 11, Clang from 15).
#if defined(__x86_64__) && __has_cpp_attribute(gnu::zero_call_used_regs)
#define VANTEO_CLEAR_USED_REGISTERS [[gnu::zero_call_used_regs("used")]]
inline constexpr bool CompilerClearsUsedRegisters = true;
#else
#define VANTEO_CLEAR_USED_REGISTERS
inline constexpr bool CompilerClearsUsedRegisters = false;
#endif

// Unoptimised builds, the sanitizer build among them, give every temporary a stack slot of its
// own: their frames are several times larger.
#ifdef __OPTIMIZE__
inline constexpr std::size_t StackFrameScale = 1;
#else
inline constexpr std::size_t StackFrameScale = 4;
#endif

// Hashing code may spill working words to the stack, outside any variable that could be wiped.
// Called right after such code, from the same caller, this overwrites the area where its frames
// stood; `Size` must cover them.
template <std::size_t Size>
[[gnu::noinline]] void BurnStack() {
    // Left uninitialised: the wipe is its only write, and this runs after every hash.
    std::array<std::uint8_t, Size> area;  // NOLINT(cppcoreguidelines-pro-type-member-init)
    WipeMemory(area.data(), area.size());
}

}  // namespace vanteo
