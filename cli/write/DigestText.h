#pragma once

#include <cstddef>
#include <span>

#include "derivation/LbCipher.h"

namespace vanteo {

enum class DigestForm { Base64, Hex };

// The digest as the window shows it: 28 Base64 characters, or 40 upper-case hex digits.
constexpr std::size_t DigestTextLength(DigestForm form) {
    return form == DigestForm::Hex ? 40 : 28;
}

// Writes exactly DigestTextLength(form) characters to the start of `destination`.
void WriteDigestText(const TSha1Digest& digest, DigestForm form, std::span<char> destination);

}  // namespace vanteo
