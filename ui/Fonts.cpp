/*
 * Builds each font through PixelFont, so that every one gets a fallback face and a style hint;
 * WindowFont is just SansFont at 11.
 */
#include "ui/Fonts.h"

#include <QString>
#include <QStringList>

namespace vanteo {
namespace {

QFont PixelFont(const QString& family, const QString& fallback, QFont::StyleHint hint,
                int pixelSize) {
    QFont font;
    font.setFamilies(QStringList{family, fallback});
    font.setStyleHint(hint);
    // A size in points would change with the screen's resolution; one in pixels does not.
    font.setPixelSize(pixelSize);
    return font;
}

}  // namespace

QFont WindowFont() {
    return SansFont(11);
}

QFont FixedFont() {
    return PixelFont(QStringLiteral("Courier New"), QStringLiteral("Liberation Mono"),
                     QFont::TypeWriter, 13);
}

QFont SansFont(int pixelSize) {
    return PixelFont(QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"),
                     QFont::SansSerif, pixelSize);
}

}  // namespace vanteo
