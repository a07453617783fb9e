#include "derivation/Functions.h"

#include <memory>

#include "derivation/LbClass.h"

namespace vanteo {

std::string Sha1OfText(const std::string& text) {
    const auto sha1 = std::make_unique<TLbSHA1>();
    sha1->DigestText(text);
    TSha1Digest digest{};
    sha1->CopyDigest(digest);
    return {digest.begin(), digest.end()};
}

bool DerivePk(PkKind kind, const std::string& stammzahl, const std::string& qualifier,
              const std::string& number, std::string& result) noexcept {
    result.clear();
    try {
        switch (kind) {
            case PkKind::Bpk: {
                std::string input = stammzahl;
                result = Sha1OfText(input.append(BpkHashInfix).append(qualifier));
                return true;
            }
            case PkKind::Wbpk: {
                std::string input = stammzahl;
                result = Sha1OfText(
                    input.append(WbpkHashInfix).append(qualifier).append("+").append(number));
                return true;
            }
            default:
                return false;
        }
    } catch (...) {
        // Only memory can run out here; the caller reports the failure.
        return false;
    }
}

}  // namespace vanteo
