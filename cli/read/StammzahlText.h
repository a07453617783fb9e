#pragma once

#include <optional>
#include <string>
#include <string_view>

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

// Why `utf8` is refused as a Stammzahl, in German, with a hint for the usual causes (a row of
// a table read as one line, a quoted text, a spreadsheet's error value, a database's NULL
// marker); or none, with its Windows-1252 bytes in `cp1252`. Reuses the capacity of `cp1252`.
std::optional<std::string> ToStammzahl(std::string_view utf8, std::string& cp1252,
                                       StammzahlRule rule, const StammzahlSource& source);

}  // namespace vanteo
