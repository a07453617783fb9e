#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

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

// Whether a text is a Stammzahl, that is a Base64 text in the strict form that B64EncodeText
// writes: characters of the standard alphabet, a length that is a multiple of 4, and "=" only
// as one or two pad characters at the end. An empty text is no Stammzahl. (B64DecodeText
// accepts a little more.)
struct StammzahlCheck {
    enum class Fault : std::uint8_t {
        None,
        Empty,
        Character,     // a character outside the alphabet, "=" aside
        MisplacedPad,  // "=" before a character of the alphabet, or more than two of them
        Length,        // every character right, but not a multiple of 4 of them
    };
    Fault fault = Fault::None;
    // The byte where the fault lies: the first character that cannot stand where it stands, or
    // for Length the text's length. 0 when there is no fault.
    std::size_t offset = 0;

    [[nodiscard]] bool Passed() const { return fault == Fault::None; }
    bool operator==(const StammzahlCheck&) const = default;
};

StammzahlCheck CheckStammzahl(std::string_view text);

// How many characters at the start of `text` are in the alphabet, "=" not counted: where a
// Stammzahl ends, or its pad begins. A batch runs it on every line, so it looks at 16
// characters at a time where the processor allows.
std::size_t B64AlphabetPrefix(std::string_view text);

}  // namespace vanteo
