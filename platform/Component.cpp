/*
 * Defines the virtual destructor out of line, giving the vtable one home.
 */
#include "platform/Component.h"

namespace vanteo {

TComponent::~TComponent() = default;

}  // namespace vanteo
