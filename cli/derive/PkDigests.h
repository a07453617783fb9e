#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "cli/derive/PkRequest.h"
#include "derivation/LbCipher.h"
#include "derivation/Sha1Column.h"

namespace vanteo {

// The one way a batch hashes: Stammzahlen are collected and hashed a group at a time, every
// column of the request (one per sector code, or the one client) over the whole group, so that
// the vector paths fill their lanes and the working data is cleared once per group.
class PkDigests {
public:
    // How many Stammzahlen a group holds at most.
    static constexpr std::size_t GroupSize = 512;

    explicit PkDigests(const PkRequest& request);

    [[nodiscard]] std::size_t Columns() const { return columns_.size(); }
    [[nodiscard]] std::size_t Size() const { return ends_.size(); }
    [[nodiscard]] bool Full() const { return Size() == GroupSize; }

    // Copies `stammzahl`, in Windows-1252 as it enters the hash, into the group.
    void Add(std::string_view stammzahl);

    // Hashes the group; then Digest answers for every Stammzahl added, counted from 0.
    void Hash();
    [[nodiscard]] const TSha1Digest& Digest(std::size_t index, std::size_t column) const {
        return digests_[column * Size() + index];
    }

    // Empties the group; keeps its memory up to `keptCapacity` bytes of Stammzahlen.
    void Clear(std::size_t keptCapacity);

private:
    std::vector<Sha1Column> columns_;
    std::string stammzahlen_;        // one after another
    std::vector<std::size_t> ends_;  // where each ends in stammzahlen_
    std::vector<std::string_view> views_;
    std::vector<TSha1Digest> digests_;  // column by column
};

}  // namespace vanteo
