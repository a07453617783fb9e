#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string_view>

#include "cli/InputBuffer.h"

namespace vanteo {

struct InputLine {
    std::string_view text;   // without its LF and a final CR; valid until the next call
    std::size_t number = 0;  // counted from 1
    bool tooLong = false;    // longer than MaxRecordLength: text is empty, the line was skipped
};

// Splits one input into lines; a UTF-8 byte order mark at its start is not part of line 1.
class LineReader {
public:
    // Does not take ownership of `fileDescriptor`; `beforeRead` as for InputBuffer.
    LineReader(int fileDescriptor, std::function<void()> beforeRead);

    // The next line, or none at the end. A last line without LF counts. Throws InputError.
    std::optional<InputLine> Next();

private:
    InputLine Checked(std::string_view line);
    void SkipPastLineEnd();

    InputBuffer input_;
    std::size_t lineNumber_ = 0;
    bool started_ = false;
};

}  // namespace vanteo
