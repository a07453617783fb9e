#pragma once

#include <string_view>

namespace vanteo {

inline constexpr std::string_view ProductTitle = "Vanteo V1.0.2";

// The main window's caption and the info dialog's title line.
inline constexpr std::string_view TitleLine = "Vanteo V1.0.2 - (c) 2026 Vanteo-Entwicklerteam";

}  // namespace vanteo
