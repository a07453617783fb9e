/*
 * Goes through the named inputs, or standard input when there are none, and reports trouble per
 * input. ForEachInput opens each named file, hands the descriptor to the caller's run and gathers
 * the outcome in InputsRead. AnyInputIsOutput compares identities without reading, so it can be
 * asked before ForEachInput.
 */
#include "cli/program/Inputs.h"

#include "cli/program/FileErrorText.h"
#include "cli/read/InputBuffer.h"
#include "platform/FileIo.h"

namespace vanteo {
namespace {

const std::vector<std::string>& NamesOrStandardInput(const std::vector<std::string>& names) {
    // Static, because a reference to it is returned.
    static const std::vector<std::string> standardInput{"-"};
    return names.empty() ? standardInput : names;
}

bool IsStandardInput(const std::string& name) {
    return name == "-";
}

std::string SourceName(const std::string& name) {
    return IsStandardInput(name) ? "Standardeingabe" : name;
}

}  // namespace

InputsRead ForEachInput(const std::vector<std::string>& names, const MessageSink& sink,
                        const InputRun& run) {
    InputsRead read;
    for (const std::string& name : NamesOrStandardInput(names)) {
        InputMessages messages(sink, SourceName(name));
        const FileDescriptor file =
            IsStandardInput(name) ? FileDescriptor(-1) : OpenForReading(name);
        if (!IsStandardInput(name) && !file.IsOpen()) {
            messages.Whole("kann nicht geöffnet werden: " + FileErrorText(LastFileError()));
            read.succeeded = read.whole = false;
            continue;
        }
        try {
            // run stands left of &&, so that it is called even after an earlier input failed.
            read.succeeded =
                run(IsStandardInput(name) ? StandardInput : file.Get(), messages) && read.succeeded;
        } catch (const InputError& error) {
            // An input error does not end the loop; the next input is still read.
            messages.Whole(error.what());
            read.succeeded = read.whole = false;
        } catch (const InputStopped& stop) {
            // A stop leaves succeeded as the earlier inputs made it; whole and stopped tell the
            // caller.
            messages.Whole("abgebrochen nach Zeile " + std::to_string(stop.afterLine));
            read.whole = false;
            read.stopped = true;
            break;
        }
    }
    return read;
}

bool AnyInputIsOutput(const std::vector<std::string>& names, const FileIdentity& output,
                      const MessageSink& sink) {
    bool any = false;
    for (const std::string& name : NamesOrStandardInput(names)) {
        const std::optional<FileIdentity> input =
            IsStandardInput(name) ? IdentityOf(StandardInput) : IdentityOfNamed(name);
        // An input without an identity is no match here.
        if (input && SameFile(*input, output)) {
            InputMessages(sink, SourceName(name)).Whole("Eingabe ist zugleich Ausgabe");
            any = true;
        }
    }
    return any;
}

}  // namespace vanteo
