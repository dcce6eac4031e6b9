#pragma once
// The local cross-promotion icon server: serves an icon list and its pictures from a folder on
// 127.0.0.1, so the game's icon fetch can be tried without any outside service.
//
// Folder layout: list.json (a JSON array of flat records: id, bundle_id, image_url, active,
// image_link, hit_link) and icons/<name>.png. In list.json the text "{base}" stands for the
// server's own address (http://127.0.0.1:<port>), so one folder works on any port.

#include <cstddef>
#include <initializer_list>
#include <memory>
#include <ostream>
#include <string>
#include <thread>

namespace app {

class BoundedServer;

class PromoServer {
 public:
  explicit PromoServer(std::string dir);
  ~PromoServer();
  PromoServer(const PromoServer&) = delete;
  PromoServer& operator=(const PromoServer&) = delete;

  // Binds 127.0.0.1:port (0 picks a free port) and serves on a thread of its own. False, with a
  // reason in *error, when the folder has no list.json or the port cannot be bound. Only GET and
  // HEAD are answered; each request has 2 s from its first byte to its answer, a connection
  // serves at most 10, and Stop ends every connection at once.
  bool Start(int port, std::string* error);
  void Stop();
  int Port() const { return port_; }
  // http://127.0.0.1:<port>
  std::string Base() const;
  std::string ListUrl() const { return Base() + "/list"; }

 private:
  std::string dir_;
  // The served folder, opened once: every file is opened relative to it, one name at a time,
  // never through a link.
  int dirFd_ = -1;
  int port_ = 0;
  std::unique_ptr<BoundedServer> server_;
  std::thread thread_;
};

// `swordplay promo-server`: prints "SWORDPLAY_PROMO_LIST_URL=<list address>" on `out` and serves
// until SIGINT or SIGTERM. Returns 0 after a clean stop, 2 for a bad folder or port, 1 when the
// port cannot be bound.
int RunPromoServer(const std::string& dir, int port, std::ostream& out);

// Reads `names` (a folder path, one name at a time, the last the file) below the folder open as
// `dirFd`, never through a link, a regular file of at most `maxBytes` (what the game's client
// accepts by default). Shared with `swordplay serve-web`.
bool ReadFileBeneath(int dirFd, std::initializer_list<std::string> names, std::string* content,
                     size_t maxBytes = 8u << 20);

// Writes a sample folder: four records (one switched off) and 64x64 single-colour icons.
bool WriteSamplePromoFolder(const std::string& dir);

// The sample folder written at build time, used when no folder is given.
std::string DefaultPromoFolder();

}  // namespace app
