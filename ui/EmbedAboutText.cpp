// Build step: reads the about text (UTF-8) and writes a header with its stored form, Base64 of
// its Windows-1252 bytes, lines broken by CR LF and no break after the last line.

#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>

#include "encoding/Base64.h"
#include "platform/Windows1252.h"

namespace {

struct DecodedCharacter {
    char32_t codePoint = 0;
    std::size_t length = 0;
};

// Enough for a hand-written text file: stray continuation bytes and cut sequences are refused.
std::optional<DecodedCharacter> DecodeUtf8At(const std::string& text, std::size_t at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    std::size_t length = 1;
    char32_t codePoint = lead;
    if (lead >= 0xF0 && lead < 0xF8) {
        length = 4;
        codePoint = lead & 0x07U;
    } else if (lead >= 0xE0) {
        length = 3;
        codePoint = lead & 0x0FU;
    } else if (lead >= 0xC0) {
        length = 2;
        codePoint = lead & 0x1FU;
    } else if (lead >= 0x80) {
        return std::nullopt;
    }
    if (lead >= 0xF8 || at + length > text.size()) {
        return std::nullopt;
    }
    for (std::size_t next = 1; next < length; ++next) {
        const auto continuation = static_cast<unsigned char>(text[at + next]);
        if ((continuation & 0xC0U) != 0x80U) {
            return std::nullopt;
        }
        codePoint = (codePoint << 6U) | (continuation & 0x3FU);
    }
    return DecodedCharacter{codePoint, length};
}

std::optional<std::string> ToStoredBytes(const std::string& utf8) {
    std::string bytes;
    for (std::size_t at = 0; at < utf8.size();) {
        const auto decoded = DecodeUtf8At(utf8, at);
        if (!decoded) {
            std::cerr << "not UTF-8 at byte " << at << '\n';
            return std::nullopt;
        }
        at += decoded->length;
        if (decoded->codePoint == U'\r') {
            continue;
        }
        if (decoded->codePoint == U'\n') {
            bytes += "\r\n";
            continue;
        }
        const auto byte = vanteo::UnicodeToCp1252(decoded->codePoint);
        if (!byte) {
            std::cerr << "U+" << std::hex << static_cast<unsigned long>(decoded->codePoint)
                      << " has no Windows-1252 byte\n";
            return std::nullopt;
        }
        bytes += static_cast<char>(*byte);
    }
    while (bytes.size() >= 2 && bytes.ends_with("\r\n")) {
        bytes.resize(bytes.size() - 2);
    }
    return bytes;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: vanteo_embed_about TEXT_FILE HEADER\n";
        return 2;
    }
    std::ifstream input(argv[1], std::ios::binary);
    if (!input.is_open()) {
        std::cerr << argv[1] << ": cannot read\n";
        return 1;
    }
    const std::string utf8{std::istreambuf_iterator<char>(input), std::istreambuf_iterator<char>()};
    const auto bytes = ToStoredBytes(utf8);
    if (!bytes) {
        std::cerr << argv[1] << ": cannot be stored\n";
        return 1;
    }
    std::ostringstream header;
    header << "#pragma once\n\n#include <string_view>\n\nnamespace vanteo {\n\n"
           << "// Generated from AboutText.txt; edit that file instead.\n"
           << "inline constexpr std::string_view StoredAboutText =\n    \""
           << vanteo::B64EncodeText(*bytes) << "\";\n\n}  // namespace vanteo\n";
    std::ofstream output(argv[2], std::ios::binary | std::ios::trunc);
    output << header.str();
    if (!output.flush()) {
        std::cerr << argv[2] << ": cannot write\n";
        return 1;
    }
    return 0;
}
