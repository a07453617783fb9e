#include "cli/LineBatch.h"

#include <optional>
#include <string>

#include "cli/InputText.h"
#include "cli/LineReader.h"

namespace vanteo {

bool RunLineBatch(int fileDescriptor, PkWriter& writer, OutputBuffer& out,
                  InputMessages& messages) {
    LineReader reader(fileDescriptor, [&out] { out.Flush(); });
    std::string stammzahl;  // reused from line to line
    bool derived = true;
    while (const auto line = reader.Next()) {
        const auto problem =
            line->tooLong ? std::optional(TooLongText()) : ToStammzahl(line->text, stammzahl);
        if (problem) {
            messages.AtLine(line->number, *problem);
            writer.WriteSkipped(out);
        } else if (!writer.Write(stammzahl, out)) {
            derived = false;
        }
    }
    return derived && !messages.Any();
}

}  // namespace vanteo
