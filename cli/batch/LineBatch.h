#pragma once

#include "cli/derive/ChunkWorkers.h"
#include "cli/program/Messages.h"
#include "cli/write/OutputBuffer.h"

namespace vanteo {

// Reads one Stammzahl per line from `fileDescriptor` and writes one output line for each, in
// input order, an empty one for a line that cannot be used. False when a line failed. Throws
// InputError or InputStopped, after writing what the lines before the failed read gave.
bool RunLineBatch(int fileDescriptor, ChunkWorkers& workers, OutputBuffer& out,
                  InputMessages& messages);

}  // namespace vanteo
