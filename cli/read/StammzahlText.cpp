#include "cli/read/StammzahlText.h"

#include "calculator/FieldFindings.h"
#include "cli/read/InputText.h"
#include "encoding/Base64.h"

namespace vanteo {
namespace {

// How databases export an empty field; "NULL" and "null" are Base64 text by the letter.
bool IsNullMarker(std::string_view text) {
    return text == "\\N" || text == "NULL" || text == "null";
}

// How spreadsheets show and export a formula that failed: "#NAME?", "#WERT!", "#N/A", "#NV", ...
bool IsSpreadsheetError(std::string_view text) {
    constexpr std::size_t LongestError = 16;
    return text.size() >= 3 && text.size() <= LongestError && text.front() == '#' &&
           (text.back() == '!' || text.back() == '?' || text == "#N/A" || text == "#NV");
}

// A row of a table whose columns were not split, when the first wrong character is a delimiter.
std::string DelimiterHint(char wrong, const StammzahlSource& source) {
    constexpr std::string_view Delimiters = ",;\t|";
    if (source.kind == StammzahlSource::Kind::Option || wrong == source.csvDelimiter ||
        Delimiters.find(wrong) == std::string_view::npos) {
        return {};
    }
    const std::string option = wrong == '\t' ? "-d tab" : "-d '" + std::string(1, wrong) + "'";
    if (source.kind == StammzahlSource::Kind::CsvCell) {
        return "fehlt " + option + "?";
    }
    return wrong == ',' ? "fehlt --csv?" : "fehlt --csv " + option + "?";
}

std::string Hint(std::string_view text, const StammzahlCheck& check,
                 const StammzahlSource& source) {
    if (IsNullMarker(text)) {
        return "Leerwert (NULL) einer Datenbank?";
    }
    if (IsSpreadsheetError(text)) {
        return "Fehlerwert einer Tabellenkalkulation?";
    }
    if (text.starts_with('"')) {
        return source.kind == StammzahlSource::Kind::Line ? "in Anführungszeichen? fehlt --csv?"
                                                          : "in Anführungszeichen?";
    }
    if (check.fault == StammzahlCheck::Fault::Character) {
        return DelimiterHint(text[check.offset], source);
    }
    return {};
}

}  // namespace

std::optional<std::string> ToStammzahlTheLongWay(std::string_view utf8, std::string& scratch,
                                                 std::string_view& cp1252, StammzahlRule rule,
                                                 const StammzahlSource& source) {
    if (utf8.empty()) {
        return "leere Stammzahl";
    }
    const TextOrigin origin =
        source.kind == StammzahlSource::Kind::Option ? TextOrigin::CommandLine : TextOrigin::Input;
    if (rule == StammzahlRule::AnyText) {
        return ToHashedText(utf8, scratch, cp1252, origin);
    }
    // Nearly every Stammzahl: Base64 text is printable ASCII, the same bytes in Windows-1252.
    const StammzahlCheck check = CheckStammzahl(utf8);
    if (check.Passed()) {
        if (IsNullMarker(utf8)) {
            std::string quoted = "\"";
            return quoted.append(utf8).append(
                "\" steht für ein leeres Feld einer Datenbank, nicht für eine Stammzahl");
        }
        cp1252 = utf8;
        return std::nullopt;
    }
    std::string hint = Hint(utf8, check, source);
    if (!hint.empty()) {
        hint.insert(0, " – ");
    }
    if (auto problem = ToHashedText(utf8, scratch, origin)) {
        return *problem + hint;
    }
    return DescribeFindings(CheckStammzahlText(scratch)) + hint;
}

}  // namespace vanteo
