#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace vanteo {

// Two upper-case hex digits per byte; with `blanks`, a blank after every byte.
std::string BytesToHexText(const std::string& source, bool blanks);

// The routine behind BytesToHexText without blanks, for callers that keep their own buffers:
// writes exactly 2 × source.size() characters, no terminator, to the start of `destination`.
// Throws std::length_error when `destination` is shorter.
void BytesToHexInto(std::span<const std::uint8_t> source, std::span<char> destination);

}  // namespace vanteo
