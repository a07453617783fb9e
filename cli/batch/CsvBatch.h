#pragma once

#include <string>
#include <vector>

#include "cli/derive/PkRequest.h"
#include "cli/program/CommandLine.h"
#include "cli/program/Messages.h"
#include "cli/write/DigestText.h"
#include "cli/write/OutputBuffer.h"

namespace vanteo {

// The header names of the identifier columns: bPK_<sector> for each sector, or
// wbPK_<type>_<cleaned number>, in UTF-8 as given.
std::vector<std::string> CsvColumnNames(const CliOptions& options, const PkRequest& request);

// Copies CSV input byte for byte and appends one cell per identifier column to each row, just
// before the row's own line end, or puts them in place of the Stammzahl's cell; a row that
// cannot be used gets empty cells.
class CsvBatch {
public:
    enum class Outcome {
        Succeeded,
        Failed,   // a row or the input was refused
        Misused,  // the input's "sep=" line and -d disagree
    };

    CsvBatch(CsvOptions csv, PkRequest request, DigestForm form,
             std::vector<std::string> columnNames);

    // Reads one input. Throws InputError, or InputStopped after writing the rows before.
    Outcome Run(int fileDescriptor, OutputBuffer& out, InputMessages& messages);

private:
    CsvOptions csv_;
    PkRequest request_;
    DigestForm form_;
    std::vector<std::string> columnNames_;
};

}  // namespace vanteo
