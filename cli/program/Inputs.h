#pragma once

#include <functional>
#include <string>
#include <vector>

#include "cli/program/Messages.h"
#include "platform/FileIdentity.h"

namespace vanteo {

// What became of the inputs.
struct InputsRead {
    bool succeeded = true;  // every input opened and gave no refused line
    bool whole = true;      // every input was read to its end
    bool stopped = false;   // a stop was requested; the inputs after were not read
    bool misused = false;   // a CSV input's "sep=" line contradicts -d
};

// Reads one open input; false when a line of it failed. Throws InputError and InputStopped.
using InputRun = std::function<bool(int fileDescriptor, InputMessages& messages)>;

// Hands each input to `run` in turn, standard input for "-" or when none is named; the one
// place that opens files. Reports what fails to `sink` and stops at a requested stop.
InputsRead ForEachInput(const std::vector<std::string>& names, const MessageSink& sink,
                        const InputRun& run);

// Whether any input, standard input included, is the file `output`: reading it would read
// what is being written, or write over what is still to come. Says so for each one.
bool AnyInputIsOutput(const std::vector<std::string>& names, const FileIdentity& output,
                      const MessageSink& sink);

}  // namespace vanteo
