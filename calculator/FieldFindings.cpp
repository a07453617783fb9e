/*
 * Finds the characters of a Windows-1252 text that a reader would miss and words them in German.
 * FindHiddenCharacters collects them in the order of their positions, CheckStammzahlText puts the
 * Base64 verdict behind them, and the describing functions turn the result into UTF-8. A finding
 * carries its kind, its position and the byte itself, so describing it needs no access to the
 * text.
 */
#include "calculator/FieldFindings.h"

#include <algorithm>
#include <array>
#include <optional>
#include <utility>

#include "encoding/Tools.h"
#include "platform/Utf8.h"
#include "platform/Utf8Cp1252.h"
#include "platform/Windows1252.h"

namespace vanteo {
namespace {

constexpr unsigned char Blank = 0x20;
constexpr unsigned char Tab = 0x09;
constexpr unsigned char Delete = 0x7F;
constexpr unsigned char NoBreakSpace = 0xA0;
constexpr unsigned char SoftHyphen = 0xAD;

// The kind of a character that is hidden wherever it stands; a blank is not one of them.
std::optional<FindingKind> HiddenKind(unsigned char character) {
    if (character == Tab) {
        return FindingKind::Tab;
    }
    if (character == NoBreakSpace) {
        return FindingKind::NoBreakSpace;
    }
    if (character == SoftHyphen) {
        return FindingKind::SoftHyphen;
    }
    // The bytes that Windows-1252 leaves undefined stand for C1 controls.
    const char32_t codePoint = Cp1252ToUnicode(character);
    // 0x81 has no character in Windows-1252 and falls into the C1 range, so it counts as a
    // control; 0x80 is the euro sign, U+20AC, and stays visible.
    if (codePoint < Blank || (codePoint >= Delete && codePoint < NoBreakSpace)) {
        return FindingKind::ControlCharacter;
    }
    return std::nullopt;
}

std::string CharacterName(unsigned char character) {
    if (character == Blank) {
        return "Leerzeichen";
    }
    // HiddenKind does not return NotBase64, so that kind can stand for "not hidden" here and leads
    // through the default to the quoted character.
    switch (HiddenKind(character).value_or(FindingKind::NotBase64)) {
        case FindingKind::Tab:
            return "Tabulator";
        case FindingKind::ControlCharacter:
            return "Steuerzeichen " + CodePointName(Cp1252ToUnicode(character));
        case FindingKind::NoBreakSpace:
            return "geschütztes Leerzeichen";
        case FindingKind::SoftHyphen:
            return "weiches Trennzeichen";
        default:
            break;
    }
    std::string quoted = "'";
    AppendUtf8(Cp1252ToUnicode(character), quoted);
    return quoted + "'";
}

std::string AtPosition(std::size_t position) {
    return " an Stelle " + std::to_string(position);
}

constexpr std::string_view NotBase64Text = "kein Base64-Text";

std::string DescribeNotBase64(const Finding& finding) {
    using Fault = StammzahlCheck::Fault;
    std::string text(NotBase64Text);
    switch (finding.base64Fault) {
        case Fault::Empty:
            return text + ": leer";
        case Fault::Length:
            // The position is the offset plus 1, and a pure length fault lies one behind the end:
            // 26 characters give position 27 and are reported as length 26.
            return text + ": Länge " + std::to_string(finding.position - 1) +
                   " ist kein Vielfaches von 4";
        case Fault::Character:
        case Fault::MisplacedPad:
            return text + ": " + CharacterName(finding.character) + AtPosition(finding.position);
        case Fault::None:
            break;
    }
    return text;
}

}  // namespace

std::vector<Finding> FindHiddenCharacters(std::string_view text) {
    std::vector<Finding> findings;
    if (!text.empty() && static_cast<unsigned char>(text.front()) == Blank) {
        findings.push_back({FindingKind::BlankAtStart, 1, Blank});
    }
    // One flag per hidden kind, indexed by its enumerator. NotBase64 must stay the last
    // enumerator, since its value is the size: a hidden kind placed behind it would index past the
    // end.
    std::array<bool, static_cast<std::size_t>(FindingKind::NotBase64)> seen{};
    for (std::size_t at = 0; at < text.size(); ++at) {
        const auto character = static_cast<unsigned char>(text[at]);
        // Printable ASCII, nearly every character, is decided by two comparisons.
        if (character > Blank && character < Delete) {
            continue;
        }
        const std::optional<FindingKind> kind = HiddenKind(character);
        // The exchange sets the flag and returns its old value, so a text with TABs at 2 and 4
        // yields one finding, at 2.
        if (kind && !std::exchange(seen[static_cast<std::size_t>(*kind)], true)) {
            findings.push_back({*kind, at + 1, character});
        }
    }
    // Checked after the loop to keep the order of positions. A text of a single blank yields both
    // a start and an end finding, each at position 1.
    if (!text.empty() && static_cast<unsigned char>(text.back()) == Blank) {
        findings.push_back({FindingKind::BlankAtEnd, text.size(), Blank});
    }
    return findings;
}

std::vector<Finding> CheckStammzahlText(std::string_view text) {
    std::vector<Finding> findings = FindHiddenCharacters(text);
    const StammzahlCheck check = CheckStammzahl(text);
    if (!check.Passed()) {
        // A fault behind the last character, as in an empty text, has no byte to show; 0 takes its
        // place and the text is not read past its end.
        const unsigned char character =
            check.offset < text.size() ? static_cast<unsigned char>(text[check.offset]) : 0;
        findings.push_back({FindingKind::NotBase64, check.offset + 1, character, check.fault});
    }
    return findings;
}

std::string DescribeFinding(const Finding& finding) {
    switch (finding.kind) {
        case FindingKind::BlankAtStart:
            return "Leerzeichen am Anfang";
        case FindingKind::BlankAtEnd:
            return "Leerzeichen am Ende";
        case FindingKind::NotBase64:
            return DescribeNotBase64(finding);
        default:
            return CharacterName(finding.character) + AtPosition(finding.position);
    }
}

std::string DescribeFindings(const std::vector<Finding>& findings) {
    std::string text;
    for (const Finding& finding : findings) {
        if (!text.empty()) {
            text += "; ";
        }
        // When a TAB at 5 is also the Base64 fault, the result is "Tabulator an Stelle 5; kein
        // Base64-Text". The address comparison keeps a finding from matching itself, so both
        // references must come from the same vector.
        const bool namedBefore =
            finding.kind == FindingKind::NotBase64 &&
            std::any_of(findings.begin(), findings.end(), [&finding](const Finding& other) {
                return &other != &finding && other.position == finding.position;
            });
        text += namedBefore ? std::string(NotBase64Text) : DescribeFinding(finding);
    }
    return text;
}

}  // namespace vanteo
