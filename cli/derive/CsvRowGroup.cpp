#include "cli/derive/CsvRowGroup.h"

namespace vanteo {
namespace {

// Beyond this much held-back text a group goes out before it is full: rows may be long.
constexpr std::size_t TextLimit = std::size_t{256} << 10U;

}  // namespace

CsvRowGroup::CsvRowGroup(const PkRequest& request, DigestForm form, char delimiter,
                         OutputBuffer& out)
    : form_(form), delimiter_(delimiter), out_(out), digests_(request) {}

void CsvRowGroup::Pass(std::string_view bytes) {
    if (pieces_.empty()) {
        out_.Append(bytes);
        return;
    }
    Add(bytes, Cells::None);
    WriteWhenFull();
}

void CsvRowGroup::AddRow(std::string_view bytes, std::string_view stammzahl,
                         std::string_view lineEnd) {
    digests_.Add(stammzahl);
    Add(bytes, Cells::Digests);
    Add(lineEnd, Cells::None);
    WriteWhenFull();
}

void CsvRowGroup::AddRowWithoutStammzahl(std::string_view bytes, std::string_view lineEnd) {
    Add(bytes, Cells::Empty);
    Add(lineEnd, Cells::None);
    WriteWhenFull();
}

void CsvRowGroup::Write() {
    digests_.Hash();
    std::size_t begin = 0;
    std::size_t index = 0;
    for (const Piece& piece : pieces_) {
        out_.Append(std::string_view(text_).substr(begin, piece.end - begin));
        begin = piece.end;
        if (piece.cells == Cells::None) {
            continue;
        }
        for (std::size_t column = 0; column < digests_.Columns(); ++column) {
            out_.Append(delimiter_);
            if (piece.cells == Cells::Digests) {
                AppendDigestText(digests_.Digest(index, column), form_, out_);
            }
        }
        index += piece.cells == Cells::Digests ? 1 : 0;
    }
    digests_.Clear();
    text_.clear();
    pieces_.clear();
}

void CsvRowGroup::Add(std::string_view bytes, Cells cells) {
    text_.append(bytes);
    pieces_.push_back({text_.size(), cells});
}

void CsvRowGroup::WriteWhenFull() {
    if (digests_.Full() || text_.size() >= TextLimit) {
        Write();
    }
}

}  // namespace vanteo
