#include "platform/Stream.h"

namespace vanteo {

TStream::~TStream() = default;

}  // namespace vanteo
