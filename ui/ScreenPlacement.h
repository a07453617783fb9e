#pragma once

class QWidget;

namespace vanteo {

void CenterOnScreen(QWidget& window);

}  // namespace vanteo
