#pragma once

#include "cli/Messages.h"
#include "cli/OutputBuffer.h"
#include "cli/PkWriter.h"

namespace vanteo {

// Reads one Stammzahl per line from `fileDescriptor` and writes one output line for each, an
// empty one for a line that cannot be used. False when a line failed. Throws InputError.
bool RunLineBatch(int fileDescriptor, PkWriter& writer, OutputBuffer& out, InputMessages& messages);

}  // namespace vanteo
