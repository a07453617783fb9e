// Build step: reads the about text (UTF-8) and writes a header with its stored form, Base64 of
// its Windows-1252 bytes, lines broken by CR LF and no break after the last line.

#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>

#include "encoding/Base64.h"
#include "encoding/Tools.h"
#include "platform/Utf8Cp1252.h"

namespace {

// The stored lines end in CR LF, whatever the file uses, and the last line in nothing.
std::optional<std::string> ToStoredBytes(const std::string& utf8) {
    std::string cp1252;
    if (const auto fault = vanteo::Utf8ToCp1252(utf8, cp1252)) {
        if (fault->kind == vanteo::TextFault::Kind::InvalidUtf8) {
            std::cerr << "invalid UTF-8";
        } else {
            std::cerr << "U+" << vanteo::HexNumberText(fault->codePoint, 4)
                      << " is not in Windows-1252";
        }
        std::cerr << " at byte " << fault->byteOffset + 1 << '\n';
        return std::nullopt;
    }
    std::string bytes;
    for (const char c : cp1252) {
        if (c == '\n') {
            bytes += "\r\n";
        } else if (c != '\r') {
            bytes += c;
        }
    }
    while (bytes.ends_with("\r\n")) {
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
