#pragma once

#include <memory>

#include "cli/DigestText.h"
#include "cli/PkRequest.h"
#include "cli/PkWriter.h"

namespace vanteo {

// One line per Stammzahl, one tab-separated column per qualifier.
std::unique_ptr<PkWriter> MakeColumnWriter(const PkRequest& request, DigestForm form);

}  // namespace vanteo
