#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vanteo {

// Where a text comes from: the hint for a file in the wrong encoding fits only input.
enum class TextOrigin { CommandLine, Input };

// Why `utf8` cannot be hashed as it is given, in German, or none with its Windows-1252 bytes
// in `cp1252`. Refused: invalid UTF-8, a character Windows-1252 lacks, and control characters
// (bytes below 0x20, DEL, U+0080 to U+009F), which nobody sees but which would enter the hash.
// Reuses the capacity of `cp1252`.
std::optional<std::string> ToHashedText(std::string_view utf8, std::string& cp1252,
                                        TextOrigin origin);

// The same without a copy where none is needed: `cp1252` becomes `utf8` itself when it is
// printable ASCII, the same bytes in both code pages, else the text converted into `scratch`.
std::optional<std::string> ToHashedText(std::string_view utf8, std::string& scratch,
                                        std::string_view& cp1252, TextOrigin origin);

}  // namespace vanteo
