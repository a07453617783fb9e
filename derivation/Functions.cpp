/*
 * Builds the text an identifier is hashed from and hashes it: DerivePk appends what PkHashTail
 * lays out to the Stammzahl and passes the whole to Sha1OfText, which returns the 20 raw digest
 * bytes as a string.
 */
#include "derivation/Functions.h"

#include <memory>

#include "derivation/LbClass.h"

namespace vanteo {
namespace {

// Fixed texts of the published algorithm: every byte of them enters the digest.
constexpr std::string_view BpkHashInfix = "+urn:publicid:gv.at:cdid+";
constexpr std::string_view WbpkHashInfix = "+urn:publicid:gv.at:wbpk+";

}  // namespace

std::string PkHashTail(PkKind kind, std::string_view qualifier, std::string_view number) {
    std::string tail;
    switch (kind) {
        case PkKind::Bpk:
            tail.append(BpkHashInfix).append(qualifier);
            break;
        case PkKind::Wbpk:
            tail.append(WbpkHashInfix).append(qualifier).append("+").append(number);
            break;
    }
    return tail;
}

std::string Sha1OfText(const std::string& text) {
    const auto sha1 = std::make_unique<TLbSHA1>();
    sha1->DigestText(text);
    TSha1Digest digest{};
    sha1->CopyDigest(digest);
    return {digest.begin(), digest.end()};
}

bool DerivePk(PkKind kind, const std::string& stammzahl, const std::string& qualifier,
              const std::string& number, std::string& result) noexcept {
    // Cleared before the inputs are read, so `result` must not be the same string as one of them;
    // a failure further down leaves it empty.
    result.clear();
    try {
        switch (kind) {
            case PkKind::Bpk:
            case PkKind::Wbpk: {
                std::string input = stammzahl;
                result = Sha1OfText(input.append(PkHashTail(kind, qualifier, number)));
                return true;
            }
            // A cast can put any 32-bit value into a PkKind.
            default:
                return false;
        }
    } catch (...) {
        // Only memory can run out here; the caller reports the failure.
        return false;
    }
}

}  // namespace vanteo
