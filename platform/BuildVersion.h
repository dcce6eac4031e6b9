#pragma once
// The build's version, as records that leave the program (analytics lines) name it.

#include <string_view>

namespace platform {

inline constexpr std::string_view kBuildVersion = "0.1.0";

}  // namespace platform
