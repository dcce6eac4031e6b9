#include "app/message_text.h"

#include <algorithm>
#include <cstdio>

namespace app {

std::string QuotedForMessage(std::string_view text, std::size_t maxBytes) {
  std::string out = "\"";
  std::size_t cut = std::min(maxBytes, text.size());
  // Never in the middle of a character: back to the start of the one the cut falls in.
  while (cut > 0 && cut < text.size() && (static_cast<unsigned char>(text[cut]) & 0xc0) == 0x80) {
    --cut;
  }
  const std::string_view shown = text.substr(0, cut);
  for (unsigned char c : shown) {
    if (c < 0x20 || c == 0x7f) {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\x%02x", c);
      out += buf;
    } else {
      if (c == '"' || c == '\\') out += '\\';
      out += static_cast<char>(c);
    }
  }
  if (shown.size() < text.size()) {
    out += "\xe2\x80\xa6\" (" + std::to_string(text.size()) + " bytes)";
  } else {
    out += '"';
  }
  return out;
}

}  // namespace app
