#include "cli/derive/LineDeriver.h"

#include <optional>
#include <string_view>

#include "cli/read/InputBuffer.h"
#include "cli/read/InputText.h"

namespace vanteo {

void LineDeriver::Derive(LineChunk& chunk) {
    if (chunk.tooLong) {
        Refuse(chunk, TooLongText());
    }
    for (std::string_view rest = chunk.text; !rest.empty();) {
        const std::size_t lineEnd = rest.find('\n');
        std::string_view line = rest.substr(0, lineEnd);
        rest.remove_prefix(lineEnd == std::string_view::npos ? rest.size() : lineEnd + 1);
        if (line.ends_with('\r')) {
            line.remove_suffix(1);
        }
        const auto problem = line.size() > MaxRecordLength ? std::optional(TooLongText())
                                                           : ToStammzahl(line, stammzahl_);
        if (problem) {
            Refuse(chunk, *problem);
        } else {
            Add(stammzahl_, chunk.output);
            ++chunk.lineCount;
        }
    }
    chunk.derived = Finish(chunk.output);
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
