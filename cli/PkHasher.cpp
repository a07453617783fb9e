/*
 * Computes SHA-1 digests over a Stammzahl followed by a tail that the constructor prepares once
 * per qualifier.
 */
#include "cli/PkHasher.h"

#include <cstdint>

#include "calculator/CalculationRun.h"

namespace vanteo {

PkHasher::PkHasher(const PkRequest& request) {
    for (const std::string& qualifier : request.qualifiers) {
        if (request.kind == PkKindBpk) {
            tails_.push_back(std::string(BpkHashInfix) + qualifier);
        } else {
            tails_.push_back(std::string(WbpkHashInfix) + qualifier + "+" +
                             CleanClientNumber(request.clientNumber));
        }
    }
}

// The column is an index into tails_, in qualifier order. Each call overwrites hashInput_, so two
// threads must not share one hasher.
TSha1Digest PkHasher::Digest(std::string_view stammzahl, std::size_t column) {
    hashInput_.assign(stammzahl).append(tails_[column]);
    TSha1Digest digest{};
    Sha1Buffer(digest, hashInput_.data(), static_cast<std::int32_t>(hashInput_.size()));
    return digest;
}

}  // namespace vanteo
