#pragma once

#include <QFont>

namespace vanteo {

// Sizes in pixels, as laid out for 96 dots per inch. Where the named Windows face is missing, a
// Liberation face and then the style hint stand in: Liberation Mono has the metrics of Courier
// New, while Liberation Sans (metric-compatible with Arial) only comes close to MS Sans Serif.

// "MS Sans Serif" 11 px: the main window's own font.
QFont WindowFont();

// "Courier New" 13 px: edits, combo box and output memo, so that report values line up.
QFont FixedFont();

// "MS Sans Serif" at the given pixel size, as the info dialog uses it.
QFont SansFont(int pixelSize);

}  // namespace vanteo
