#pragma once

#include <string>
#include <vector>

#include "cli/read/StammzahlText.h"
#include "derivation/Functions.h"

namespace vanteo {

// The inputs besides the Stammzahl, as Windows-1252 byte strings.
struct PkRequest {
    PkKind kind = PkKind::Bpk;
    std::vector<std::string> qualifiers;  // the sector codes, or the one register type
    std::string clientNumber;             // as given, not yet cleaned; wbPK only
    StammzahlRule stammzahlRule = StammzahlRule::Base64;
};

}  // namespace vanteo
