#include "cli/derive/PkDigests.h"

#include <span>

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
    stammzahlen_.append(stammzahl);
    ends_.push_back(stammzahlen_.size());
}

void PkDigests::Hash() {
    views_.clear();
    std::size_t begin = 0;
    for (const std::size_t end : ends_) {
        views_.push_back(std::string_view(stammzahlen_).substr(begin, end - begin));
        begin = end;
    }
    const std::size_t n = Size();
    digests_.resize(columns_.size() * n);
    for (std::size_t column = 0; column < columns_.size(); ++column) {
        columns_[column].Digest(views_, std::span(digests_).subspan(column * n, n));
    }
}

void PkDigests::Clear(std::size_t keptCapacity) {
    ClearKeeping(stammzahlen_, keptCapacity);
    ends_.clear();
}

}  // namespace vanteo
