#pragma once

#include <algorithm>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "cli/read/InputBuffer.h"
#include "cli/read/Lines.h"
#include "encoding/Base64.h"

namespace vanteo {

enum class StammzahlRule {
    Base64,   // only a Base64 text, as a Stammzahl is written
    AnyText,  // any text Windows-1252 can hold, for test data that is no Stammzahl on purpose
};

// Where a Stammzahl was given: what a hint can suggest depends on it.
struct StammzahlSource {
    enum class Kind { Option, Line, CsvCell };
    Kind kind = Kind::Option;
    char csvDelimiter = '\0';  // for a cell: the delimiter it may hold only when quoted
};

// The first line of `text` when it is a Base64 Stammzahl as nearly every line of a batch is,
// found with its line end in one pass over its bytes: its text, and its length with the line
// end. For any other line none, and the line takes the long way, LineText and
// ToStammzahlTheLongWay, which accept it the same or say what is wrong; so do lines of four
// characters or less, the length of a database's NULL marker.
struct PlainStammzahlLine {
    std::string_view stammzahl;
    std::size_t lineLength = 0;  // 0: no such line
};

inline PlainStammzahlLine FindPlainStammzahlLine(std::string_view text) {
    constexpr std::size_t NullMarkerLength = 4;
    const std::size_t alphabet = B64AlphabetPrefix(text);
    std::size_t end = alphabet;
    // Up to two pads; LineEndLength refuses a third.
    for (const std::size_t last = std::min(alphabet + 2, text.size());
         end < last && text[end] == '='; ++end) {
    }
    if (end <= NullMarkerLength || end % 4 != 0 || end > MaxRecordLength) {
        return {};
    }
    const std::optional<std::size_t> lineEnd = LineEndLength(text, end);
    if (!lineEnd) {
        return {};
    }
    return {std::string_view(text.data(), end), end + *lineEnd};
}

// Whether all of `text` is a Base64 Stammzahl longer than a database's NULL marker: what
// ToStammzahl takes as it is, found at the cost of the check alone.
inline bool IsPlainStammzahl(std::string_view text) {
    const PlainStammzahlLine plain = FindPlainStammzahlLine(text);
    return plain.lineLength > 0 && plain.stammzahl.size() == text.size() &&
           plain.lineLength == text.size();
}

// ToStammzahl for every text but a plain Stammzahl: the check that finds what is wrong.
std::optional<std::string> ToStammzahlTheLongWay(std::string_view utf8, std::string& scratch,
                                                 std::string_view& cp1252, StammzahlRule rule,
                                                 const StammzahlSource& source);

// Why `utf8` is refused as a Stammzahl, in German, with a hint for the usual causes (a row of
// a table read as one line, a quoted text, a spreadsheet's error value, a database's NULL
// marker); or none, with its Windows-1252 bytes in `cp1252`: `utf8` itself when it is ASCII, as
// every Base64 text is, else converted into `scratch`. Reuses the capacity of `scratch`.
inline std::optional<std::string> ToStammzahl(std::string_view utf8, std::string& scratch,
                                              std::string_view& cp1252, StammzahlRule rule,
                                              const StammzahlSource& source) {
    // Nearly every Stammzahl of a batch.
    if (IsPlainStammzahl(utf8)) {
        cp1252 = utf8;
        return std::nullopt;
    }
    return ToStammzahlTheLongWay(utf8, scratch, cp1252, rule, source);
}

}  // namespace vanteo
