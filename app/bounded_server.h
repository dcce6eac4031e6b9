#pragma once
// An HTTP server for clients that may be hostile: each request must arrive and be answered within
// a deadline of its own, a connection serves a few requests at most, only GET and HEAD without a
// body are accepted, and stopping closes every connection at once. Routes are added as on any
// server of the HTTP library.

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <cstddef>

namespace app {

class BoundedServer : public httplib::Server {
 public:
  struct Limits {
    // From the first byte of a request to the last byte of its answer.
    std::chrono::milliseconds request{2000};
    // How long an open connection may wait for its next request.
    std::chrono::milliseconds keepAlive{1000};
    size_t requestsPerConnection = 10;
    // The request line and headers together; no request may carry a body.
    size_t maxRequestBytes = 16u << 10;
    // Connections served at the same time; more wait to be accepted.
    size_t workers = 32;
  };

  explicit BoundedServer(Limits limits);
  ~BoundedServer() override;
  BoundedServer(const BoundedServer&) = delete;
  BoundedServer& operator=(const BoundedServer&) = delete;

  // Stops listening and ends every open connection at once (a request half read or half answered
  // is dropped). Safe to call more than once.
  void StopNow();

 private:
  bool process_and_close_socket(socket_t sock) override;

  Limits limits_;
  // Written once, when stopping; every connection waits on its read end too, so all wake at once.
  int stopPipe_[2] = {-1, -1};
  std::atomic<bool> stopping_{false};
};

}  // namespace app
