#pragma once
// Web requests: GET text and GET image over http and https, run by libcurl on a worker thread.
// Results reach the main thread only at a frame boundary (WebClient::Pump), so routines waiting on
// a request always resume on the main thread.

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/operation.h"
#include "engine/png_image.h"
#include "engine/texture.h"
#include "engine/web_request_limits.h"

namespace engine {

class WebClient;

class WebRequest : public Operation {
 public:
  bool IsDone() const override { return done_; }
  const std::string& Url() const { return url_; }
  // Connection, protocol or limit failure (libcurl error, refused scheme, body too large).
  bool NetworkError() const { return networkError_; }
  // HTTP status of the final response; 0 on a network error.
  long Status() const { return status_; }
  // libcurl's message for a network failure, "HTTP <status>" for a status other than 200, the
  // decoder's reason for an image that does not decode; empty on success.
  const std::string& Error() const { return error_; }
  // Done, no network error, status 200 and, for images, decoded.
  bool Succeeded() const {
    return done_ && !networkError_ && status_ == 200 && (!wantsImage_ || image_ != nullptr);
  }
  const std::string& Text() const { return text_; }
  // The decoded picture of a successful image request, else null.
  std::shared_ptr<const Texture> Image() const { return image_; }

 private:
  friend class WebClient;
  WebRequest(std::string url, bool image) : url_(std::move(url)), wantsImage_(image) {}
  // At a frame boundary: the answer becomes the request's and the request is done.
  void Take(WebAnswer&& answer) {
    networkError_ = answer.networkError;
    status_ = answer.networkError ? 0 : answer.status;
    error_ = std::move(answer.error);
    text_ = std::move(answer.body);
    image_ = std::move(answer.picture);
    done_ = true;
  }

  std::string url_;
  bool wantsImage_;
  bool done_ = false;
  bool networkError_ = false;
  long status_ = 0;
  std::string error_;
  std::string text_;
  std::shared_ptr<const Texture> image_;
};

class WebClient {
 public:
  explicit WebClient(WebLimits limits = {});
  // Cancels transfers in flight at once and joins the worker; requests never delivered end as
  // network errors ("request cancelled").
  ~WebClient();
  WebClient(const WebClient&) = delete;
  WebClient& operator=(const WebClient&) = delete;

  std::shared_ptr<WebRequest> GetText(std::string url) { return Start(std::move(url), false, 0); }
  // The body is decoded as PNG; a picture that does not decode, or has a side over `maxSide`,
  // fails the request (the check comes before any pixel buffer exists).
  std::shared_ptr<WebRequest> GetImage(std::string url, int maxSide = kMaxPngSide) {
    return Start(std::move(url), true, maxSide);
  }

  // Main thread, at each frame boundary: hands finished transfers to their requests (their done
  // flag flips here and nowhere else). With waitForInFlight (headless runs) it first waits until
  // every request in flight has finished or failed, however long that takes within the limits
  // above: a request is then always answered at the frame boundary that follows it, so one
  // script gives one trace whatever the server's speed. Without it (the window) it never waits.
  void Pump(bool waitForInFlight);
  // Requests issued and not yet delivered.
  size_t InFlight() const { return inFlight_; }

 private:
  struct Transfer;

  std::shared_ptr<WebRequest> Start(std::string url, bool image, int maxSide);
  void Run();
  void AddTransfers(std::vector<std::unique_ptr<Transfer>>& queue);
  void Finish(Transfer* transfer, int curlCode);
  void Complete(std::unique_ptr<Transfer> transfer);
  static size_t OnBody(char* data, size_t size, size_t count, void* user);

  WebLimits limits_;
  void* multi_ = nullptr;  // CURLM*, used by the worker only (curl_multi_wakeup is thread-safe)
  size_t inFlight_ = 0;    // main thread

  // Set when the client goes away: a picture being decoded on the worker gives up at once.
  std::atomic<bool> cancel_{false};
  std::mutex mutex_;
  std::condition_variable finished_;
  bool stopping_ = false;                              // guarded by mutex_
  std::vector<std::unique_ptr<Transfer>> submitted_;   // guarded by mutex_: not yet started
  std::vector<std::unique_ptr<Transfer>> completed_;   // guarded by mutex_: awaiting delivery
  std::vector<std::unique_ptr<Transfer>> delivering_;  // main thread: swapped with completed_
  std::vector<std::unique_ptr<Transfer>> starting_;    // worker: swapped with submitted_
  std::vector<std::unique_ptr<Transfer>> running_;     // worker: transfers inside the multi
  std::thread worker_;
};

}  // namespace engine
