/*
 * Feeds lines to Add or AddSkipped in input order and closes with Finish, whose result tells
 * whether the derivation succeeded.
 */
#include "cli/PkWriter.h"

#include <optional>

#include "cli/InputBuffer.h"
#include "cli/InputText.h"

namespace vanteo {

void PkWriter::Derive(LineChunk& chunk) {
    for (const ChunkLine& line : chunk.lines) {
        // A line that is too long never reaches ToStammzahl; stammzahl_ is used only when there is
        // no problem.
        const auto problem = line.tooLong ? std::optional(TooLongText())
                                          : ToStammzahl(chunk.TextOf(line), stammzahl_);
        if (problem) {
            chunk.problems.push_back({line.number, *problem});
            AddSkipped(chunk.output);
        } else {
            Add(stammzahl_, chunk.output);
        }
    }
    chunk.derived = Finish(chunk.output);
}

bool PkWriter::DeriveOne(std::string_view stammzahl, std::string& out) {
    Add(stammzahl, out);
    return Finish(out);
}

}  // namespace vanteo
