#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace vanteo {

// RFC 4648 Base64 with the standard alphabet, "=" padding and no line breaks.
std::string B64EncodeText(const std::string& source);

// 4 characters for every 3 bytes begun: 28 for a 20-byte digest.
constexpr std::size_t B64EncodedLength(std::size_t n) {
    return 4 * ((n + 2) / 3);
}

// The routine behind B64EncodeText, for callers that keep their own buffers: writes exactly
// B64EncodedLength(source.size()) characters, no terminator, to the start of `destination`.
// Throws std::length_error when `destination` is shorter.
void B64EncodeInto(std::span<const std::uint8_t> source, std::span<char> destination);

// The decoded bytes, or an empty string when the text is not accepted.
std::string B64DecodeText(const std::string& source);

}  // namespace vanteo
