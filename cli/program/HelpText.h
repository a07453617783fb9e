#pragma once

#include <string>
#include <string_view>

namespace vanteo {

// The two call forms, shown with every usage error.
extern const std::string_view UsageText;

std::string HelpText();
std::string VersionText();

}  // namespace vanteo
