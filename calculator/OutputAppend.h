#pragma once

#include <cstddef>
#include <string>

namespace vanteo {

// The memo's text as Windows keeps it: its lines end in CR LF, and a lone CR or LF is a
// character like any other.
struct AppendedMemo {
    std::string text;
    std::size_t caret = 0;  // behind the appended text
};

// The memo's text after appending `text` as a new last line, and where the caret goes: the text
// and then CR LF; or, when the memo is not empty and does not end in CR LF, CR LF and then the
// text, so that the text starts a line of its own.
AppendedMemo AppendOutputLine(const std::string& memoText, const std::string& text);

// The same append for a text whose line break is a single LF, as in the window's document and in
// a text stream: the text with CR LF turned into LF, followed by LF; or, when the memo does not
// end in a line break, LF followed by that text. A lone LF in `text` breaks the line there; the
// texts of a calculation hold none, since no field can.
std::string OutputAppendPiece(bool memoEndsLine, const std::string& text);

}  // namespace vanteo
