#include "cli/write/DigestText.h"

#include <array>

#include "encoding/Base64.h"
#include "encoding/Tools.h"

namespace vanteo {

static_assert(DigestTextLength(DigestForm::Base64) == B64EncodedLength(TSha1Digest{}.size()));

void WriteDigestText(const TSha1Digest& digest, DigestForm form, std::span<char> destination) {
    if (form == DigestForm::Hex) {
        BytesToHexInto(digest, destination);
    } else {
        B64EncodeInto(digest, destination);
    }
}

void AppendDigestText(const TSha1Digest& digest, DigestForm form, OutputBuffer& out) {
    std::array<char, DigestTextLength(DigestForm::Hex)> text{};
    WriteDigestText(digest, form, text);
    out.Append({text.data(), DigestTextLength(form)});
}

}  // namespace vanteo
