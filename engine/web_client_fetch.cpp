// The web client of the browser build: the same interface and limits as the libcurl client
// (engine/web_client.cpp), on the browser's fetch (emscripten_fetch). Results arrive between
// frames, from the browser's event loop, and reach their requests at the next frame boundary
// (Pump), as natively. Where the browser tells less than libcurl (why a connection failed), the
// message says what is known: the host and port that gave no answer.
#if defined(__EMSCRIPTEN__)

#include <emscripten.h>
#include <emscripten/fetch.h>

#include <algorithm>
#include <cstring>

#include "engine/web_client.h"

namespace engine {

namespace {

// The scheme of an address, lower case, or empty when it has none ("x:" at its start).
std::string SchemeOf(const std::string& url) {
  const std::size_t colon = url.find(':');
  if (colon == std::string::npos || colon == 0) return {};
  std::string scheme;
  for (std::size_t i = 0; i < colon; ++i) {
    char c = url[i];
    const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    const bool other = (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.';
    if (!letter && !(i > 0 && other)) return {};
    scheme += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  }
  return scheme;
}

// As the libcurl client refuses: only http and https, with a host, are fetched.
std::string CheckScheme(const std::string& url) {
  const std::string scheme = SchemeOf(url);
  if (std::string problem = CheckWebScheme(scheme, url); !problem.empty()) return problem;
  if (url.compare(scheme.size(), 3, "://") != 0 || url.size() == scheme.size() + 3) {
    return MalformedUrl(url);
  }
  return {};
}

// "host port N" of an http(s) address, the port filled in from the scheme when not given.
std::string HostAndPort(const std::string& url) {
  const std::string scheme = SchemeOf(url);
  std::size_t start = scheme.size() + 3;
  std::size_t end = url.find_first_of("/?#", start);
  std::string authority = url.substr(start, end == std::string::npos ? end : end - start);
  if (std::size_t at = authority.rfind('@'); at != std::string::npos) authority.erase(0, at + 1);
  std::string host = authority, port = scheme == "https" ? "443" : "80";
  const std::size_t close = authority.rfind(']');
  const std::size_t colon = authority.rfind(':');
  if (colon != std::string::npos && (close == std::string::npos || colon > close)) {
    host = authority.substr(0, colon);
    port = authority.substr(colon + 1);
  }
  if (host.size() > 1 && host.front() == '[' && host.back() == ']') {
    host = host.substr(1, host.size() - 2);
  }
  return host + " port " + port;
}

// Whether this JavaScript host can make web requests (a page can; node, which runs the scenario
// runner, cannot).
bool CanFetch() {
  return EM_ASM_INT({ return typeof XMLHttpRequest == 'undefined' ? 0 : 1; }) != 0;
}

// What a fetch callback finds through its userData. A client that goes away leaves its tickets
// orphaned rather than freed: the browser still calls back once for each, and that call frees it.
struct Ticket {
  WebClient* client = nullptr;
  void* transfer = nullptr;
};

}  // namespace

struct WebClient::Transfer {
  std::shared_ptr<WebRequest> request;
  std::string url;
  bool image = false;
  int maxSide = kMaxPngSide;
  size_t maxBody = 0;
  Ticket* ticket = nullptr;
  WebAnswer answer;
};

size_t WebClient::OnBody(char*, size_t, size_t, void*) { return 0; }  // libcurl's; unused here

// No libcurl handle and no worker here: the browser runs the transfers.
WebClient::WebClient(WebLimits limits) : limits_(limits) { multi_ = nullptr; }

WebClient::~WebClient() {
  cancel_ = true;
  stopping_ = true;
  for (auto& t : running_) t->ticket->client = nullptr;
  Pump(false);
  for (auto* queue : {&running_, &completed_}) {
    for (auto& t : *queue) t->request->Take(NetworkFailure("request cancelled"));
  }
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
  std::string problem = CheckScheme(transfer->url);
  if (problem.empty() && !CanFetch()) {
    problem = "Failed to connect to " + HostAndPort(transfer->url) +
              ": this build makes web requests only in a browser";
  }
  if (!problem.empty()) {
    // Refused without any I/O; delivered at the next frame boundary like any other result.
    transfer->answer = NetworkFailure(std::move(problem));
    completed_.push_back(std::move(transfer));
    return request;
  }

  // Lambdas of a member function may reach the client's private parts; these are plain
  // functions for the browser to call.
  auto done = [](emscripten_fetch_t* fetch) {
    auto* ticket = static_cast<Ticket*>(fetch->userData);
    if (ticket->client) {
      ticket->client->Finish(static_cast<Transfer*>(ticket->transfer),
                             static_cast<int>(reinterpret_cast<std::uintptr_t>(fetch)));
    } else {
      emscripten_fetch_close(fetch);
    }
    delete ticket;
  };
  // A body announced or grown past the cap marks the answer too large; the transfer itself runs
  // on to its end or its timeout. It is not cut short here: Debian's emscripten (3.1.6) frees a
  // running fetch in emscripten_fetch_close (after a synchronous onerror) but leaves the
  // browser's request going, whose later events would write into the freed fetch.
  auto progress = [](emscripten_fetch_t* fetch) {
    auto* ticket = static_cast<Ticket*>(fetch->userData);
    if (!ticket->client) return;
    auto* t = static_cast<Transfer*>(ticket->transfer);
    if (OverBodyCap(fetch->totalBytes, t->maxBody) ||
        OverBodyCap(fetch->dataOffset + fetch->numBytes, t->maxBody)) {
      t->maxBody = 0;  // marks "too large" for Finish
    }
  };
  auto* ticket = new Ticket{this, transfer.get()};
  transfer->ticket = ticket;
  emscripten_fetch_attr_t attr;
  emscripten_fetch_attr_init(&attr);
  std::strcpy(attr.requestMethod, "GET");
  attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
  attr.timeoutMSecs = static_cast<unsigned long>(limits_.totalSeconds) * 1000u;
  attr.userData = ticket;
  attr.onsuccess = done;
  attr.onerror = done;
  attr.onprogress = progress;
  running_.push_back(std::move(transfer));
  emscripten_fetch(&attr, running_.back()->url.c_str());
  return request;
}

void WebClient::Pump(bool /*waitForInFlight*/) {
  // The browser delivers between frames; a frame never waits for it.
  delivering_.swap(completed_);
  for (auto& t : delivering_) {
    t->request->Take(std::move(t->answer));
    --inFlight_;
  }
  delivering_.clear();
}

void WebClient::Run() {}

void WebClient::AddTransfers(std::vector<std::unique_ptr<Transfer>>&) {}

// `fetchBits` is the finished emscripten_fetch_t, passed through the libcurl client's signature.
void WebClient::Finish(Transfer* transfer, int fetchBits) {
  auto* fetch = reinterpret_cast<emscripten_fetch_t*>(static_cast<std::uintptr_t>(fetchBits));
  auto found = std::find_if(running_.begin(), running_.end(),
                            [transfer](const auto& t) { return t.get() == transfer; });
  if (found == running_.end()) {
    emscripten_fetch_close(fetch);
    return;
  }
  std::unique_ptr<Transfer> t = std::move(*found);
  running_.erase(found);
  if (t->maxBody == 0 || OverBodyCap(fetch->numBytes, limits_.maxBodyBytes)) {
    FailBodyTooLarge(t->answer, limits_.maxBodyBytes);
  } else if (fetch->status == 0) {
    t->answer = NetworkFailure("Failed to connect to " + HostAndPort(t->url) +
                               ": the browser gives no reason");
  } else {
    t->answer.status = fetch->status;
    // The browser's body of an answer other than 200 is not kept.
    if (t->answer.status == 200)
      t->answer.body.assign(fetch->data, static_cast<size_t>(fetch->numBytes));
    SettleAnswer(t->answer, t->image, t->maxSide, &cancel_);
  }
  emscripten_fetch_close(fetch);
  Complete(std::move(t));
}

void WebClient::Complete(std::unique_ptr<Transfer> transfer) {
  completed_.push_back(std::move(transfer));
}

}  // namespace engine

#endif
