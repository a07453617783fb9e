#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "cli/derive/PkRequest.h"
#include "derivation/LbCipher.h"

namespace vanteo {

// What follows the Stammzahl in the hash input, one per column of the request: per sector code,
// or for the one client.
std::vector<std::string> PkHashTails(const PkRequest& request);

// The hash step of a batch: the digest of one Stammzahl for each column of a request (one per
// sector code, or the one client). It hashes in a buffer it keeps from call to call instead
// of calling DerivePk, which builds fresh strings per call; the bytes are the same.
class PkHasher {
public:
    explicit PkHasher(const PkRequest& request);

    [[nodiscard]] std::size_t Columns() const { return tails_.size(); }

    // `stammzahl` in Windows-1252, as it enters the hash.
    TSha1Digest Digest(std::string_view stammzahl, std::size_t column);

private:
    std::vector<std::string> tails_;  // the hash input after the Stammzahl, one per column
    std::string hashInput_;
};

}  // namespace vanteo
