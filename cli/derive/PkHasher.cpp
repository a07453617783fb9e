/*
 * Hashes one Stammzahl at a time, as SHA-1 over its bytes followed by the tail of the wanted
 * column. The tails are built once, in the order of the request's qualifiers, so a column number
 * is also a qualifier's index.
 */
#include "cli/derive/PkHasher.h"

#include <cstdint>

#include "calculator/CalculationRun.h"

namespace vanteo {

std::vector<std::string> PkHashTails(const PkRequest& request) {
    std::vector<std::string> tails;
    for (const std::string& qualifier : request.qualifiers) {
        if (request.kind == PkKind::Bpk) {
            tails.push_back(std::string(BpkHashInfix) + qualifier);
        } else {
            tails.push_back(std::string(WbpkHashInfix) + qualifier + "+" +
                            CleanClientNumber(request.clientNumber));
        }
    }
    return tails;
}

PkHasher::PkHasher(const PkRequest& request) : tails_(PkHashTails(request)) {}

TSha1Digest PkHasher::Digest(std::string_view stammzahl, std::size_t column) {
    // `column` must be below Columns(); tails_ is indexed unchecked.
    hashInput_.assign(stammzahl).append(tails_[column]);
    TSha1Digest digest{};
    Sha1Buffer(digest, hashInput_.data(), static_cast<std::int32_t>(hashInput_.size()));
    return digest;
}

}  // namespace vanteo
