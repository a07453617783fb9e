#pragma once

#include <string>

namespace vanteo::test {

// SHA-1 of the Windows-1252 hash input with python3 hashlib, Base64 with python3 base64, hex
// cross-checked with sha1sum, e.g.
//   printf 'Tm9Wx4Ju7LpRb2EsYk8NvA==+urn:publicid:gv.at:cdid+BW' | sha1sum
inline const std::string Stammzahl = "Tm9Wx4Ju7LpRb2EsYk8NvA==";
inline const std::string BpkBw = "7oyG6n9ng/n7ElwxwYFhhLUuhfc=";
inline const std::string BpkBwHex = "EE8C86EA7F6783F9FB125C31C1816184B52E85F7";
inline const std::string BpkZp = "aPlVti07lhFxHdoJgs41TMRRjwU=";
inline const std::string BpkZpHex = "68F955B62D3B9611711DDA0982CE354CC4518F05";

}  // namespace vanteo::test
