#pragma once

#include <optional>
#include <string>
#include <vector>

#include "derivation/Functions.h"

namespace vanteo {

// The field texts of one calculation, as Windows-1252 byte strings.
struct CalculationInput {
    PkKind kind = PkKind::Bpk;
    std::string stammzahl;
    std::string sectorCode;
    std::string registerType;
    std::string clientNumber;
};

struct CalculationResult {
    // For a wbPK the cleaned client number, which goes back into its field; for a bPK none.
    std::optional<std::string> cleanedClientNumber;
    // The texts to append to the output memo, in order. The first of a report begins with CR LF.
    std::vector<std::string> outputTexts;
};

// The kind the window's selector names: its index plus one, 0 = bPK and 1 = wbPK. Any other
// index gives a value that names no kind, without the overflow that index + 1 would risk.
PkKind PkKindOfSelectorIndex(int index);

// Keeps only "0".."9" and "a".."z", then drops leading zeros.
std::string CleanClientNumber(const std::string& number);

// One press of "&Berechnen", without a window.
CalculationResult RunCalculation(const CalculationInput& input);

}  // namespace vanteo
