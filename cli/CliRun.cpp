/*
 * Runs the command line tool from its arguments to its exit status. RunCli parses the options,
 * Calculate turns them into one request and one writer, and the writer then serves either the
 * Stammzahl given with -s or, through BatchRun, each line of the inputs. Results go through a
 * shared OutputBuffer to standard output, while messages go directly to standard error. A bad line
 * or file is reported and the run goes on; only the status remembers it.
 */
#include "cli/CliRun.h"

#include <cerrno>
#include <cstddef>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "cli/CommandLine.h"
#include "cli/ExitStatus.h"
#include "cli/HelpText.h"
#include "cli/LineReader.h"
#include "cli/OutputBuffer.h"
#include "cli/PkColumns.h"
#include "cli/PkReport.h"
#include "platform/FileIo.h"
#include "platform/Utf8Cp1252.h"

namespace vanteo {
namespace {

// Written past the OutputBuffer, so a message can appear before results that were produced earlier
// but are not flushed yet.
void PrintError(const std::string& message) {
    const std::string line = "vanteo-cli: " + message + "\n";
    WriteAll(StandardError, line);
}

// Why `utf8` cannot serve as a Stammzahl, or none with its bytes in `stammzahl`.
std::optional<std::string> ToStammzahl(std::string_view utf8, std::string& stammzahl) {
    if (utf8.empty()) {
        return "leere Stammzahl";
    }
    if (const auto fault = Utf8ToCp1252(utf8, stammzahl)) {
        return DescribeTextFault(*fault);
    }
    return std::nullopt;
}

// Here an empty optional means failure, the reverse of ToStammzahl, and the message has already
// been printed; a caller only has to stop.
std::optional<std::string> ArgumentToCp1252(const std::string& utf8, const std::string& what) {
    std::string cp1252;
    if (const auto fault = Utf8ToCp1252(utf8, cp1252)) {
        PrintError(what + ": " + DescribeTextFault(*fault));
        return std::nullopt;
    }
    return cp1252;
}

// For bpk the qualifiers are the sector codes in the order given; for wbpk the register type is
// the only one. The latter needs registerType and clientNumber to be set, since both are
// dereferenced unchecked.
std::optional<PkRequest> MakeRequest(const CliOptions& options) {
    PkRequest request;
    if (options.command == CliCommand::Bpk) {
        for (const std::string& sectorCode : options.sectorCodes) {
            auto converted = ArgumentToCp1252(sectorCode, "Bereich (-b)");
            if (!converted) {
                return std::nullopt;
            }
            request.qualifiers.push_back(std::move(*converted));
        }
        return request;
    }
    request.kind = PkKindWbpk;
    // Both arguments are converted before either result is tested, so one run reports the faults
    // of both.
    auto registerType = ArgumentToCp1252(*options.registerType, "Typ (-t)");
    auto clientNumber = ArgumentToCp1252(*options.clientNumber, "Nummer (-n)");
    if (!registerType || !clientNumber) {
        return std::nullopt;
    }
    request.qualifiers.push_back(std::move(*registerType));
    request.clientNumber = std::move(*clientNumber);
    return request;
}

// Feeds several inputs to one writer. The status starts as success and is only ever set to
// failure, so a good file after a bad one does not hide the error. Writer and buffer are held by
// reference and must outlive the run.
class BatchRun {
public:
    BatchRun(PkWriter& writer, OutputBuffer& out) : writer_(writer), out_(out) {}

    void ReadFile(const std::string& name) {
        // Standard input is already open, so it is read through its descriptor and not closed
        // here. A file that is really called "-" has to be given as "./-".
        if (name == "-") {
            ReadLines(StandardInput, "Standardeingabe");
            return;
        }
        const FileDescriptor file = OpenForReading(name);
        if (!file.IsOpen()) {
            Fail(name + ": kann nicht geöffnet werden: " + std::strerror(errno));
            return;
        }
        ReadLines(file.Get(), name);
    }

    [[nodiscard]] int Status() const { return status_; }

private:
    void ReadLines(int descriptor, const std::string& sourceName) {
        // The reader calls this before it reads more, so the results so far are out before the
        // program may have to wait for input.
        LineReader reader(descriptor, [this] { out_.Flush(); });
        std::size_t lineNumber = 0;
        try {
            while (const auto line = reader.Next()) {
                // Overlong lines count too, so the number in a message matches the line in the
                // input. The count restarts with each input.
                ++lineNumber;
                const auto problem =
                    line->tooLong ? TooLong() : ToStammzahl(line->text, stammzahl_);
                if (problem) {
                    Fail(sourceName + ", Zeile " + std::to_string(lineNumber) + ": " + *problem);
                    // A refused line still reaches the writer, so that in column form the output
                    // lines stay level with the input lines.
                    writer_.WriteSkipped(out_);
                } else if (!writer_.Write(stammzahl_, out_)) {
                    status_ = ExitFailedInput;
                }
            }
        } catch (const InputError& error) {
            // A read error ends this input only; Calculate goes on with the next file.
            Fail(sourceName + ": " + error.what());
        }
    }

    static std::optional<std::string> TooLong() {
        return "länger als " + std::to_string(LineReader::MaxLineLength) + " Bytes";
    }

    void Fail(const std::string& message) {
        PrintError(message);
        status_ = ExitFailedInput;
    }

    PkWriter& writer_;
    OutputBuffer& out_;
    std::string stammzahl_;  // reused from line to line
    int status_ = ExitSuccess;
};

int Calculate(const CliOptions& options, OutputBuffer& out) {
    const std::optional<PkRequest> request = MakeRequest(options);
    if (!request) {
        return ExitFailedInput;
    }
    const std::unique_ptr<PkWriter> writer =
        options.form == OutputForm::Report
            ? MakeReportWriter(*request)
            : MakeColumnWriter(*request, options.form == OutputForm::Hex);
    // With -s the function returns before any file or standard input is read.
    if (options.stammzahl) {
        std::string stammzahl;
        if (const auto problem = ToStammzahl(*options.stammzahl, stammzahl)) {
            PrintError("Stammzahl (-s): " + *problem);
            return ExitFailedInput;
        }
        return writer->Write(stammzahl, out) ? ExitSuccess : ExitFailedInput;
    }
    BatchRun batch(*writer, out);
    if (options.inputFiles.empty()) {
        batch.ReadFile("-");
    }
    for (const std::string& name : options.inputFiles) {
        batch.ReadFile(name);
    }
    return batch.Status();
}

}  // namespace

int RunCli(const std::vector<std::string_view>& arguments) {
    CliOptions options;
    try {
        options = ParseCommandLine(arguments);
    } catch (const UsageError& error) {
        PrintError(error.what());
        WriteAll(StandardError, UsageText);
        WriteAll(StandardError, "Hilfe: vanteo-cli --help\n");
        return ExitUsage;
    }
    OutputBuffer out(StandardOutput);
    try {
        int status = ExitSuccess;
        if (options.help) {
            out.Append(HelpText());
        } else if (options.version) {
            out.Append(VersionText());
        } else {
            status = Calculate(options, out);
        }
        // Flushed inside the try, so that an OutputError raised while writing the last results
        // still turns into a message and a failure status.
        out.Flush();
        return status;
    } catch (const OutputError& error) {
        PrintError(error.what());
        return ExitFailedInput;
    }
}

}  // namespace vanteo
