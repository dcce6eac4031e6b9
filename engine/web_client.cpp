#include "engine/web_client.h"

#include <curl/curl.h>

#include <algorithm>

namespace engine {

namespace {

constexpr long kMaxConnections = 8;  // more requests than this queue inside libcurl

void GlobalInit() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Only http and https are fetched. Checking here, before libcurl sees the address, means a
// file:// or ftp:// address never causes any I/O; libcurl's own protocol lists back this up and
// cover every redirect.
std::string CheckScheme(const std::string& url) {
  CURLU* parsed = curl_url();
  if (!parsed) return "out of memory";
  char* scheme = nullptr;
  const bool understood =
      curl_url_set(parsed, CURLUPART_URL, url.c_str(), CURLU_NON_SUPPORT_SCHEME) == CURLUE_OK &&
      curl_url_get(parsed, CURLUPART_SCHEME, &scheme, 0) == CURLUE_OK;
  std::string problem = understood ? CheckWebScheme(scheme, url) : MalformedUrl(url);
  curl_free(scheme);
  curl_url_cleanup(parsed);
  return problem;
}

}  // namespace

// One transfer as the worker sees it. The request it serves is touched on the main thread only.
struct WebClient::Transfer {
  std::shared_ptr<WebRequest> request;
  std::string url;
  bool image = false;
  int maxSide = kMaxPngSide;
  size_t maxBody = 0;
  CURL* easy = nullptr;
  char errorBuffer[CURL_ERROR_SIZE] = {};
  bool tooLarge = false;
  // Written by the worker before the transfer is handed to the main thread.
  WebAnswer answer;
};

// Counts bytes as they arrive: a body that passes the cap aborts the transfer, so an endless
// stream costs at most the cap in memory.
size_t WebClient::OnBody(char* data, size_t size, size_t count, void* user) {
  auto* transfer = static_cast<Transfer*>(user);
  size_t n = size * count;
  if (OverBodyCap(transfer->answer.body.size() + n, transfer->maxBody)) {
    transfer->tooLarge = true;
    return 0;  // n > 0 here, so libcurl reads this as a write failure and aborts
  }
  transfer->answer.body.append(data, n);
  return n;
}

WebClient::WebClient(WebLimits limits) : limits_(limits) {
  GlobalInit();
  CURLM* multi = curl_multi_init();
  multi_ = multi;
  if (multi) {
    curl_multi_setopt(multi, CURLMOPT_MAX_TOTAL_CONNECTIONS, kMaxConnections);
    worker_ = std::thread([this] { Run(); });
  }
}

WebClient::~WebClient() {
  cancel_ = true;
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  if (multi_) curl_multi_wakeup(static_cast<CURLM*>(multi_));
  if (worker_.joinable()) worker_.join();
  // Anything not delivered ends as a network error so that a request kept elsewhere reads as
  // finished rather than pending forever.
  Pump(false);
  for (auto* queue : {&submitted_, &running_, &starting_}) {
    for (auto& t : *queue) t->request->Take(NetworkFailure("request cancelled"));
  }
  if (multi_) curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

std::shared_ptr<WebRequest> WebClient::Start(std::string url, bool image, int maxSide) {
  std::shared_ptr<WebRequest> request(new WebRequest(url, image));
  auto transfer = std::make_unique<Transfer>();
  transfer->request = request;
  transfer->url = std::move(url);
  transfer->image = image;
  transfer->maxSide = maxSide;
  transfer->maxBody = limits_.maxBodyBytes;
  ++inFlight_;
  std::string problem = multi_ ? CheckScheme(transfer->url) : "web client unavailable";
  std::lock_guard lock(mutex_);
  if (!problem.empty()) {
    // Refused without any I/O; delivered at the next frame boundary like any other result.
    transfer->answer = NetworkFailure(std::move(problem));
    completed_.push_back(std::move(transfer));
    finished_.notify_all();
    return request;
  }
  submitted_.push_back(std::move(transfer));
  curl_multi_wakeup(static_cast<CURLM*>(multi_));
  return request;
}

void WebClient::Pump(bool waitForInFlight) {
  {
    std::unique_lock lock(mutex_);
    // No wall-clock cap: how long a server takes must not decide which frame sees its answer.
    // Every transfer ends within its limits (connect, stall and total time), so this ends too.
    if (waitForInFlight && inFlight_ > 0) {
      finished_.wait(lock, [this] { return completed_.size() >= inFlight_; });
    }
    delivering_.swap(completed_);
  }
  for (auto& t : delivering_) {
    t->request->Take(std::move(t->answer));
    --inFlight_;
  }
  delivering_.clear();
}

void WebClient::Run() {
  auto* multi = static_cast<CURLM*>(multi_);
  for (;;) {
    {
      std::lock_guard lock(mutex_);
      if (stopping_) break;
      starting_.swap(submitted_);
    }
    AddTransfers(starting_);
    int running = 0;
    curl_multi_perform(multi, &running);
    int queued = 0;
    while (CURLMsg* message = curl_multi_info_read(multi, &queued)) {
      if (message->msg != CURLMSG_DONE) continue;
      char* transfer = nullptr;
      curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &transfer);
      Finish(reinterpret_cast<Transfer*>(transfer), message->data.result);
    }
    curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
  }
  for (auto& t : running_) {
    curl_multi_remove_handle(multi, t->easy);
    curl_easy_cleanup(t->easy);
    t->easy = nullptr;
  }
}

void WebClient::AddTransfers(std::vector<std::unique_ptr<Transfer>>& queue) {
  auto* multi = static_cast<CURLM*>(multi_);
  for (auto& t : queue) {
    CURL* easy = curl_easy_init();
    if (!easy) {
      t->answer = NetworkFailure("out of memory");
      Complete(std::move(t));
      continue;
    }
    t->easy = easy;
    curl_easy_setopt(easy, CURLOPT_URL, t->url.c_str());
    curl_easy_setopt(easy, CURLOPT_PRIVATE, t.get());
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, t->errorBuffer);
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, static_cast<long>(limits_.maxRedirects));
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT, limits_.connectTimeoutSeconds);
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, limits_.stallSeconds);
    // A server trickling a byte now and then passes the stall limit; this one it cannot.
    curl_easy_setopt(easy, CURLOPT_TIMEOUT, limits_.totalSeconds);
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(t->maxBody));
    curl_easy_setopt(easy, CURLOPT_USERAGENT, "swordplay");
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &WebClient::OnBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, t.get());
    if (curl_multi_add_handle(multi, easy) != CURLM_OK) {
      curl_easy_cleanup(easy);
      t->easy = nullptr;
      t->answer = NetworkFailure("could not start the transfer");
      Complete(std::move(t));
      continue;
    }
    running_.push_back(std::move(t));
  }
  queue.clear();
}

void WebClient::Finish(Transfer* transfer, int curlCode) {
  auto found = std::find_if(running_.begin(), running_.end(),
                            [transfer](const auto& t) { return t.get() == transfer; });
  if (found == running_.end()) return;
  std::unique_ptr<Transfer> t = std::move(*found);
  running_.erase(found);
  curl_multi_remove_handle(static_cast<CURLM*>(multi_), t->easy);
  auto code = static_cast<CURLcode>(curlCode);
  if (code != CURLE_OK && (t->tooLarge || code == CURLE_FILESIZE_EXCEEDED)) {
    FailBodyTooLarge(t->answer, t->maxBody);
  } else if (code != CURLE_OK) {
    t->answer = NetworkFailure(t->errorBuffer[0] ? t->errorBuffer : curl_easy_strerror(code));
  } else {
    curl_easy_getinfo(t->easy, CURLINFO_RESPONSE_CODE, &t->answer.status);
    SettleAnswer(t->answer, t->image, t->maxSide, &cancel_);
  }
  curl_easy_cleanup(t->easy);
  t->easy = nullptr;
  Complete(std::move(t));
}

void WebClient::Complete(std::unique_ptr<Transfer> transfer) {
  std::lock_guard lock(mutex_);
  completed_.push_back(std::move(transfer));
  finished_.notify_all();
}

}  // namespace engine
