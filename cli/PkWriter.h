#pragma once

#include <string>

#include "cli/OutputBuffer.h"
#include "cli/PkRequest.h"

namespace vanteo {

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
