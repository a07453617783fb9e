#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace vanteo::testing {

// The default bPK input: the Stammzahl of the window's defaults followed by the BW tail.
inline constexpr std::string_view DefaultStammzahl = "Tm9Wx4Ju7LpRb2EsYk8NvA==";
inline constexpr std::string_view BwTail = "+urn:publicid:gv.at:cdid+BW";
inline constexpr std::string_view DefaultBpkInput =
    "Tm9Wx4Ju7LpRb2EsYk8NvA==+urn:publicid:gv.at:cdid+BW";

// W[16..79] of the one block of the default bPK input, from a few lines of python3 that follow
// the schedule recurrence of FIPS 180-1.
inline constexpr std::array<std::uint32_t, 64> DerivedScheduleWords = {
    0x1E9054D8, 0xFC78D0E0, 0x808C7B7C, 0xD30E8BE4, 0x4A499A81, 0x997A6647, 0x282535C7, 0x2807121A,
    0x8BC44B99, 0xA607D66B, 0x5B5095B9, 0x775D5232, 0x8E1836D5, 0x8455E4CD, 0x83D0665A, 0xB4CFEB6E,
    0x231B01E1, 0x1543D66A, 0x4AB53E54, 0x3C657CE0, 0xF26E9FF3, 0xFF3B5D88, 0x38A8C9C8, 0x914361D9,
    0x19690492, 0xF96337F7, 0x1D7DF9C2, 0xAC099D1B, 0x0D8BF116, 0xA5B957D3, 0x68D466D0, 0x7A895B96,
    0xAAFCD9E9, 0x7123F75B, 0xBE5E07E7, 0x8B56CB35, 0x6CDCA0ED, 0xEB3ED8CA, 0x8486C17F, 0xFCEB5AAA,
    0x8BADF8E6, 0x419F3991, 0xA486AB32, 0x1297F236, 0x90381D74, 0x2110FF7B, 0xA87318E0, 0xCEF3D626,
    0x7C3FB327, 0x27323A3E, 0x71EFB43D, 0x1D80A5DC, 0xBEA08DB0, 0x8E55924C, 0x75B1094B, 0x9A4E715B,
    0xBA82E57F, 0x0317F1A4, 0xBE3EE641, 0x290A9BDD, 0x0BF8F301, 0xBF10BAA1, 0x11EE72A3, 0xF0EEDC84,
};

// The Stammzahl's six words as the compression reads them (big-endian) and as they stand in
// memory; the words of the tail are no secret.
constexpr std::array<std::uint32_t, 6> StammzahlWords(bool asInMemory) {
    std::array<std::uint32_t, 6> words{};
    for (std::size_t t = 0; t < words.size(); ++t) {
        for (std::size_t j = 0; j < 4; ++j) {
            const std::size_t byte = asInMemory ? 4 * t + 3 - j : 4 * t + j;
            words[t] = (words[t] << 8U) | static_cast<std::uint8_t>(DefaultStammzahl[byte]);
        }
    }
    return words;
}

// The words looked for, complemented: the scans compare complements, so that the words themselves
// never stand in their registers, from where later code (an exception's unwinding, the dynamic
// linker's lazy binding) could store them on the stack for the next scan to find.
template <std::size_t Size>
constexpr std::array<std::uint32_t, Size> Complemented(
    const std::array<std::uint32_t, Size>& words) {
    std::array<std::uint32_t, Size> complements{};
    for (std::size_t i = 0; i < Size; ++i) {
        complements[i] = ~words[i];
    }
    return complements;
}

constexpr auto ComplementedScheduleWords = Complemented(DerivedScheduleWords);
constexpr auto ComplementedStammzahlWords = Complemented(StammzahlWords(false));
constexpr auto ComplementedStammzahlBytes = Complemented(StammzahlWords(true));

template <std::size_t Size>
int CountComplement(const std::array<std::uint32_t, Size>& complements, std::uint32_t word) {
    return static_cast<int>(std::count(complements.begin(), complements.end(), ~word));
}

// Reads, on purpose uninitialised, the stack area that a hash called just before from the same
// function has used, and counts the Stammzahl and schedule words of the default bPK input found
// there.
[[gnu::noinline]] inline int WorkingWordsLeftOnStack() {
    volatile std::uint32_t area[2048];  // NOLINT(*-avoid-c-arrays)
    int found = 0;
    for (const volatile std::uint32_t& slot : area) {
        const std::uint32_t word = slot;
        found += CountComplement(ComplementedScheduleWords, word) +
                 CountComplement(ComplementedStammzahlWords, word) +
                 CountComplement(ComplementedStammzahlBytes, word);
    }
    return found;
}

#if defined(__x86_64__)
// What a vector register can hold: 16 words with AVX-512, 8 with AVX, 4 with SSE only. Found
// out before any test runs, as finding it out uses registers.
struct VectorRegisters {
    int count;
    int words;
};
inline const VectorRegisters VectorRegistersHere = [] {
    __builtin_cpu_init();
    if (__builtin_cpu_supports("avx512f")) {
        return VectorRegisters{32, 16};
    }
    return __builtin_cpu_supports("avx") ? VectorRegisters{16, 8} : VectorRegisters{16, 4};
}();

// Counts the schedule words in the registers a routine may leave filled: the caller-saved general
// registers (of the System V ABI, which are those of Windows' and rsi and rdi) and every vector
// register in full. Call it right after the hash, from the same
// function. (The Stammzahl passes through registers in any code that copies it, the caller's
// included.) The registers go to memory operands, so that no register is needed for an address.
[[gnu::noinline]] inline int WorkingWordsLeftInRegisters() {
    struct Wide {
        std::uint32_t word[16];  // NOLINT(*-avoid-c-arrays)
    };
    // Plain arrays: an unoptimised std::array would call operator[] for the addresses first.
    std::uint64_t general[9];  // NOLINT(*-avoid-c-arrays, *-pro-type-member-init)
    Wide vectors[32];          // NOLINT(*-avoid-c-arrays, *-pro-type-member-init)
    __asm__ __volatile__(
        "mov %%rax, %0\n mov %%rcx, %1\n mov %%rdx, %2\n"
        "mov %%rsi, %3\n mov %%rdi, %4\n mov %%r8, %5\n"
        "mov %%r9, %6\n mov %%r10, %7\n mov %%r11, %8\n"
        : "=m"(general[0]), "=m"(general[1]), "=m"(general[2]), "=m"(general[3]), "=m"(general[4]),
          "=m"(general[5]), "=m"(general[6]), "=m"(general[7]), "=m"(general[8]));
    if (VectorRegistersHere.words == 16) {
        __asm__ __volatile__(
            "vmovdqu32 %%zmm0, %0\n vmovdqu32 %%zmm1, %1\n vmovdqu32 %%zmm2, %2\n"
            "vmovdqu32 %%zmm3, %3\n vmovdqu32 %%zmm4, %4\n vmovdqu32 %%zmm5, %5\n"
            "vmovdqu32 %%zmm6, %6\n vmovdqu32 %%zmm7, %7\n vmovdqu32 %%zmm8, %8\n"
            "vmovdqu32 %%zmm9, %9\n vmovdqu32 %%zmm10, %10\n vmovdqu32 %%zmm11, %11\n"
            "vmovdqu32 %%zmm12, %12\n vmovdqu32 %%zmm13, %13\n vmovdqu32 %%zmm14, %14\n"
            "vmovdqu32 %%zmm15, %15\n"
            : "=m"(vectors[0]), "=m"(vectors[1]), "=m"(vectors[2]), "=m"(vectors[3]),
              "=m"(vectors[4]), "=m"(vectors[5]), "=m"(vectors[6]), "=m"(vectors[7]),
              "=m"(vectors[8]), "=m"(vectors[9]), "=m"(vectors[10]), "=m"(vectors[11]),
              "=m"(vectors[12]), "=m"(vectors[13]), "=m"(vectors[14]), "=m"(vectors[15]));
        __asm__ __volatile__(
            "vmovdqu32 %%zmm16, %0\n vmovdqu32 %%zmm17, %1\n vmovdqu32 %%zmm18, %2\n"
            "vmovdqu32 %%zmm19, %3\n vmovdqu32 %%zmm20, %4\n vmovdqu32 %%zmm21, %5\n"
            "vmovdqu32 %%zmm22, %6\n vmovdqu32 %%zmm23, %7\n vmovdqu32 %%zmm24, %8\n"
            "vmovdqu32 %%zmm25, %9\n vmovdqu32 %%zmm26, %10\n vmovdqu32 %%zmm27, %11\n"
            "vmovdqu32 %%zmm28, %12\n vmovdqu32 %%zmm29, %13\n vmovdqu32 %%zmm30, %14\n"
            "vmovdqu32 %%zmm31, %15\n"
            : "=m"(vectors[16]), "=m"(vectors[17]), "=m"(vectors[18]), "=m"(vectors[19]),
              "=m"(vectors[20]), "=m"(vectors[21]), "=m"(vectors[22]), "=m"(vectors[23]),
              "=m"(vectors[24]), "=m"(vectors[25]), "=m"(vectors[26]), "=m"(vectors[27]),
              "=m"(vectors[28]), "=m"(vectors[29]), "=m"(vectors[30]), "=m"(vectors[31]));
    } else if (VectorRegistersHere.words == 8) {
        __asm__ __volatile__(
            "vmovdqu %%ymm0, %0\n vmovdqu %%ymm1, %1\n vmovdqu %%ymm2, %2\n"
            "vmovdqu %%ymm3, %3\n vmovdqu %%ymm4, %4\n vmovdqu %%ymm5, %5\n"
            "vmovdqu %%ymm6, %6\n vmovdqu %%ymm7, %7\n vmovdqu %%ymm8, %8\n"
            "vmovdqu %%ymm9, %9\n vmovdqu %%ymm10, %10\n vmovdqu %%ymm11, %11\n"
            "vmovdqu %%ymm12, %12\n vmovdqu %%ymm13, %13\n vmovdqu %%ymm14, %14\n"
            "vmovdqu %%ymm15, %15\n"
            : "=m"(vectors[0]), "=m"(vectors[1]), "=m"(vectors[2]), "=m"(vectors[3]),
              "=m"(vectors[4]), "=m"(vectors[5]), "=m"(vectors[6]), "=m"(vectors[7]),
              "=m"(vectors[8]), "=m"(vectors[9]), "=m"(vectors[10]), "=m"(vectors[11]),
              "=m"(vectors[12]), "=m"(vectors[13]), "=m"(vectors[14]), "=m"(vectors[15]));
    } else {
        __asm__ __volatile__(
            "movdqu %%xmm0, %0\n movdqu %%xmm1, %1\n movdqu %%xmm2, %2\n"
            "movdqu %%xmm3, %3\n movdqu %%xmm4, %4\n movdqu %%xmm5, %5\n"
            "movdqu %%xmm6, %6\n movdqu %%xmm7, %7\n movdqu %%xmm8, %8\n"
            "movdqu %%xmm9, %9\n movdqu %%xmm10, %10\n movdqu %%xmm11, %11\n"
            "movdqu %%xmm12, %12\n movdqu %%xmm13, %13\n movdqu %%xmm14, %14\n"
            "movdqu %%xmm15, %15\n"
            : "=m"(vectors[0]), "=m"(vectors[1]), "=m"(vectors[2]), "=m"(vectors[3]),
              "=m"(vectors[4]), "=m"(vectors[5]), "=m"(vectors[6]), "=m"(vectors[7]),
              "=m"(vectors[8]), "=m"(vectors[9]), "=m"(vectors[10]), "=m"(vectors[11]),
              "=m"(vectors[12]), "=m"(vectors[13]), "=m"(vectors[14]), "=m"(vectors[15]));
    }
    int found = 0;
    for (const std::uint64_t word : general) {
        found +=
            CountComplement(ComplementedScheduleWords, static_cast<std::uint32_t>(word)) +
            CountComplement(ComplementedScheduleWords, static_cast<std::uint32_t>(word >> 32U));
    }
    for (int r = 0; r < VectorRegistersHere.count; ++r) {
        for (int w = 0; w < VectorRegistersHere.words; ++w) {
            found += CountComplement(ComplementedScheduleWords, vectors[r].word[w]);
        }
    }
    return found;
}
#endif

}  // namespace vanteo::testing
