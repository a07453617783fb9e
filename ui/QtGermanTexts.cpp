/*
 * Loads Qt's German base translation from the first folder that offers it and installs it for the
 * application; if loading fails, it warns and installs nothing.
 */
#include "ui/QtGermanTexts.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QTranslator>
#include <memory>

namespace vanteo {
namespace {

// A program that brings its own Qt along (the Windows one) carries the translation inside.
constexpr const char* CarriedTranslations = ":/qt-translations";

QString TranslationsFolder() {
    const QString carried = QString::fromLatin1(CarriedTranslations);
    // Tests for the file itself, so a resource folder without it still falls back to Qt's path.
    if (QFileInfo::exists(carried + QStringLiteral("/qtbase_de.qm"))) {
        return carried;
    }
    return QLibraryInfo::path(QLibraryInfo::TranslationsPath);
}

}  // namespace

void InstallQtGermanTexts(QCoreApplication& application) {
    const QString folder = TranslationsFolder();
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(QStringLiteral("qtbase_de"), folder)) {
        qWarning(
            "vanteo: Qts deutsche Texte (qtbase_de.qm in %s) fehlen; Kontextmenüs bleiben "
            "englisch.",
            qUtf8Printable(folder));
        return;
    }
    // installTranslator takes no ownership: the application, as parent, deletes the translator,
    // and release() stops the unique_ptr from destroying it on return.
    translator->setParent(&application);
    QCoreApplication::installTranslator(translator.release());
}

}  // namespace vanteo
