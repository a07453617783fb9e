#include "calculator/OutputAppend.h"

namespace vanteo {
namespace {

std::string WithLfBreaks(const std::string& text) {
    std::string converted;
    converted.reserve(text.size());
    for (std::size_t at = 0; at < text.size(); ++at) {
        // A lone CR is no line break in the memo; only the pair becomes one.
        if (text[at] == '\r' && at + 1 < text.size() && text[at + 1] == '\n') {
            continue;
        }
        converted += text[at];
    }
    return converted;
}

}  // namespace

std::string OutputAppendPiece(bool memoEndsLine, const std::string& text) {
    // The text must start a line of its own, even after user input without a final break.
    if (memoEndsLine) {
        return WithLfBreaks(text) + '\n';
    }
    return '\n' + WithLfBreaks(text);
}

AppendedMemo AppendOutputLine(const std::string& memoText, const std::string& text) {
    const bool memoEndsLine = memoText.empty() || memoText.back() == '\n';
    AppendedMemo appended{memoText + OutputAppendPiece(memoEndsLine, text), 0};
    appended.caret = appended.text.size();
    return appended;
}

}  // namespace vanteo
