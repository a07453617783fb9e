#include "cli/derive/CsvRowGroup.h"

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
    digests_.Add(stammzahl);
    Hold(before, after, true);
}

void CsvRowGroup::AddRowWithoutStammzahl(std::string_view before, std::string_view after) {
    Hold(before, after, false);
}

void CsvRowGroup::Write() {
    digests_.Hash();
    const std::string_view text = text_;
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
}

void CsvRowGroup::Hold(std::string_view before, std::string_view after, bool digests) {
    text_.append(before);
    cells_.push_back({text_.size(), digests});
    text_.append(after);
    WriteWhenFull();
}

void CsvRowGroup::WriteWhenFull() {
    if (digests_.Full() || text_.size() >= TextLimit) {
        Write();
    }
}

}  // namespace vanteo
