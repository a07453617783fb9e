#include "cli/derive/LineDeriver.h"

#include <optional>
#include <string_view>

#include "cli/derive/KeptCapacity.h"
#include "cli/read/InputBuffer.h"
#include "cli/read/Lines.h"

namespace vanteo {

void LineDeriver::Derive(LineChunk& chunk) {
    if (chunk.tooLong) {
        Refuse(chunk, TooLongText());
    }
    LineIterator lines(chunk.text);
    while (const std::optional<std::string_view> line = lines.Next()) {
        const auto problem =
            line->size() > MaxRecordLength
                ? std::optional(TooLongText())
                : ToStammzahl(*line, stammzahl_, rule_, {StammzahlSource::Kind::Line});
        if (problem) {
            Refuse(chunk, *problem);
        } else {
            Add(stammzahl_, chunk.output);
            ++chunk.lineCount;
        }
    }
    chunk.derived = Finish(chunk.output);
    ClearKeeping(stammzahl_, keptCapacity_);
}

bool LineDeriver::DeriveOne(std::string_view stammzahl, std::string& out) {
    Add(stammzahl, out);
    return Finish(out);
}

void LineDeriver::Refuse(LineChunk& chunk, std::string message) {
    chunk.problems.push_back({chunk.lineCount++, std::move(message)});
    AddSkipped(chunk.output);
}

}  // namespace vanteo
