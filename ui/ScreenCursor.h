#pragma once

#include <Qt>

namespace vanteo {

// The one application-wide cursor that overrides every control's own, as the Windows screen
// cursor does. Setting it again replaces it, so that one reset always brings the default back.
void SetScreenCursor(Qt::CursorShape shape);
void ResetScreenCursor();

}  // namespace vanteo
