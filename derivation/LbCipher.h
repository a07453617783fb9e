#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/Component.h"

namespace vanteo {

using TSha1Digest = std::array<std::uint8_t, 20>;

// The running state of one SHA-1 computation. Bytes of `Block` from `BlockIndex` on are
// always zero, and a block is compressed as soon as it is full.
struct Sha1Context {
    std::uint32_t CountHigh = 0;  // message length in bits, upper half
    std::uint32_t CountLow = 0;
    std::int32_t BlockIndex = 0;
    std::array<std::uint32_t, 5> State{};
    std::array<std::uint8_t, 64> Block{};
};

void Sha1Init(Sha1Context& context);
void Sha1Update(Sha1Context& context, const void* data, std::int32_t length);
// Sha1Update for a text of any length, which may outgrow the 32-bit length that one update takes.
void Sha1UpdateText(Sha1Context& context, std::string_view text);
// Leaves every byte of the context zero; start again with Sha1Init.
void Sha1Final(Sha1Context& context, TSha1Digest& digest);

// Zeroes every byte of the context, for a computation abandoned before Sha1Final.
void Sha1Wipe(Sha1Context& context);

void Sha1Buffer(TSha1Digest& digest, const void* data, std::int32_t length);
// Hashes the whole stored length, NUL bytes included.
void Sha1String(TSha1Digest& digest, const std::string& text);

class TLBBase : public TComponent {};

}  // namespace vanteo
