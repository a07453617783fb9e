/*
 * Turns raw bytes or a whole SHA-1 digest into hex text, so that tests can compare digests with
 * printed ones.
 */
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "derivation/LbCipher.h"

namespace vanteo::testing {

// Lower-case hex, as sha1sum and hashlib print digests.
inline std::string HexOf(std::string_view bytes) {
    constexpr std::string_view digits = "0123456789abcdef";
    std::string hex;
    for (const char c : bytes) {
        // Where char is signed, 0xEE would be negative and give a wrong index; as an unsigned byte
        // it splits into 14 and 14, "ee".
        const auto byte = static_cast<std::uint8_t>(c);
        hex += digits[byte >> 4U];
        hex += digits[byte & 0x0FU];
    }
    return hex;
}

inline std::string HexOf(const TSha1Digest& digest) {
    return HexOf(std::string_view(reinterpret_cast<const char*>(digest.data()), digest.size()));
}

}  // namespace vanteo::testing
