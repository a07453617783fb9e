#include "platform/Utf8Cp1252.h"

#include <cstdint>
#include <cstring>

#include "platform/Utf8.h"
#include "platform/Windows1252.h"

namespace vanteo {
namespace {

// Where the run of ASCII bytes from `at` ends; eight bytes are tested at once for a high bit.
std::size_t AsciiRunEnd(std::string_view text, std::size_t at) {
    constexpr std::uint64_t HighBits = 0x8080808080808080U;
    std::uint64_t word = 0;
    while (text.size() - at >= sizeof word) {
        std::memcpy(&word, text.data() + at, sizeof word);
        if ((word & HighBits) != 0) {
            break;
        }
        at += sizeof word;
    }
    while (at < text.size() && static_cast<std::uint8_t>(text[at]) < 0x80) {
        ++at;
    }
    return at;
}

}  // namespace

std::optional<TextFault> Utf8ToCp1252(std::string_view utf8, std::string& cp1252) {
    cp1252.clear();
    std::size_t at = 0;
    while (at < utf8.size()) {
        // ASCII is the same in both, so runs of it are copied whole.
        const std::size_t runEnd = AsciiRunEnd(utf8, at);
        cp1252.append(utf8.substr(at, runEnd - at));
        at = runEnd;
        if (at == utf8.size()) {
            break;
        }
        const Utf8Sequence decoded = DecodeUtf8(utf8, at);
        if (decoded.length == 0) {
            return TextFault{TextFault::Kind::InvalidUtf8, at, 0};
        }
        const std::optional<unsigned char> byte = UnicodeToCp1252(decoded.codePoint);
        if (!byte) {
            return TextFault{TextFault::Kind::NotInCp1252, at, decoded.codePoint};
        }
        cp1252.push_back(static_cast<char>(*byte));
        at += decoded.length;
    }
    return std::nullopt;
}

std::string Cp1252ToUtf8(std::string_view cp1252) {
    std::string utf8;
    utf8.reserve(cp1252.size());
    for (const char byte : cp1252) {
        AppendUtf8(Cp1252ToUnicode(static_cast<unsigned char>(byte)), utf8);
    }
    return utf8;
}

}  // namespace vanteo
