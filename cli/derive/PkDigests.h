#pragma once

#include <array>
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
    [[nodiscard]] std::size_t Size() const { return size_; }
    [[nodiscard]] bool Full() const { return Size() == GroupSize; }

    // Puts `stammzahl`, in Windows-1252 as it enters the hash, into the group where it lies,
    // with no copy: its bytes must stay as they are until Hash has returned. Throws
    // std::logic_error when the group is full.
    void Refer(std::string_view stammzahl) {
        if (Full()) {
            ThrowFull();
        }
        stammzahlen_[size_++] = stammzahl;
    }

    // The same for bytes that do not stay: copies them.
    void Add(std::string_view stammzahl);

    // Hashes the group; then Digest answers for every Stammzahl added, counted from 0.
    void Hash();
    [[nodiscard]] const TSha1Digest& Digest(std::size_t index, std::size_t column) const {
        return digests_[column * Size() + index];
    }

    // Empties the group; keeps its memory up to `keptCapacity` bytes of Stammzahlen.
    void Clear(std::size_t keptCapacity);

private:
    // Where a copy of Add lies in copies_, until Hash points its entry of stammzahlen_ there.
    struct Copy {
        std::size_t index;
        std::size_t offset;
        std::size_t length;
    };

    [[noreturn]] static void ThrowFull();

    std::vector<Sha1Column> columns_;
    // A fixed array: adding to the group is what a batch does for every line.
    std::array<std::string_view, GroupSize> stammzahlen_{};
    std::size_t size_ = 0;
    std::string copies_;  // one after another
    std::vector<Copy> copied_;
    std::vector<TSha1Digest> digests_;  // column by column
};

}  // namespace vanteo
