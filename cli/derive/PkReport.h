#pragma once

#include <memory>

#include "cli/derive/PkRequest.h"
#include "cli/derive/PkWriter.h"

namespace vanteo {

// The lines the window appends to its memo, one report per qualifier, in UTF-8.
std::unique_ptr<PkWriter> MakeReportWriter(PkRequest request);

}  // namespace vanteo
