#pragma once
// Percent-encoding of one part of an address (a query value, say): every byte but the unreserved
// characters of RFC 3986 (letters, digits, '-', '.', '_', '~') as %XX. Written here because the
// browser build has no libcurl to ask.

#include <string>
#include <string_view>

namespace engine {

std::string EscapeUrlPart(std::string_view text);

}  // namespace engine
