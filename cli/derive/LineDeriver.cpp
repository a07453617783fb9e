/*
 * Walks a chunk's text line by line and hands each Stammzahl to the virtual Add, trying the plain
 * form first and converting only what that does not match. A refused line becomes a problem and a
 * call of AddSkipped, so a subclass learns of every line in input order. Finish comes last, and
 * its result settles chunk.derived.
 */
#include "cli/derive/LineDeriver.h"

#include <optional>
#include <string_view>

#include "cli/derive/KeptCapacity.h"
#include "cli/read/InputBuffer.h"
#include "cli/read/Lines.h"

namespace vanteo {

void LineDeriver::Derive(LineChunk& chunk) {
    // Such a chunk has no text: the loop below does nothing, and Finish still runs.
    if (chunk.tooLong) {
        Refuse(chunk, TooLongText());
    }
    std::string_view rest = chunk.text;
    std::string_view stammzahl;
    while (!rest.empty()) {
        // The chunk's text stays until Finish.
        if (const PlainStammzahlLine plain = FindPlainStammzahlLine(rest); plain.lineLength > 0) {
            Add(plain.stammzahl, true, chunk.output);
            ++chunk.lineCount;
            rest.remove_prefix(plain.lineLength);
            continue;
        }
        const std::string_view line = TakeLine(rest);
        const auto problem = line.size() > MaxRecordLength
                                 ? std::optional(TooLongText())
                                 : ToStammzahlTheLongWay(line, converted_, stammzahl, rule_,
                                                         {StammzahlSource::Kind::Line});
        if (problem) {
            Refuse(chunk, *problem);
        } else {
            // The converted text changes with the next line.
            Add(stammzahl, stammzahl.data() == line.data(), chunk.output);
            ++chunk.lineCount;
        }
    }
    chunk.derived = Finish(chunk.output);
    ClearKeeping(converted_, keptCapacity_);
}

bool LineDeriver::DeriveOne(std::string_view stammzahl, std::string& out) {
    Add(stammzahl, true, out);
    return Finish(out);
}

void LineDeriver::Refuse(LineChunk& chunk, std::string message) {
    // The old count is the line's number: the third line gets 2 and leaves lineCount at 3.
    chunk.problems.push_back({chunk.lineCount++, std::move(message)});
    AddSkipped(chunk.output);
}

}  // namespace vanteo
