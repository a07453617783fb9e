#pragma once

#include <optional>
#include <string>
#include <vector>

namespace vanteo {

// The field texts of one calculation, as Windows-1252 byte strings.
struct CalculationInput {
    int kindIndex = 0;  // selected item of the kind selector: 0 = bPK, 1 = wbPK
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

// Keeps only "0".."9" and "a".."z", then drops leading zeros.
std::string CleanClientNumber(const std::string& number);

// One press of "&Berechnen", without a window.
CalculationResult RunCalculation(const CalculationInput& input);

}  // namespace vanteo
