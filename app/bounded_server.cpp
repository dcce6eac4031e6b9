#include "app/bounded_server.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

namespace app {

namespace {

using Clock = std::chrono::steady_clock;

// Set by the routing check of the request being served on this thread: its connection must close
// after the answer (an unread body must never be taken for the next request).
thread_local bool closeAfterAnswer = false;

void Address(socket_t sock, bool peer, std::string& ip, int& port) {
  sockaddr_storage address{};
  socklen_t length = sizeof address;
  int rc = peer ? getpeername(sock, reinterpret_cast<sockaddr*>(&address), &length)
                : getsockname(sock, reinterpret_cast<sockaddr*>(&address), &length);
  ip.clear();
  port = 0;
  if (rc != 0) return;
  char text[INET6_ADDRSTRLEN] = {};
  if (address.ss_family == AF_INET) {
    auto* in = reinterpret_cast<sockaddr_in*>(&address);
    inet_ntop(AF_INET, &in->sin_addr, text, sizeof text);
    port = ntohs(in->sin_port);
  } else if (address.ss_family == AF_INET6) {
    auto* in = reinterpret_cast<sockaddr_in6*>(&address);
    inet_ntop(AF_INET6, &in->sin6_addr, text, sizeof text);
    port = ntohs(in->sin6_port);
  }
  ip = text;
}

// A connection's socket as the HTTP library reads and writes it, with every wait bounded by the
// deadline of the request under way and cut short when the server stops.
class DeadlineStream : public httplib::Stream {
 public:
  DeadlineStream(socket_t sock, int stopFd, size_t maxRequestBytes)
      : sock_(sock), stopFd_(stopFd), maxRequestBytes_(maxRequestBytes) {}

  void StartRequest(Clock::time_point deadline) {
    deadline_ = deadline;
    bytesRead_ = 0;
  }
  // Waits until the socket has something to read, the time is up or the server stops.
  bool WaitReadable(Clock::time_point until) const { return Wait(POLLIN, until); }

  bool is_readable() const override { return Wait(POLLIN, deadline_); }
  bool is_writable() const override { return Wait(POLLOUT, deadline_); }

  ssize_t read(char* ptr, size_t size) override {
    // A request is a line and a few headers: past the cap it is not one.
    if (bytesRead_ >= maxRequestBytes_) return -1;
    size = std::min(size, maxRequestBytes_ - bytesRead_);
    if (!is_readable()) return -1;
    ssize_t n;
    do {
      n = ::recv(sock_, ptr, size, 0);
    } while (n < 0 && errno == EINTR);
    if (n > 0) bytesRead_ += static_cast<size_t>(n);
    return n;
  }

  ssize_t write(const char* ptr, size_t size) override {
    if (!is_writable()) return -1;
    ssize_t n;
    do {
      n = ::send(sock_, ptr, size, MSG_NOSIGNAL);
    } while (n < 0 && errno == EINTR);
    return n;
  }

  void get_remote_ip_and_port(std::string& ip, int& port) const override {
    Address(sock_, true, ip, port);
  }
  void get_local_ip_and_port(std::string& ip, int& port) const override {
    Address(sock_, false, ip, port);
  }
  socket_t socket() const override { return sock_; }

 private:
  bool Wait(short events, Clock::time_point until) const {
    for (;;) {
      auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now());
      if (left.count() <= 0) return false;
      pollfd fds[2] = {{sock_, events, 0}, {stopFd_, POLLIN, 0}};
      int rc = ::poll(fds, 2, static_cast<int>(left.count()) + 1);
      if (rc < 0 && errno == EINTR) continue;
      if (rc <= 0 || fds[1].revents != 0) return false;
      // An error or hang-up counts as ready: the read or write then reports it.
      return fds[0].revents != 0;
    }
  }

  socket_t sock_;
  int stopFd_;
  size_t maxRequestBytes_;
  size_t bytesRead_ = 0;
  Clock::time_point deadline_ = Clock::now();
};

}  // namespace

BoundedServer::BoundedServer(Limits limits) : limits_(limits) {
  if (::pipe2(stopPipe_, O_CLOEXEC) != 0) stopPipe_[0] = stopPipe_[1] = -1;
  const size_t workers = limits_.workers;
  new_task_queue = [workers] { return new httplib::ThreadPool(workers); };
  set_payload_max_length(0);
  // Checked before any body could be read: GET and HEAD only, and never with a body.
  set_pre_routing_handler([](const httplib::Request& req, httplib::Response& res) {
    if (req.method != "GET" && req.method != "HEAD") {
      closeAfterAnswer = true;
      res.status = 405;
      res.set_header("Allow", "GET, HEAD");
      res.set_header("Connection", "close");
      res.set_content("only GET and HEAD are served\n", "text/plain");
      return HandlerResponse::Handled;
    }
    const bool hasBody =
        req.has_header("Transfer-Encoding") ||
        (req.has_header("Content-Length") && req.get_header_value("Content-Length") != "0");
    if (hasBody) {
      closeAfterAnswer = true;
      res.status = 400;
      res.set_header("Connection", "close");
      res.set_content("a request here carries no body\n", "text/plain");
      return HandlerResponse::Handled;
    }
    return HandlerResponse::Unhandled;
  });
}

BoundedServer::~BoundedServer() {
  StopNow();
  for (int fd : stopPipe_) {
    if (fd >= 0) ::close(fd);
  }
}

void BoundedServer::StopNow() {
  if (!stopping_.exchange(true) && stopPipe_[1] >= 0) {
    char byte = 1;
    (void)!::write(stopPipe_[1], &byte, 1);  // never read: the pipe stays readable for good
  }
  stop();
}

bool BoundedServer::process_and_close_socket(socket_t sock) {
  DeadlineStream stream(sock, stopPipe_[0], limits_.maxRequestBytes);
  bool served = false;
  for (size_t n = 0; n < limits_.requestsPerConnection && !stopping_; ++n) {
    // The first request's time runs from the connection; a later one's from its first byte,
    // which must come within the keep-alive wait.
    if (n == 0) {
      stream.StartRequest(Clock::now() + limits_.request);
      if (!stream.is_readable()) break;
    } else {
      if (!stream.WaitReadable(Clock::now() + limits_.keepAlive)) break;
      stream.StartRequest(Clock::now() + limits_.request);
    }
    closeAfterAnswer = false;
    bool closed = false;
    const bool last = n + 1 == limits_.requestsPerConnection;
    served = process_request(stream, last, closed, nullptr);
    if (!served || closed || closeAfterAnswer) break;
  }
  ::shutdown(sock, SHUT_RDWR);
  ::close(sock);
  return served;
}

}  // namespace app
