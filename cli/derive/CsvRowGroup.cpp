#include "cli/derive/CsvRowGroup.h"

#include <functional>
#include <span>

#include "cli/derive/KeptCapacity.h"

namespace vanteo {
namespace {

// Beyond this much held-back text a group goes out before it is full: rows may be long.
constexpr std::size_t TextLimit = std::size_t{256} << 10U;

}  // namespace

CsvRowGroup::CsvRowGroup(const PkRequest& request, DigestForm form, char delimiter, bool replace,
                         OutputBuffer& out)
    : form_(form), delimiter_(delimiter), replace_(replace), out_(out), digests_(request) {}

void CsvRowGroup::Pass(std::string_view bytes) {
    // Nothing held back: nothing to wait for.
    if (cells_.empty()) {
        out_.Append(bytes);
        return;
    }
    text_.append(bytes);
    WriteWhenFull();
}

void CsvRowGroup::AddRow(std::string_view before, std::string_view stammzahl,
                         std::string_view after) {
    // Nearly always the Stammzahl is part of the row, and is hashed where the row is held;
    // an unquoted or converted one, or the cell that --replace leaves out, is copied.
    const std::less<> below;
    if (!below(stammzahl.data(), before.data()) &&
        !below(before.data() + before.size(), stammzahl.data() + stammzahl.size())) {
        const auto offset = static_cast<std::size_t>(stammzahl.data() - before.data());
        stammzahlen_.push_back({text_.size() + offset, stammzahl.size(), false});
    } else {
        stammzahlen_.push_back({copies_.size(), stammzahl.size(), true});
        copies_.append(stammzahl);
    }
    Hold(before, after, true);
}

void CsvRowGroup::AddRowWithoutStammzahl(std::string_view before, std::string_view after) {
    Hold(before, after, false);
}

void CsvRowGroup::Write() {
    // Only now, when text_ and copies_ grow no more.
    const std::string_view text = text_;
    for (const HeldStammzahl& held : stammzahlen_) {
        digests_.Refer(
            (held.copied ? std::string_view(copies_) : text).substr(held.offset, held.length));
    }
    digests_.Hash();
    const std::size_t digestLength = DigestTextLength(form_);
    std::size_t begin = 0;
    std::size_t index = 0;
    for (const Cells& cells : cells_) {
        out_.Append(text.substr(begin, cells.at - begin));
        begin = cells.at;
        for (std::size_t column = 0; column < digests_.Columns(); ++column) {
            // Each cell made in place in the output, with its delimiter.
            const bool delimited = column > 0 || !replace_;
            const std::span<char> cell =
                out_.AppendSpace((delimited ? 1 : 0) + (cells.digests ? digestLength : 0));
            if (delimited) {
                cell.front() = delimiter_;
            }
            if (cells.digests) {
                WriteDigestText(digests_.Digest(index, column), form_, cell.last(digestLength));
            }
        }
        index += cells.digests ? 1 : 0;
    }
    out_.Append(text.substr(begin));
    digests_.Clear(DeriversKeptCapacity);  // the one deriver of its batch
    text_.clear();
    cells_.clear();
    stammzahlen_.clear();
    ClearKeeping(copies_, DeriversKeptCapacity);
}

void CsvRowGroup::Hold(std::string_view before, std::string_view after, bool digests) {
    text_.append(before);
    cells_.push_back({text_.size(), digests});
    text_.append(after);
    WriteWhenFull();
}

void CsvRowGroup::WriteWhenFull() {
    if (stammzahlen_.size() == PkDigests::GroupSize || text_.size() >= TextLimit) {
        Write();
    }
}

}  // namespace vanteo
