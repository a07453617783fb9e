/*
 * Turns the field texts of one calculation into the lines to display, without touching a window.
 * RunCalculation cleans the client number if the kind is wbPK, has DerivePk compute the digest,
 * and formats it as Base64 and hex, or returns a single failure line.
 */
#include "calculator/CalculationRun.h"

#include <algorithm>
#include <iterator>
#include <string_view>

#include "derivation/Functions.h"
#include "encoding/Base64.h"
#include "encoding/Tools.h"

namespace vanteo {
namespace {

constexpr std::string_view FailureLine = "Fehler bei Berechnung";

bool KeptInClientNumber(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z');
}

}  // namespace

PkKind PkKindOfSelectorIndex(int index) {
    // The sum is formed only for 0 and 1, giving 1 and 2; -1 or INT_MAX gives 0.
    return static_cast<PkKind>(index == 0 || index == 1 ? index + 1 : 0);
}

std::string CleanClientNumber(const std::string& number) {
    std::string cleaned;
    std::copy_if(number.begin(), number.end(), std::back_inserter(cleaned), KeptInClientNumber);
    // Filtering comes first, so that "FN 00123a" loses its capitals and space and then its zeros,
    // leaving "123a". With nothing but zeros, the search returns npos and the whole text is
    // erased.
    cleaned.erase(0, cleaned.find_first_not_of('0'));
    return cleaned;
}

CalculationResult RunCalculation(const CalculationInput& input) {
    CalculationResult result;
    const PkKind kind = input.kind;
    const bool wbpk = kind == PkKind::Wbpk;

    std::string qualifierLine;
    std::string qualifier;
    std::string number;
    if (wbpk) {
        number = CleanClientNumber(input.clientNumber);
        // Set before the derivation, so the caller gets the cleaned number even when that fails.
        result.cleanedClientNumber = number;
        qualifier = input.registerType;
        qualifierLine = "Auftragg.:  " + qualifier + ' ' + number;
    } else {
        qualifier = input.sectorCode;
        qualifierLine = "Bereich:    " + qualifier;
    }

    std::string digest;
    if (!DerivePk(kind, input.stammzahl, qualifier, number, digest)) {
        result.outputTexts.emplace_back(FailureLine);
        return result;
    }

    // The trailing blank in "bPK " keeps the colons where they are for "wbPK".
    const std::string kindLabel = wbpk ? "wbPK" : "bPK ";
    const std::string kindDescription =
        wbpk ? "wbPK - privater Auftraggeber" : "bPK - Verwaltungsbereich";
    result.outputTexts = {
        "\r\nBerechnung: " + kindDescription,
        "Stammzahl:  " + input.stammzahl,
        qualifierLine,
        kindLabel + " (B64): " + B64EncodeText(digest),
        kindLabel + " (Hex): " + BytesToHexText(digest, false),
    };
    return result;
}

}  // namespace vanteo
