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

bool DerivePk(PkKind kind, std::string stammzahl, std::string qualifier, std::string number,
              std::string& result) {
    result.clear();
    try {
        switch (kind) {
            case PkKindBpk:
                result = Sha1OfText(stammzahl.append(BpkHashInfix).append(qualifier));
                return true;
            case PkKindWbpk:
                result = Sha1OfText(
                    stammzahl.append(WbpkHashInfix).append(qualifier).append("+").append(number));
                return true;
            default:
                return false;
        }
    } catch (...) {
        // Only memory can run out here; the caller reports the failure.
        return false;
    }
}

}  // namespace vanteo
