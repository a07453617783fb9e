#pragma once

class QCoreApplication;

namespace vanteo {

// Qt's own texts, such as the context menus of fields and memo, in German like the rest of the
// window: Qt's translation qtbase_de.qm from its translations folder, or from the program's own
// resources where it carries one. Without it they stay English, which standard error says.
void InstallQtGermanTexts(QCoreApplication& application);

}  // namespace vanteo
