#include "cli/PkColumns.h"

#include <array>
#include <cstdint>
#include <string_view>

#include "calculator/CalculationRun.h"
#include "derivation/Functions.h"
#include "derivation/LbCipher.h"

namespace vanteo {
namespace {

// The batch path hashes and encodes in buffers it keeps from line to line instead of calling
// DerivePk and B64EncodeText, which build fresh strings per call; the bytes are the same.
constexpr std::string_view Base64Alphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr std::string_view HexDigits = "0123456789ABCDEF";

void AppendBase64(const TSha1Digest& digest, OutputBuffer& out) {
    std::array<char, 28> text{};
    auto* at = text.begin();
    const auto putGroup = [&at](std::uint32_t group, std::size_t characters) {
        for (std::size_t i = 0; i < characters; ++i) {
            *at++ = Base64Alphabet[(group >> (18 - 6 * i)) & 0x3FU];
        }
    };
    std::size_t i = 0;
    for (; i + 3 <= digest.size(); i += 3) {
        putGroup((std::uint32_t{digest[i]} << 16U) | (std::uint32_t{digest[i + 1]} << 8U) |
                     digest[i + 2],
                 4);
    }
    // 20 bytes leave two: three characters and one pad.
    putGroup((std::uint32_t{digest[i]} << 16U) | (std::uint32_t{digest[i + 1]} << 8U), 3);
    *at = '=';
    out.Append({text.data(), text.size()});
}

void AppendHex(const TSha1Digest& digest, OutputBuffer& out) {
    std::array<char, 40> text{};
    auto* at = text.begin();
    for (const std::uint8_t byte : digest) {
        *at++ = HexDigits[byte >> 4U];
        *at++ = HexDigits[byte & 0x0FU];
    }
    out.Append({text.data(), text.size()});
}

class ColumnWriter final : public PkWriter {
public:
    ColumnWriter(const PkRequest& request, bool hex) : hex_(hex) {
        for (const std::string& qualifier : request.qualifiers) {
            if (request.kind == PkKindBpk) {
                tails_.push_back(std::string(BpkHashInfix) + qualifier);
            } else {
                tails_.push_back(std::string(WbpkHashInfix) + qualifier + "+" +
                                 CleanClientNumber(request.clientNumber));
            }
        }
    }

    bool Write(const std::string& stammzahl, OutputBuffer& out) override {
        for (std::size_t column = 0; column < tails_.size(); ++column) {
            hashInput_.assign(stammzahl).append(tails_[column]);
            TSha1Digest digest{};
            Sha1Buffer(digest, hashInput_.data(), static_cast<std::int32_t>(hashInput_.size()));
            if (column > 0) {
                out.Append('\t');
            }
            if (hex_) {
                AppendHex(digest, out);
            } else {
                AppendBase64(digest, out);
            }
        }
        out.Append('\n');
        return true;
    }

    void WriteSkipped(OutputBuffer& out) override { out.Append('\n'); }

private:
    bool hex_;
    std::vector<std::string> tails_;  // the hash input after the Stammzahl, one per column
    std::string hashInput_;
};

}  // namespace

std::unique_ptr<PkWriter> MakeColumnWriter(const PkRequest& request, bool hex) {
    return std::make_unique<ColumnWriter>(request, hex);
}

}  // namespace vanteo
