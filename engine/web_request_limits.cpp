/*
 * Holds stateless helpers that word refusals and turn a transfer's outcome into its final
 * WebAnswer.
 */
#include "engine/web_request_limits.h"

#include <utility>

#include "engine/png_image.h"

namespace engine {

WebAnswer NetworkFailure(std::string why) {
  WebAnswer answer;
  answer.networkError = true;
  answer.error = std::move(why);
  return answer;
}

std::string MalformedUrl(const std::string& url) { return "malformed URL \"" + url + "\""; }

std::string CheckWebScheme(std::string_view scheme, const std::string& url) {
  if (scheme.empty()) return MalformedUrl(url);
  // The comparison is case-sensitive, so callers must pass the scheme in lower case: "HTTP" would
  // be refused.
  if (scheme != "http" && scheme != "https") {
    return "unsupported URL scheme \"" + std::string(scheme) + "\" (only http and https)";
  }
  return {};
}

// Strictly greater: with the default cap of 8388608, a body of exactly that size passes and
// 8388609 does not.
bool OverBodyCap(std::uint64_t bytes, size_t maxBodyBytes) { return bytes > maxBodyBytes; }

void FailBodyTooLarge(WebAnswer& answer, size_t maxBodyBytes) {
  answer.networkError = true;
  answer.error = "response body too large (over " + std::to_string(maxBodyBytes) + " bytes)";
  answer.body.clear();
  answer.body.shrink_to_fit();
}

void SettleAnswer(WebAnswer& answer, bool image, int maxSide, const std::atomic<bool>* cancel) {
  // networkError is left untouched here, so a 404 keeps its status and body.
  if (answer.status != 200) {
    answer.error = "HTTP " + std::to_string(answer.status);
  } else if (image) {
    std::string problem;
    answer.picture = DecodePng(answer.body.data(), answer.body.size(), &problem, maxSide, cancel);
    // The status stays 200, so only the null picture and this text show the failure.
    if (!answer.picture) answer.error = "image not decoded: " + problem;
    answer.body.clear();  // the picture is what the caller gets
    answer.body.shrink_to_fit();
  }
}

}  // namespace engine
