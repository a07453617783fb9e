#pragma once

#include <memory>

#include "cli/PkWriter.h"

namespace vanteo {

// One line per Stammzahl, one tab-separated column per qualifier, Base64 or upper-case hex.
std::unique_ptr<PkWriter> MakeColumnWriter(const PkRequest& request, bool hex);

}  // namespace vanteo
