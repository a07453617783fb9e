/*
 * Gives names to the exit statuses the help text promises callers.
 */
#pragma once

namespace vanteo {

inline constexpr int ExitSuccess = 0;
inline constexpr int ExitFailedInput = 1;
inline constexpr int ExitUsage = 2;

}  // namespace vanteo
