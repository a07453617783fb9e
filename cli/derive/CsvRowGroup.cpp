#include "cli/derive/CsvRowGroup.h"

#include <functional>
#include <span>

#include "cli/derive/KeptCapacity.h"

namespace vanteo {
namespace {

// Beyond this much held-back text a group goes out before it is full: rows may be long.
constexpr std::size_t TextLimit = std::size_t{256} << 10U;
// The held-back text's room: a group's Stammzahlen are hashed where they lie in it, so it must
// not move; a row that does not fit sends the group out first.
constexpr std::size_t TextRoom = 2 * TextLimit;

}  // namespace

CsvRowGroup::CsvRowGroup(const PkRequest& request, DigestForm form, char delimiter, bool replace,
                         OutputBuffer& out)
    : form_(form), delimiter_(delimiter), replace_(replace), out_(out), digests_(request) {
    text_.reserve(TextRoom);
}

void CsvRowGroup::Pass(std::string_view bytes) {
    MakeRoom(bytes.size());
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
    MakeRoom(before.size() + after.size());
    const std::size_t rowAt = text_.size();
    Hold(before, after, true);
    // Nearly always the Stammzahl is part of the row, and is hashed where the row is held;
    // an unquoted or converted one, or the cell that --replace leaves out, is copied.
    const std::less<> below;
    if (below(stammzahl.data(), before.data()) ||
        below(before.data() + before.size(), stammzahl.data() + stammzahl.size())) {
        digests_.Add(stammzahl);
    } else {
        const auto offset = static_cast<std::size_t>(stammzahl.data() - before.data());
        digests_.Refer(std::string_view(text_).substr(rowAt + offset, stammzahl.size()));
    }
    WriteWhenFull();
}

void CsvRowGroup::AddRowWithoutStammzahl(std::string_view before, std::string_view after) {
    MakeRoom(before.size() + after.size());
    Hold(before, after, false);
    WriteWhenFull();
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
}

void CsvRowGroup::MakeRoom(std::size_t bytes) {
    if (text_.size() + bytes > text_.capacity()) {
        Write();
    }
}

void CsvRowGroup::WriteWhenFull() {
    if (digests_.Full() || text_.size() >= TextLimit) {
        Write();
    }
}

}  // namespace vanteo
