#pragma once

#include <optional>
#include <string>

namespace vanteo {

// A file name given in UTF-8 as Windows takes it; none, with errno set, for one that cannot
// name a file.
std::optional<std::wstring> WideFileName(const std::string& utf8Name);

}  // namespace vanteo
