#include "calculator/OutputAppend.h"

#include <string_view>

namespace vanteo {
namespace {

constexpr std::string_view LineBreak = "\r\n";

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

AppendedMemo AppendOutputLine(const std::string& memoText, const std::string& text) {
    AppendedMemo appended{memoText, 0};
    // The text must start a line of its own, even after user input without a final break.
    if (memoText.empty() || memoText.ends_with(LineBreak)) {
        appended.text.append(text).append(LineBreak);
    } else {
        appended.text.append(LineBreak).append(text);
    }
    appended.caret = appended.text.size();
    return appended;
}

std::string OutputAppendPiece(bool memoEndsLine, const std::string& text) {
    if (memoEndsLine) {
        return WithLfBreaks(text) + '\n';
    }
    return '\n' + WithLfBreaks(text);
}

}  // namespace vanteo
