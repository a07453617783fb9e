#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "encoding/Base64.h"

namespace vanteo {

// What an input text holds that a reader cannot see, and for a Stammzahl whether it is a Base64
// text: what the window marks in a field and the command line refuses. Texts are Windows-1252
// byte strings, one byte a character; positions count characters from 1.
enum class FindingKind : std::uint8_t {
    BlankAtStart,
    BlankAtEnd,
    Tab,
    ControlCharacter,  // below 0x20 but TAB, DEL, and the C1 controls in Windows-1252's gaps
    NoBreakSpace,
    SoftHyphen,
    NotBase64,
};

struct Finding {
    FindingKind kind = FindingKind::NotBase64;
    // Of the character found; for NotBase64 of the first that cannot stand where it stands, or
    // one behind the end when only the length is wrong.
    std::size_t position = 0;
    unsigned char character = 0;
    StammzahlCheck::Fault base64Fault = StammzahlCheck::Fault::None;  // for NotBase64
};

// The first character of each hidden kind, in the order of their positions: a blank at the start
// or the end, a TAB or other control character, a no-break space, a soft hyphen. None for a
// text that a reader sees whole.
std::vector<Finding> FindHiddenCharacters(std::string_view text);

// The hidden characters of a Stammzahl, and last whether it is no Base64 text (CheckStammzahl).
std::vector<Finding> CheckStammzahlText(std::string_view text);

// In German and UTF-8: "weiches Trennzeichen an Stelle 13", "Leerzeichen am Ende",
// "kein Base64-Text: ';' an Stelle 25", ...
std::string DescribeFinding(const Finding& finding);

// The descriptions one after the other, apart by "; "; a character that two findings have in
// common is named once.
std::string DescribeFindings(const std::vector<Finding>& findings);

}  // namespace vanteo
