#pragma once
// What a web request may ask for and bring back, and how a finished answer is read, for both web
// clients (libcurl natively, the browser's fetch in the web build): one request is refused, cut
// short or judged the same way, in the same words, whichever client runs it.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/texture.h"

namespace engine {

struct WebLimits {
  int maxRedirects = 5;
  long connectTimeoutSeconds = 10;
  long stallSeconds = 10;  // a transfer that receives no byte for this long fails
  size_t maxBodyBytes = 8u << 20;
  long totalSeconds = 60;  // a whole request (redirects included) that takes longer fails
};

// What one transfer brought back, as its request will show it.
struct WebAnswer {
  bool networkError = false;
  long status = 0;
  std::string error;
  std::string body;
  std::shared_ptr<const Texture> picture;
};

// An answer that never came: refused, cancelled, or lost on the way, for `why`.
WebAnswer NetworkFailure(std::string why);

// Only http and https addresses are fetched. `scheme` is the address's scheme as its client
// parsed it, empty when the address could not be parsed. Empty when the address may be fetched,
// else why not ("unsupported URL scheme \"ftp\" (only http and https)").
std::string CheckWebScheme(std::string_view scheme, const std::string& url);
std::string MalformedUrl(const std::string& url);

// Whether `bytes` (received so far, or announced by the server) pass the body cap.
bool OverBodyCap(std::uint64_t bytes, size_t maxBodyBytes);
// Marks the answer a network error for a body over the cap and drops what was received.
void FailBodyTooLarge(WebAnswer& answer, size_t maxBodyBytes);

// Reads an answer that arrived whole with `answer.status`: any status but 200 is an error
// ("HTTP 404"); for an image request the body is decoded (no side over `maxSide`; `cancel` stops a
// decode under way) and then dropped, the picture being what the request gives.
void SettleAnswer(WebAnswer& answer, bool image, int maxSide, const std::atomic<bool>* cancel);

}  // namespace engine
