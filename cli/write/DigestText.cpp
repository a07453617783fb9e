/*
 * Writes a digest as Base64 or hex text into the caller's characters.
 */
#include "cli/write/DigestText.h"

#include "encoding/Base64.h"
#include "encoding/Tools.h"

namespace vanteo {

// 20 bytes make six groups of three and a padded seventh: 7 * 4 = 28.
static_assert(DigestTextLength(DigestForm::Base64) == B64EncodedLength(TSha1Digest{}.size()));

void WriteDigestText(const TSha1Digest& digest, DigestForm form, std::span<char> destination) {
    if (form == DigestForm::Hex) {
        BytesToHexInto(digest, destination);
    } else {
        B64EncodeInto(digest, destination);
    }
}

}  // namespace vanteo
