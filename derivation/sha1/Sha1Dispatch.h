#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace vanteo {

// The ways this build can compute SHA-1. All give the same bytes; they differ in speed and in
// what the CPU must have.
//   Portable  plain C++, every CPU
//   ShaNi     the SHA extensions (with SSSE3 and SSE4.1), one message at a time
//   Avx2      batches of 8 messages in the lanes of AVX2 vectors
//   Avx512    batches of 16 in AVX-512 (F and BW) vectors
// Single messages take the SHA extensions on every path but Portable, where the CPU has them.
enum class Sha1Path { Portable, ShaNi, Avx2, Avx512 };

inline constexpr std::array<Sha1Path, 4> Sha1AllPaths = {Sha1Path::Portable, Sha1Path::ShaNi,
                                                         Sha1Path::Avx2, Sha1Path::Avx512};

// "portable", "sha-ni", "avx2", "avx512": the names VANTEO_SHA1_PATH takes.
std::string_view Sha1PathName(Sha1Path path);
std::optional<Sha1Path> Sha1PathNamed(std::string_view name);

// Whether this build has the path and this CPU can run it.
bool Sha1PathAvailable(Sha1Path path);

// The path this process uses, decided on first use: the one the environment variable
// VANTEO_SHA1_PATH names when it is available, otherwise the fastest available one.
Sha1Path Sha1ChosenPath();

}  // namespace vanteo
