#pragma once

#include <array>
#include <string>

namespace vanteo::testing {

struct KnownAnswer {
    const char* name;
    std::string message;
    const char* sha1;
};

// The FIPS 180-1 / 180-2 examples and the empty message; "a\0b" from python3 hashlib.
inline const auto StandardVectors = std::to_array<KnownAnswer>({
    {"Empty", "", "da39a3ee5e6b4b0d3255bfef95601890afd80709"},
    {"Abc", "abc", "a9993e364706816aba3e25717850c26c9cd0d89d"},
    {"TwoBlocks", "abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
     "84983e441c3bd26ebaae4aa1f95129e5e54670f1"},
    {"MillionA", std::string(1000000, 'a'), "34aa973cd4c4daa4f61eeb2bdbad27316534016f"},
    {"InnerNul", std::string("a\0b", 3), "4a3dec2d1f8245280855c42db0ee4239f917fdb8"},
});

// Messages of bytes (37 * i) mod 256, around the padding boundaries; digests from
// python3: hashlib.sha1(bytes((i * 37) & 0xFF for i in range(n))).hexdigest()
struct BoundaryMessage {
    int length;
    const char* sha1;
};

inline constexpr std::array<BoundaryMessage, 5> BoundaryMessages = {{
    {55, "c5c6c6489395b389610c07e696a74908840d5be1"},
    {56, "9f28a611cdc197211cc44d24deac7fc4e8c52d46"},
    {63, "1aad096920c502124f20d608cbd152a49cc94a03"},
    {64, "8c378cc64f4bcf0b8279f405ccbf0a0a571e97f2"},
    {65, "da051c9640eac8ca7925201d97f9a91d2abf6de0"},
}};

inline std::string BoundaryBytes(int length) {
    std::string bytes;
    for (int i = 0; i < length; ++i) {
        bytes.push_back(static_cast<char>((i * 37) & 0xFF));
    }
    return bytes;
}

}  // namespace vanteo::testing
