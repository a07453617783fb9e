#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace vanteo {

// The kind of identifier: 1 = bPK (public-administration sector), 2 = wbPK (private-sector
// client). No other value names a kind; DerivePk refuses any other.
enum class PkKind : std::int32_t { Bpk = 1, Wbpk = 2 };

// What follows the Stammzahl in the hash input, the one place that lays it out:
//   kind 1: "+urn:publicid:gv.at:cdid+" and the sector code (`qualifier`)
//   kind 2: "+urn:publicid:gv.at:wbpk+", the register type (`qualifier`), "+" and the client
//           register number (`number`)
// Empty for a value that names no kind.
std::string PkHashTail(PkKind kind, std::string_view qualifier, std::string_view number);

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
