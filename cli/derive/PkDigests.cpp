/*
 * Collects a group of Stammzahlen, as views of the caller's bytes or as copies, and hashes the
 * whole group once per column. The order is Refer or Add, then Hash, then Digest, then Clear.
 * Results lie column by column: with 3 Stammzahlen, index 1 of column 2 is at 2 * 3 + 1 = 7.
 */
#include "cli/derive/PkDigests.h"

#include <span>
#include <stdexcept>

#include "calculator/CalculationRun.h"
#include "cli/derive/KeptCapacity.h"

namespace vanteo {

PkDigests::PkDigests(const PkRequest& request) {
    // The window cleans the client number before it derives; so does the batch.
    const std::string clientNumber = CleanClientNumber(request.clientNumber);
    for (const std::string& qualifier : request.qualifiers) {
        columns_.emplace_back(PkHashTail(request.kind, qualifier, clientNumber));
    }
}

void PkDigests::Add(std::string_view stammzahl) {
    if (Full()) {
        ThrowFull();
    }
    // Keeps an offset, read before the append, and not a view: a later append may move copies_.
    copied_.push_back({size_++, copies_.size(), stammzahl.size()});
    copies_.append(stammzahl);
}

void PkDigests::Hash() {
    // Only now, when copies_ grows no more.
    for (const Copy& copy : copied_) {
        stammzahlen_[copy.index] = std::string_view(copies_).substr(copy.offset, copy.length);
    }
    const std::size_t n = Size();
    digests_.resize(columns_.size() * n);
    for (std::size_t column = 0; column < columns_.size(); ++column) {
        columns_[column].Digest(std::span(stammzahlen_).first(n),
                                std::span(digests_).subspan(column * n, n));
    }
}

void PkDigests::Clear(std::size_t keptCapacity) {
    size_ = 0;
    ClearKeeping(copies_, keptCapacity);
    copied_.clear();
}

void PkDigests::ThrowFull() {
    throw std::logic_error("PkDigests: the group is full");
}

}  // namespace vanteo
