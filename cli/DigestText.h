#pragma once

#include "cli/OutputBuffer.h"
#include "derivation/LbCipher.h"

namespace vanteo {

enum class DigestForm { Base64, Hex };

// The digest as the window shows it: 28 Base64 characters, or 40 upper-case hex digits.
// Written straight into the output, with no string per call.
void AppendDigestText(const TSha1Digest& digest, DigestForm form, OutputBuffer& out);

}  // namespace vanteo
