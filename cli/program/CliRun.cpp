/*
 * Takes one command line from parsing to exit status. Help and version go straight to the given
 * descriptor; otherwise the inputs are first compared with the output, and the result then goes to
 * that descriptor or to a file replaced at the end. Both ways meet in WriteOutput, where Calculate
 * chooses between CSV, a single Stammzahl and batches of lines. InputsRead carries the outcome
 * back: it gives the exit status, and its `whole` decides whether the file is replaced.
 */
#include "cli/program/CliRun.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>

#include "cli/batch/CsvBatch.h"
#include "cli/batch/LineBatch.h"
#include "cli/derive/ChunkWorkers.h"
#include "cli/derive/ColumnDeriver.h"
#include "cli/derive/ReportDeriver.h"
#include "cli/program/CommandLine.h"
#include "cli/program/ExitStatus.h"
#include "cli/program/FileErrorText.h"
#include "cli/program/HelpText.h"
#include "cli/program/Inputs.h"
#include "cli/program/Messages.h"
#include "cli/program/OptionValues.h"
#include "cli/read/InputBuffer.h"
#include "cli/read/StammzahlText.h"
#include "cli/write/OutputBuffer.h"
#include "platform/FileIdentity.h"
#include "platform/FileReplacement.h"
#include "platform/StopRequest.h"

namespace vanteo {
namespace {

// At least one, also where the count is unknown.
std::size_t OnlineProcessors() {
    return std::clamp<std::size_t>(std::thread::hardware_concurrency(), 1, MaxJobs);
}

// Report falls to Base64 here too; the line path tests for it before it asks for a digest form.
DigestForm FormOf(const CliOptions& options) {
    return options.form == OutputForm::Hex ? DigestForm::Hex : DigestForm::Base64;
}

// Nothing is read when the request itself fails.
InputsRead Calculate(const CliOptions& options, OutputBuffer& out, const MessageSink& sink) {
    const std::optional<PkRequest> request = MakePkRequest(options, sink);
    // DeriveOne passes the Stammzahl on as lasting, so this buffer, which may hold its bytes, has
    // to outlive that call.
    std::string converted;
    std::string_view stammzahl;
    bool stammzahlUsable = true;
    if (options.stammzahl) {
        if (const auto problem =
                ToStammzahl(*options.stammzahl, converted, stammzahl, options.stammzahlRule,
                            {StammzahlSource::Kind::Option})) {
            sink.Message("Stammzahl (-s): " + *problem);
            stammzahlUsable = false;
        }
    }
    // Tested only after both checks have run, so that one call reports the problems of the request
    // and of -s together.
    if (!request || !stammzahlUsable) {
        return {.succeeded = false, .whole = false};
    }
    if (options.csv) {
        CsvBatch batch(*options.csv, *request, FormOf(options), CsvColumnNames(options, *request));
        bool misused = false;
        InputsRead read =
            ForEachInput(options.inputFiles, sink, [&](int input, InputMessages& messages) {
                const CsvBatch::Outcome outcome = batch.Run(input, out, messages);
                // The callback can only return success or failure, so a misuse is noted on the
                // side and stays noted whatever later inputs give.
                misused = misused || outcome == CsvBatch::Outcome::Misused;
                return outcome == CsvBatch::Outcome::Succeeded;
            });
        read.misused = misused;
        return read;
    }
    const ChunkWorkers::DeriverFactory makeDeriver = [&]() -> std::unique_ptr<LineDeriver> {
        if (options.form == OutputForm::Report) {
            return MakeReportDeriver(*request);
        }
        return MakeColumnDeriver(*request, FormOf(options));
    };
    if (options.stammzahl) {
        std::string text;
        const bool derived = makeDeriver()->DeriveOne(stammzahl, text);
        out.Append(text);
        return {.succeeded = derived};
    }
    const std::size_t jobs = options.jobs.value_or(OnlineProcessors());
    // An optional, so that the construction can stand inside the try while the workers live on
    // until the inputs are read.
    std::optional<ChunkWorkers> workers;
    try {
        workers.emplace(jobs, makeDeriver);
    } catch (const std::system_error& error) {
        sink.Message("es lassen sich keine " + std::to_string(jobs) + " Threads starten (" +
                     error.what() + "); mit -j eine kleinere Zahl wählen");
        return {.succeeded = false, .whole = false};
    }
    return ForEachInput(options.inputFiles, sink, [&](int input, InputMessages& messages) {
        return RunLineBatch(input, *workers, out, messages);
    });
}

// The order ranks the causes: a stop goes before misuse, and misuse before a failed input. A run
// both misused and unsuccessful thus gives ExitUsage.
int StatusOf(const InputsRead& read) {
    if (read.stopped) {
        return StopExitStatus();
    }
    if (read.misused) {
        return ExitUsage;
    }
    return read.succeeded ? ExitSuccess : ExitFailedInput;
}

// Writes what `options` ask for to `fileDescriptor`: the exit status. `whole` tells whether
// every input was read to its end and all of the output written.
int WriteOutput(const CliOptions& options, int fileDescriptor, const MessageSink& messages,
                bool& whole) {
    OutputBuffer out(fileDescriptor);
    try {
        InputsRead read;
        if (options.help) {
            out.Append(HelpText());
        } else if (options.version) {
            out.Append(VersionText());
        } else {
            read = Calculate(options, out, messages);
        }
        // Must come before `whole` is set: the last bytes may fail to go out only here, and the
        // catch below then marks the output as not whole.
        out.Flush();
        whole = read.whole;
        return StatusOf(read);
    } catch (const OutputError& error) {
        messages.Message(error.what());
        whole = false;
        return ExitFailedInput;
    }
}

// The output goes to a temporary file that takes the named file's place only when it is whole;
// otherwise the named file is left as it was.
int WriteOutputFile(const CliOptions& options, const std::string& name,
                    const MessageSink& messages) {
    // Adds the closing message and hands the status through, so that each way out that keeps the
    // old file is one return.
    const auto unchanged = [&](int status) {
        messages.Message(name + ": bleibt unverändert");
        return status;
    };
    FileReplacement file(name);
    if (!file.Descriptor().IsOpen()) {
        messages.Message(name + ": kann nicht angelegt werden: " + FileErrorText(LastFileError()));
        return unchanged(ExitFailedInput);
    }
    bool whole = false;
    const int status = WriteOutput(options, file.Descriptor().Get(), messages, whole);
    // `whole` decides here, not the status: whole output replaces the file even when the status
    // tells of a failed input.
    if (!whole) {
        return unchanged(status);
    }
    if (!file.Commit()) {
        messages.Message(name +
                         ": kann nicht geschrieben werden: " + FileErrorText(LastFileError()));
        return unchanged(ExitFailedInput);
    }
    return status;
}

}  // namespace

int RunCli(const std::vector<std::string_view>& arguments, int outputFileDescriptor,
           const MessageSink& messages) {
    CliOptions options;
    try {
        options = ParseCommandLine(arguments);
    } catch (const UsageError& error) {
        messages.Message(error.what());
        messages.Text(UsageText);
        messages.Text("Hilfe: vanteo-cli --help\n");
        return ExitUsage;
    }
    // Needed only as an argument: output to a descriptor has no file to replace, and
    // WriteOutputFile keeps a flag of its own.
    bool whole = false;
    if (options.help || options.version) {
        return WriteOutput(options, outputFileDescriptor, messages, whole);
    }
    // With -s nothing is read.
    const std::optional<FileIdentity> output = options.outputFile
                                                   ? IdentityOfNamed(*options.outputFile)
                                                   : IdentityOf(outputFileDescriptor);
    // Done before any output is opened or written. Where the output has no identity to compare,
    // the check is left out.
    if (output && !options.stammzahl && AnyInputIsOutput(options.inputFiles, *output, messages)) {
        return ExitUsage;
    }
    if (options.outputFile) {
        return WriteOutputFile(options, *options.outputFile, messages);
    }
    return WriteOutput(options, outputFileDescriptor, messages, whole);
}

}  // namespace vanteo
