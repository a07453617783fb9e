/*
 * Writes a SHA-1 digest as Base64 or upper-case hex. Both forms fill an array of fixed size on the
 * stack and append it to the output in one piece, so their lengths hold only for a digest of 20
 * bytes.
 */
#include "cli/DigestText.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace vanteo {
namespace {

constexpr std::string_view Base64Alphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr std::string_view HexDigits = "0123456789ABCDEF";

void AppendBase64(const TSha1Digest& digest, OutputBuffer& out) {
    std::array<char, 28> text{};
    auto* at = text.begin();
    // Takes six bits at a time from the top of a 24-bit group, at shifts 18, 12, 6 and 0: the
    // bytes 4D 61 6E give TWFu.
    const auto putGroup = [&at](std::uint32_t group, std::size_t characters) {
        for (std::size_t i = 0; i < characters; ++i) {
            *at++ = Base64Alphabet[(group >> (18 - 6 * i)) & 0x3FU];
        }
    };
    std::size_t i = 0;
    // Six full groups cover 18 bytes and give 24 characters.
    for (; i + 3 <= digest.size(); i += 3) {
        putGroup((std::uint32_t{digest[i]} << 16U) | (std::uint32_t{digest[i + 1]} << 8U) |
                     digest[i + 2],
                 4);
    }
    // 20 bytes leave two: three characters and one pad.
    putGroup((std::uint32_t{digest[i]} << 16U) | (std::uint32_t{digest[i + 1]} << 8U), 3);
    *at = '=';
    out.Append({text.data(), text.size()});
}

void AppendHex(const TSha1Digest& digest, OutputBuffer& out) {
    std::array<char, 40> text{};
    auto* at = text.begin();
    // High half first: the byte A5 becomes the characters A and 5.
    for (const std::uint8_t byte : digest) {
        *at++ = HexDigits[byte >> 4U];
        *at++ = HexDigits[byte & 0x0FU];
    }
    out.Append({text.data(), text.size()});
}

}  // namespace

void AppendDigestText(const TSha1Digest& digest, DigestForm form, OutputBuffer& out) {
    if (form == DigestForm::Hex) {
        AppendHex(digest, out);
    } else {
        AppendBase64(digest, out);
    }
}

}  // namespace vanteo
