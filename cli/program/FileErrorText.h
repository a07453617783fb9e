#pragma once

#include <string>

#include "platform/FileError.h"

namespace vanteo {

// Why a file failed, in German, the same on every system.
std::string FileErrorText(const FileError& error);

}  // namespace vanteo
