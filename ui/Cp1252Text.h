#pragma once

#include <QString>
#include <string>
#include <string_view>

namespace vanteo {

// The fields hold Unicode; the calculator works on Windows-1252 byte strings.
// A character that Windows-1252 lacks becomes "?".
std::string ToCp1252(const QString& text);

QString FromCp1252(std::string_view bytes);

}  // namespace vanteo
