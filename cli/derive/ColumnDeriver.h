#pragma once

#include <memory>

#include "cli/derive/LineDeriver.h"
#include "cli/derive/PkRequest.h"
#include "cli/write/DigestText.h"

namespace vanteo {

// One line per Stammzahl, one tab-separated column per qualifier.
std::unique_ptr<LineDeriver> MakeColumnDeriver(const PkRequest& request, DigestForm form);

}  // namespace vanteo
