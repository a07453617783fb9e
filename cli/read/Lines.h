#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace vanteo {

// The one home of the line rules. A line ends at its LF; the last line of an input may lack
// one. A CR just before the LF, or one that ends the input, belongs to the line end (CR LF
// files, and the last line of one); a CR anywhere else is part of the text. CSV records end
// as spreadsheets write them, a lone CR included: CsvScanner keeps those rules.

// The text of a line, given its bytes up to its LF or up to the end of the input.
constexpr std::string_view LineText(std::string_view line) {
    return line.ends_with('\r') ? line.substr(0, line.size() - 1) : line;
}

// The most bytes before its LF that a line of at most `textLimit` bytes of text can have: one
// more may be the CR of its CR LF.
constexpr std::size_t MaxBytesBeforeLineFeed(std::size_t textLimit) {
    return textLimit + 1;
}

// How many bytes at the start of `text` are whole lines: up to its last LF, that included.
constexpr std::size_t WholeLinesLength(std::string_view text) {
    const std::size_t lastLineFeed = text.rfind('\n');
    return lastLineFeed == std::string_view::npos ? 0 : lastLineFeed + 1;
}

// How many bytes of line end stand at `at`, the first byte after a line's text: LF, CR LF, or
// at the end of the input a CR or nothing; none when the text goes on there.
constexpr std::optional<std::size_t> LineEndLength(std::string_view text, std::size_t at) {
    const std::size_t left = text.size() - at;
    if (left == 0 || text[at] == '\n') {
        return left == 0 ? 0 : 1;
    }
    if (text[at] != '\r') {
        return std::nullopt;
    }
    if (left == 1) {
        return 1;
    }
    return text[at + 1] == '\n' ? std::optional<std::size_t>(2) : std::nullopt;
}

// The text of the first line of `rest`, as LineText gives it; takes the line and its LF off.
constexpr std::string_view TakeLine(std::string_view& rest) {
    const std::size_t lineFeed = rest.find('\n');
    const std::string_view line = rest.substr(0, lineFeed);
    rest.remove_prefix(lineFeed == std::string_view::npos ? rest.size() : lineFeed + 1);
    return LineText(line);
}

// The lines of `text` one after another, each as LineText gives it.
class LineIterator {
public:
    explicit LineIterator(std::string_view text) : rest_(text) {}

    // The next line, or none after the last.
    std::optional<std::string_view> Next() {
        if (rest_.empty()) {
            return std::nullopt;
        }
        return TakeLine(rest_);
    }

private:
    std::string_view rest_;
};

}  // namespace vanteo
