#pragma once

#include <cstddef>
#include <string>

namespace vanteo {

// The memo keeps one representation of a line break: a single LF.

// What goes at the end of the memo when `text` is appended as a new last line:
// the text with CR LF turned into LF, followed by LF; or, when the memo is not
// empty and does not end in a line break, LF followed by the text.
std::string OutputAppendPiece(bool memoEndsLine, const std::string& text);

struct AppendedMemo {
    std::string text;
    std::size_t caret = 0;  // behind the appended text
};

// The memo's text after appending `text`, and where the caret goes.
AppendedMemo AppendOutputLine(const std::string& memoText, const std::string& text);

}  // namespace vanteo
