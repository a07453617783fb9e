#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace vanteo {

// The kind of identifier: 1 = bPK (public-administration sector), 2 = wbPK (private-sector
// client). No other value names a kind; DerivePk refuses any other.
enum class PkKind : std::int32_t { Bpk = 1, Wbpk = 2 };

// The fixed texts between the Stammzahl and the qualifier in the hash input.
inline constexpr std::string_view BpkHashInfix = "+urn:publicid:gv.at:cdid+";
inline constexpr std::string_view WbpkHashInfix = "+urn:publicid:gv.at:wbpk+";

// Derives the raw identifier: true with the 20-byte digest text in `result`,
// false with `result` empty. Never throws; the texts are not copied on the way in, where a
// failure would escape.
//   kind 1: qualifier = sector code, number unused
//   kind 2: qualifier = register type, number = client register number
bool DerivePk(PkKind kind, const std::string& stammzahl, const std::string& qualifier,
              const std::string& number, std::string& result) noexcept;

// The SHA-1 digest of `text` as a 20-character byte string, in digest order.
std::string Sha1OfText(const std::string& text);

}  // namespace vanteo
