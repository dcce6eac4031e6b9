#pragma once
// Outside text (a name from the command line, a script, a server) quoted for a one-line message:
// control characters escaped, the length cut, so nothing echoed can break the line or flood it.

#include <cstddef>
#include <string>
#include <string_view>

namespace app {

// "text" with `"` and `\` escaped and control characters as \xNN; a text longer than `maxBytes`
// is cut there and marked: "abc…" (100000 bytes).
std::string QuotedForMessage(std::string_view text, std::size_t maxBytes = 80);

}  // namespace app
