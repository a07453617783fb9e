/*
 * Converts one character at a time between QString and Windows-1252 strings, one byte for each
 * code point.
 */
#include "ui/Cp1252Text.h"

#include <QList>

#include "platform/Windows1252.h"

namespace vanteo {

std::string ToCp1252(const QString& text) {
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(text.size()));
    // Whole code points, not UTF-16 units: a surrogate pair gives one "?" instead of two.
    for (const char32_t codePoint : text.toUcs4()) {
        bytes += static_cast<char>(UnicodeToCp1252(codePoint).value_or('?'));
    }
    return bytes;
}

QString FromCp1252(std::string_view bytes) {
    QString text;
    text.reserve(static_cast<qsizetype>(bytes.size()));
    for (const char byte : bytes) {
        // Every Windows-1252 character lies in the Basic Multilingual Plane.
        text += QChar(static_cast<char16_t>(Cp1252ToUnicode(static_cast<unsigned char>(byte))));
    }
    return text;
}

}  // namespace vanteo
