#include "derivation/sha1/Sha1Dispatch.h"

#if VANTEO_SHA1_X86
#include <cpuid.h>
#endif

#include <cstdlib>
#include <stdexcept>
#include <string>

#include "derivation/sha1/Sha1Kernels.h"

namespace vanteo {
namespace {

constexpr std::array<std::string_view, 4> PathNames = {"portable", "sha-ni", "avx2", "avx512"};

// Fastest first, as measured: wider lanes beat the SHA extensions' one message at a time.
constexpr std::array<Sha1Path, 4> ByPreference = {Sha1Path::Avx512, Sha1Path::Avx2, Sha1Path::ShaNi,
                                                  Sha1Path::Portable};

#if VANTEO_SHA1_X86
// Read from CPUID leaf 7: the SHA instructions work on the SSE registers, which every x86-64
// system saves, so the CPU's word is enough.
bool CpuHasShaExtensions() {
    unsigned eax = 0;
    unsigned ebx = 0;
    unsigned ecx = 0;
    unsigned edx = 0;
    return __get_cpuid_count(7, 0, &eax, &ebx, &ecx, &edx) != 0 && (ebx & bit_SHA) != 0;
}
#endif

// __builtin_cpu_supports counts AVX2 and AVX-512 only where the system saves their registers.
bool CpuHas(Sha1Path path) {
#if VANTEO_SHA1_X86
    __builtin_cpu_init();
    switch (path) {
        case Sha1Path::Portable:
            return true;
        case Sha1Path::ShaNi:
            return CpuHasShaExtensions() && __builtin_cpu_supports("sse4.1") &&
                   __builtin_cpu_supports("ssse3");
        case Sha1Path::Avx2:
            return __builtin_cpu_supports("avx2");
        case Sha1Path::Avx512:
            return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw");
    }
    return false;
#else
    return path == Sha1Path::Portable;
#endif
}

// The one lane of a path without vectors: one message, its blocks one after another.
template <Sha1CompressFunction Compress>
void DigestOneMessage(const std::uint8_t* blocks, std::size_t blockCount,
                      std::uint8_t* const* digests) {
    Sha1State state = Sha1InitialState;
    for (std::size_t block = 0; block < blockCount; ++block) {
        Compress(state, blocks + Sha1BlockSize * block);
    }
    std::uint8_t* const digest = digests[0];
    for (std::size_t i = 0; i < state.size(); ++i) {
        digest[4 * i] = static_cast<std::uint8_t>(state[i] >> 24U);
        digest[4 * i + 1] = static_cast<std::uint8_t>(state[i] >> 16U);
        digest[4 * i + 2] = static_cast<std::uint8_t>(state[i] >> 8U);
        digest[4 * i + 3] = static_cast<std::uint8_t>(state[i]);
    }
}

// By path, in the order of Sha1AllPaths; Sha1KernelsOf hands out those of available paths only.
std::array<Sha1PathKernels, Sha1AllPaths.size()> AllKernels() {
    const Sha1PathKernels portable{Sha1CompressPortable, 1, DigestOneMessage<Sha1CompressPortable>};
#if VANTEO_SHA1_X86
    const Sha1CompressFunction single =
        Sha1PathAvailable(Sha1Path::ShaNi) ? Sha1CompressShaNi : Sha1CompressPortable;
    return {portable,
            {Sha1CompressShaNi, 1, DigestOneMessage<Sha1CompressShaNi>},
            {single, Sha1Avx2Lanes, Sha1DigestLanesAvx2},
            {single, Sha1Avx512Lanes, Sha1DigestLanesAvx512}};
#else
    return {portable, portable, portable, portable};
#endif
}

Sha1Path ChoosePath() {
    const char* const named = std::getenv("VANTEO_SHA1_PATH");
    if (named != nullptr) {
        const std::optional<Sha1Path> path = Sha1PathNamed(named);
        if (path && Sha1PathAvailable(*path)) {
            return *path;
        }
    }
    for (const Sha1Path path : ByPreference) {
        if (Sha1PathAvailable(path)) {
            return path;
        }
    }
    return Sha1Path::Portable;
}

}  // namespace

std::string_view Sha1PathName(Sha1Path path) {
    return PathNames.at(static_cast<std::size_t>(path));
}

std::optional<Sha1Path> Sha1PathNamed(std::string_view name) {
    for (const Sha1Path path : Sha1AllPaths) {
        if (Sha1PathName(path) == name) {
            return path;
        }
    }
    return std::nullopt;
}

bool Sha1PathAvailable(Sha1Path path) {
    return CpuHas(path);
}

Sha1Path Sha1ChosenPath() {
    static const Sha1Path chosen = ChoosePath();
    return chosen;
}

const Sha1PathKernels& Sha1KernelsOf(Sha1Path path) {
    if (!Sha1PathAvailable(path)) {
        throw std::invalid_argument("SHA-1 path " + std::string(Sha1PathName(path)) +
                                    " is not available here");
    }
    static const std::array<Sha1PathKernels, Sha1AllPaths.size()> kernels = AllKernels();
    return kernels.at(static_cast<std::size_t>(path));
}

}  // namespace vanteo
