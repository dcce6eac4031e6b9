/*
 * Serves the built web page and the promo icons over HTTP until SIGINT or SIGTERM arrives.
 * RunServeWeb checks the options, opens both folders once, sets up the routes, binds the port and
 * then listens on a second thread, while the calling thread waits for the stop flag. The routes
 * read files through the open folder descriptors, and the icon list gets its links from
 * BaseForHost. The result is 2 for a bad port or page folder, 1 when the port cannot be bound and
 * 0 after a requested stop.
 */
#include "app/serve_web.h"

#include <fcntl.h>
#include <httplib.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <thread>

#include "app/bounded_server.h"
#include "app/promo_server.h"

namespace app {

namespace fs = std::filesystem;

namespace {

constexpr size_t kMaxPageFile = 64u << 20;  // the module and its data, with room to grow

// The page's own files, by extension; anything else in the folder is not served.
const char* ContentType(const std::string& name) {
  // The name must be longer than the suffix, so a file called just ".js" has no type. Case counts.
  auto ends = [&](const char* suffix) {
    const std::string s(suffix);
    return name.size() > s.size() && name.compare(name.size() - s.size(), s.size(), s) == 0;
  };
  if (ends(".html")) return "text/html; charset=utf-8";
  if (ends(".js")) return "text/javascript";
  if (ends(".wasm")) return "application/wasm";
  if (ends(".data")) return "application/octet-stream";
  return nullptr;
}

// The search goes on behind the inserted text, so a `to` that contains `from` is not replaced
// again. `from` must not be empty, or the loop would not end.
void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
}

// The one thing the signal handler touches; sig_atomic_t is the type a handler may write.
volatile std::sig_atomic_t stopRequested = 0;
void OnStopSignal(int) { stopRequested = 1; }

// Owns the descriptor, which stays -1 when the folder cannot be opened. A copy would close it
// twice.
struct Folder {
  int fd = -1;
  explicit Folder(const std::string& path)
      : fd(::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {}
  ~Folder() {
    if (fd >= 0) ::close(fd);
  }
};

}  // namespace

// Links built from the Host header lead back to the name the client itself used. Characters
// outside this set, quotes among them, give the fallback, so the header cannot break the JSON it
// goes into. Brackets and colons are for IPv6 and ports.
std::string BaseForHost(const std::string& hostHeader, const std::string& fallback) {
  if (hostHeader.empty() || hostHeader.size() > 255) return fallback;
  for (char c : hostHeader) {
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                    c == '.' || c == '-' || c == ':' || c == '[' || c == ']';
    if (!ok) return fallback;
  }
  return "http://" + hostHeader;
}

int RunServeWeb(const ServeWebOptions& options, std::ostream& out) {
  if (options.port < 0 || options.port > 65535) {
    out << "serve-web: port " << options.port << " is out of range (0-65535)" << std::endl;
    return 2;
  }
  std::error_code ec;
  if (!fs::is_regular_file(fs::path(options.dir) / "index.html", ec)) {
    out << "serve-web: no index.html in folder \"" << options.dir
        << "\" (`make web` builds it into build-web/)" << std::endl;
    return 2;
  }
  const std::string promoDir = options.promoDir.empty() ? DefaultPromoFolder() : options.promoDir;
  // Declared before the server, so both are destroyed after it; its handlers hold references to
  // them.
  Folder page(options.dir), promo(promoDir);
  if (page.fd < 0) {
    out << "serve-web: cannot open folder \"" << options.dir << "\"" << std::endl;
    return 2;
  }
  if (promo.fd < 0) {
    out << "serve-web: no icon folder \"" << promoDir << "\"; the page is served without icons"
        << std::endl;
  }

  BoundedServer server(BoundedServer::Limits{});
  server.set_socket_options([](socket_t sock) {
    int yes = 1;
    setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
  });
  // Captured by reference and filled in once the port is known, before the listening thread
  // starts.
  std::string fallbackBase;
  // Comes before the page route, whose pattern also fits "/list".
  server.Get("/list", [&](const httplib::Request& req, httplib::Response& res) {
    std::string list;
    if (!ReadFileBeneath(promo.fd, {"list.json"}, &list)) {
      res.status = 404;
      res.set_content("no icon list\n", "text/plain");
      return;
    }
    ReplaceAll(list, "{base}", BaseForHost(req.get_header_value("Host"), fallbackBase));
    res.set_content(list, "application/json");
  });
  server.Get(R"(/icons/([A-Za-z0-9_-][A-Za-z0-9._-]*\.png))",
             [&](const httplib::Request& req, httplib::Response& res) {
               std::string picture;
               if (!ReadFileBeneath(promo.fd, {"icons", req.matches[1].str()}, &picture)) {
                 res.status = 404;
                 res.set_content("no such icon\n", "text/plain");
                 return;
               }
               res.set_content(picture, "image/png");
             });
  // Plain names of the page's folder only: no slash can match, nothing below or above is reached.
  server.Get(R"(/([A-Za-z0-9_-][A-Za-z0-9._-]*)?)", [&](const httplib::Request& req,
                                                        httplib::Response& res) {
    // The group is optional: a plain "/" leaves it unmatched.
    const std::string name = req.matches[1].matched ? req.matches[1].str() : "index.html";
    const char* type = ContentType(name);
    std::string body;
    // A file of an unlisted type is refused before it is read.
    if (!type || !ReadFileBeneath(page.fd, {name}, &body, kMaxPageFile)) {
      res.status = 404;
      res.set_content("not found\n", "text/plain");
      return;
    }
    res.set_header("Cache-Control", "no-cache");
    res.set_content(body, type);
  });

  int bound = options.port;
  if (options.port == 0) {
    bound = server.bind_to_any_port(options.host);
  } else if (!server.bind_to_port(options.host, options.port)) {
    bound = -1;
  }
  if (bound <= 0) {
    out << "serve-web: cannot listen on " << options.host << ":" << options.port << std::endl;
    return 1;
  }
  const bool v6 = options.host.find(':') != std::string::npos;
  const std::string shown = v6 ? "[" + options.host + "]" : options.host;
  fallbackBase = "http://" + shown + ":" + std::to_string(bound);

  // Cleared for a second call in the same process, which would otherwise stop at once.
  stopRequested = 0;
  struct sigaction action = {};
  action.sa_handler = OnStopSignal;
  sigemptyset(&action.sa_mask);
  struct sigaction oldInt = {}, oldTerm = {};
  sigaction(SIGINT, &action, &oldInt);
  sigaction(SIGTERM, &action, &oldTerm);
  std::thread thread([&server] { server.listen_after_bind(); });
  out << "serve-web: the game at " << fallbackBase << "/" << std::endl;
  if (options.host == "0.0.0.0" || options.host == "::") {
    out << "serve-web: from a phone on the same network, open http://<this machine's address>:"
        << bound << "/" << std::endl;
  }
  while (!stopRequested) std::this_thread::sleep_for(std::chrono::milliseconds(50));
  // Ends the listening so that join can return; the thread must be joined before it and the server
  // are destroyed.
  server.StopNow();
  thread.join();
  sigaction(SIGINT, &oldInt, nullptr);
  sigaction(SIGTERM, &oldTerm, nullptr);
  return 0;
}

}  // namespace app
