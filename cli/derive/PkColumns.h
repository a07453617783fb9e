#pragma once

#include <memory>

#include "cli/derive/PkRequest.h"
#include "cli/derive/PkWriter.h"
#include "cli/write/DigestText.h"

namespace vanteo {

// One line per Stammzahl, one tab-separated column per qualifier.
std::unique_ptr<PkWriter> MakeColumnWriter(const PkRequest& request, DigestForm form);

}  // namespace vanteo
