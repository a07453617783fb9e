#include "ui/QtGermanTexts.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>
#include <memory>

namespace vanteo {

void InstallQtGermanTexts(QCoreApplication& application) {
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(QStringLiteral("qtbase_de"), folder)) {
        qWarning(
            "vanteo: Qts deutsche Texte (qtbase_de.qm in %s) fehlen; Kontextmenüs bleiben "
            "englisch.",
            qUtf8Printable(folder));
        return;
    }
    translator->setParent(&application);
    QCoreApplication::installTranslator(translator.release());
}

}  // namespace vanteo
