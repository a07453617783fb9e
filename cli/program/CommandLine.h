#pragma once

#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "cli/read/StammzahlText.h"
#include "derivation/Functions.h"

namespace vanteo {

class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

enum class OutputForm { Base64, Hex, Report };

// How to read CSV input (--csv).
struct CsvOptions {
    std::optional<char> delimiter;          // -d; none: a first line "sep=X" names it, or ','
    std::size_t column = 1;                 // the Stammzahl's column, counted from 1
    std::optional<std::string> columnName;  // or its name in the header, instead of `column`
    bool header = true;                     // the first row names the columns
    bool replace = false;                   // the identifiers take the Stammzahl's place
};

// What the user asked for; texts as given on the command line (UTF-8).
struct CliOptions {
    bool help = false;
    bool version = false;
    PkKind kind = PkKind::Bpk;  // the command: bpk or wbpk
    std::optional<std::string> stammzahl;
    StammzahlRule stammzahlRule = StammzahlRule::Base64;  // --any-text: AnyText
    std::vector<std::string> sectorCodes;
    std::optional<std::string> registerType;
    std::optional<std::string> clientNumber;
    OutputForm form = OutputForm::Base64;
    std::vector<std::string> inputFiles;    // "-" is standard input; none: standard input
    std::optional<CsvOptions> csv;          // the input is CSV, written back with new columns
    std::optional<std::size_t> jobs;        // threads that derive; none: one per online CPU
    std::optional<std::string> outputFile;  // replaced when all went well; none: standard output
};

// A delimiter that can occur in an identifier, or that CSV itself uses, would make the
// identifier cells ambiguous.
bool UsableDelimiter(char c);

// The most threads -j takes: beyond that they only cost memory.
inline constexpr std::size_t MaxJobs = 256;

// Parses getopt-style: short options (also clustered, -bBW), long options (also --name=value
// and unique abbreviations), operands anywhere, "--" ends the options. Throws UsageError.
CliOptions ParseCommandLine(const std::vector<std::string_view>& arguments);

}  // namespace vanteo
