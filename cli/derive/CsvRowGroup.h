#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "cli/derive/PkDigests.h"
#include "cli/derive/PkRequest.h"
#include "cli/write/DigestText.h"
#include "cli/write/OutputBuffer.h"

namespace vanteo {

// CSV output held back until the identifiers of its rows are hashed, a group at a time: each row
// as read, one cell per identifier column where they go, and whatever else passes through, all
// in input order. A full group goes out by itself, so memory stays bounded.
class CsvRowGroup {
public:
    // `replace`: the cells take the place of one cell of the row, rather than being appended.
    CsvRowGroup(const PkRequest& request, DigestForm form, char delimiter, bool replace,
                OutputBuffer& out);

    // For the rows from now on; a "sep=" line may name it.
    void SetDelimiter(char delimiter) { delimiter_ = delimiter; }

    // Bytes that go out unchanged.
    void Pass(std::string_view bytes);

    // A row: `before`, a cell per column with the identifier of `stammzahl` (in Windows-1252),
    // then `after`: the row's line end, or with `replace` the rest of the row after the cell
    // replaced.
    void AddRow(std::string_view before, std::string_view stammzahl, std::string_view after);

    // The same with empty cells, for a row that gives no Stammzahl.
    void AddRowWithoutStammzahl(std::string_view before, std::string_view after);

    // Hashes what is held back and writes it all to the output.
    void Write();

private:
    // Where a row's cells go into the text held back.
    struct Cells {
        std::size_t at;
        bool digests;  // false: empty cells
    };

    void Hold(std::string_view before, std::string_view after, bool digests);
    void MakeRoom(std::size_t bytes);
    void WriteWhenFull();

    DigestForm form_;
    char delimiter_;
    bool replace_;
    OutputBuffer& out_;
    PkDigests digests_;
    std::string text_;  // all that is held back but the cells
    std::vector<Cells> cells_;
};

}  // namespace vanteo
