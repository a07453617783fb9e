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
#include "cli/program/Messages.h"
#include "cli/program/OptionValues.h"
#include "cli/read/InputBuffer.h"
#include "cli/read/StammzahlText.h"
#include "cli/write/OutputBuffer.h"
#include "platform/FileIo.h"

namespace vanteo {
namespace {

using InputRun = std::function<bool(int fileDescriptor, InputMessages& messages)>;

// Hands each input to `run` in turn, standard input for "-" or when none is named; the one
// place that opens files. False when any input failed.
bool ForEachInput(const std::vector<std::string>& names, const MessageSink& sink,
                  const InputRun& run) {
    const std::vector<std::string> standardInput{"-"};
    bool succeeded = true;
    for (const std::string& name : names.empty() ? standardInput : names) {
        const bool isStandardInput = name == "-";
        InputMessages messages(sink, isStandardInput ? "Standardeingabe" : name);
        const FileDescriptor file = isStandardInput ? FileDescriptor(-1) : OpenForReading(name);
        if (!isStandardInput && !file.IsOpen()) {
            messages.Whole("kann nicht geöffnet werden: " + FileErrorText(LastFileError()));
            succeeded = false;
            continue;
        }
        try {
            succeeded = run(isStandardInput ? StandardInput : file.Get(), messages) && succeeded;
        } catch (const InputError& error) {
            messages.Whole(error.what());
            succeeded = false;
        }
    }
    return succeeded;
}

// At least one, also where the count is unknown.
std::size_t OnlineProcessors() {
    return std::clamp<std::size_t>(std::thread::hardware_concurrency(), 1, MaxJobs);
}

DigestForm FormOf(const CliOptions& options) {
    return options.form == OutputForm::Hex ? DigestForm::Hex : DigestForm::Base64;
}

int Calculate(const CliOptions& options, OutputBuffer& out, const MessageSink& sink) {
    const std::optional<PkRequest> request = MakePkRequest(options, sink);
    std::string stammzahl;
    bool stammzahlUsable = true;
    if (options.stammzahl) {
        if (const auto problem = ToStammzahl(*options.stammzahl, stammzahl, options.stammzahlRule,
                                             {StammzahlSource::Kind::Option})) {
            sink.Message("Stammzahl (-s): " + *problem);
            stammzahlUsable = false;
        }
    }
    if (!request || !stammzahlUsable) {
        return ExitFailedInput;
    }
    bool succeeded = true;
    if (options.csv) {
        CsvBatch batch(*options.csv, *request, FormOf(options), CsvColumnNames(options, *request));
        bool misused = false;
        succeeded = ForEachInput(options.inputFiles, sink, [&](int input, InputMessages& messages) {
            const CsvBatch::Outcome outcome = batch.Run(input, out, messages);
            misused = misused || outcome == CsvBatch::Outcome::Misused;
            return outcome == CsvBatch::Outcome::Succeeded;
        });
        if (misused) {
            return ExitUsage;
        }
    } else {
        const ChunkWorkers::DeriverFactory makeDeriver = [&]() -> std::unique_ptr<LineDeriver> {
            if (options.form == OutputForm::Report) {
                return MakeReportDeriver(*request);
            }
            return MakeColumnDeriver(*request, FormOf(options));
        };
        if (options.stammzahl) {
            std::string text;
            succeeded = makeDeriver()->DeriveOne(stammzahl, text);
            out.Append(text);
        } else {
            const std::size_t jobs = options.jobs.value_or(OnlineProcessors());
            std::optional<ChunkWorkers> workers;
            try {
                workers.emplace(jobs, makeDeriver);
            } catch (const std::system_error& error) {
                sink.Message("es lassen sich keine " + std::to_string(jobs) + " Threads starten (" +
                             error.what() + "); mit -j eine kleinere Zahl wählen");
                return ExitFailedInput;
            }
            succeeded =
                ForEachInput(options.inputFiles, sink, [&](int input, InputMessages& messages) {
                    return RunLineBatch(input, *workers, out, messages);
                });
        }
    }
    return succeeded ? ExitSuccess : ExitFailedInput;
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
    OutputBuffer out(outputFileDescriptor);
    try {
        int status = ExitSuccess;
        if (options.help) {
            out.Append(HelpText());
        } else if (options.version) {
            out.Append(VersionText());
        } else {
            status = Calculate(options, out, messages);
        }
        out.Flush();
        return status;
    } catch (const OutputError& error) {
        messages.Message(error.what());
        return ExitFailedInput;
    }
}

}  // namespace vanteo
