#pragma once

#include <string>
#include <vector>

#include "cli/OutputBuffer.h"
#include "derivation/Functions.h"

namespace vanteo {

// The inputs besides the Stammzahl, as Windows-1252 byte strings.
struct PkRequest {
    PkKind kind = PkKindBpk;
    std::vector<std::string> qualifiers;  // the sector codes, or the one register type
    std::string clientNumber;             // as given, not yet cleaned; wbPK only
};

// Turns one Stammzahl after another into output.
class PkWriter {
public:
    PkWriter() = default;
    virtual ~PkWriter() = default;
    PkWriter(const PkWriter&) = delete;
    PkWriter& operator=(const PkWriter&) = delete;
    PkWriter(PkWriter&&) = delete;
    PkWriter& operator=(PkWriter&&) = delete;

    // False when a derivation failed.
    virtual bool Write(const std::string& stammzahl, OutputBuffer& out) = 0;

    // What stands in the output for an input line that could not be used.
    virtual void WriteSkipped(OutputBuffer& out) = 0;
};

}  // namespace vanteo
