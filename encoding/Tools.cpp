#include "encoding/Tools.h"

#include <string_view>

namespace vanteo {

std::string BytesToHexText(const std::string& source, bool blanks) {
    constexpr std::string_view digits = "0123456789ABCDEF";
    std::string result;
    result.reserve(source.size() * (blanks ? 3 : 2));
    for (const char c : source) {
        const auto byte = static_cast<unsigned char>(c);
        result += digits[byte >> 4];
        result += digits[byte & 15U];
        if (blanks) {
            result += ' ';
        }
    }
    return result;
}

}  // namespace vanteo
