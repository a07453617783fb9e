#pragma once

#include <memory>

#include "cli/derive/LineDeriver.h"
#include "cli/derive/PkRequest.h"

namespace vanteo {

// The lines the window appends to its memo, one report per qualifier, in UTF-8.
std::unique_ptr<LineDeriver> MakeReportDeriver(PkRequest request);

}  // namespace vanteo
