#include "app/promo_server.h"

#include <fcntl.h>
#include <httplib.h>
#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/bounded_server.h"
#include "engine/png_image.h"
#include "engine/regular_file.h"

namespace app {

namespace fs = std::filesystem;

namespace {

constexpr const char* kHost = "127.0.0.1";

void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
}

}  // namespace

// Reads `names` (a folder path, one name at a time, the last the file) below the folder open as
// `dirFd`. No step follows a link, and the opened file itself must be a regular file of sane
// size, so swapping a file or folder for a link while requests run serves nothing outside.
bool ReadFileBeneath(int dirFd, std::initializer_list<std::string> names, std::string* content,
                     size_t maxBytes) {
  if (dirFd < 0) return false;
  int folder = dirFd;
  bool ok = false;
  size_t left = names.size();
  for (const std::string& name : names) {
    if (--left == 0) {
      engine::RegularFileRead read =
          engine::ReadRegularFileAt(folder, name, maxBytes, *content, engine::LinkPolicy::Refuse);
      ok = read.result == engine::RegularFileRead::Result::Read;
      break;
    }
    int next = ::openat(folder, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (folder != dirFd) ::close(folder);
    if (next < 0) return false;
    folder = next;
  }
  if (folder != dirFd) ::close(folder);
  return ok;
}

PromoServer::PromoServer(std::string dir) : dir_(std::move(dir)) {}

PromoServer::~PromoServer() {
  Stop();
  if (dirFd_ >= 0) ::close(dirFd_);
}

std::string PromoServer::Base() const {
  return std::string("http://") + kHost + ":" + std::to_string(port_);
}

bool PromoServer::Start(int port, std::string* error) {
  auto fail = [error](std::string text) {
    if (error) *error = std::move(text);
    return false;
  };
  if (server_) return fail("already serving");
  if (port < 0 || port > 65535) return fail("port " + std::to_string(port) + " is out of range");
  std::error_code ec;
  if (!fs::is_regular_file(fs::path(dir_) / "list.json", ec)) {
    return fail("no list.json in folder \"" + dir_ + "\"");
  }
  if (dirFd_ < 0) dirFd_ = ::open(dir_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dirFd_ < 0) return fail("cannot open folder \"" + dir_ + "\"");
  auto server = std::make_unique<BoundedServer>(BoundedServer::Limits{});
  // The library's default shares the port (SO_REUSEPORT), which would let a second server on the
  // same port take half of the requests; only reuse an address left in TIME_WAIT.
  server->set_socket_options([](socket_t sock) {
    int yes = 1;
    setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
  });
  server->Get("/list", [this](const httplib::Request&, httplib::Response& res) {
    std::string list;
    if (!ReadFileBeneath(dirFd_, {"list.json"}, &list)) {
      res.status = 500;
      res.set_content("list.json cannot be read\n", "text/plain");
      return;
    }
    ReplaceAll(list, "{base}", Base());
    res.set_content(list, "application/json");
  });
  // Plain file names only: no slash can match, so nothing outside icons/ is reachable.
  server->Get(R"(/icons/([A-Za-z0-9_-][A-Za-z0-9._-]*\.png))",
              [this](const httplib::Request& req, httplib::Response& res) {
                std::string picture;
                if (!ReadFileBeneath(dirFd_, {"icons", req.matches[1].str()}, &picture)) {
                  res.status = 404;
                  res.set_content("no such icon\n", "text/plain");
                  return;
                }
                res.set_content(picture, "image/png");
              });
  int bound = port;
  if (port == 0) {
    bound = server->bind_to_any_port(kHost);
  } else if (!server->bind_to_port(kHost, port)) {
    bound = -1;
  }
  if (bound <= 0)
    return fail("cannot listen on " + std::string(kHost) + ":" + std::to_string(port));
  port_ = bound;
  server_ = std::move(server);
  thread_ = std::thread([s = server_.get()] { s->listen_after_bind(); });
  // stop() is ignored until the listening loop runs, so wait for it before reporting success.
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (!server_->is_running() && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

void PromoServer::Stop() {
  if (!server_) return;
  server_->StopNow();
  if (thread_.joinable()) thread_.join();
  server_.reset();
}

int RunPromoServer(const std::string& dir, int port, std::ostream& out) {
  if (port < 0 || port > 65535) {
    out << "promo-server: port " << port << " is out of range (0-65535)" << std::endl;
    return 2;
  }
  std::error_code ec;
  if (!fs::is_regular_file(fs::path(dir) / "list.json", ec)) {
    out << "promo-server: no list.json in folder \"" << dir << "\"" << std::endl;
    return 2;
  }
  // SIGINT and SIGTERM are blocked before the server's threads start (they inherit the mask) and
  // taken by this thread alone with sigwait: no handler, no flag shared between threads, and the
  // stop begins the moment the signal arrives.
  sigset_t stopSignals, oldMask;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGINT);
  sigaddset(&stopSignals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &stopSignals, &oldMask);

  int status = 0;
  {
    PromoServer server(dir);
    std::string error;
    if (!server.Start(port, &error)) {
      out << "promo-server: " << error << std::endl;
      status = 1;
    } else {
      out << "SWORDPLAY_PROMO_LIST_URL=" << server.ListUrl() << std::endl;
      int signal = 0;
      while (sigwait(&stopSignals, &signal) != 0) {
      }
      server.Stop();
    }
  }
  // A signal that came meanwhile stays pending and would act once unblocked: taken here.
  const struct timespec none = {0, 0};
  while (sigtimedwait(&stopSignals, nullptr, &none) > 0) {
  }
  pthread_sigmask(SIG_SETMASK, &oldMask, nullptr);
  return status;
}

bool WriteSamplePromoFolder(const std::string& dir) {
  struct Sample {
    int id;
    const char* bundle;
    const char* icon;
    bool active;
    std::uint8_t r, g, b;
  };
  static const Sample samples[] = {
      {1, "com.example.castlesiege", "castle_siege.png", true, 200, 40, 40},
      {2, "com.example.archerytrials", "archery_trials.png", true, 40, 160, 60},
      {3, "com.example.horseracer", "horse_racer.png", false, 40, 80, 200},
      {4, "com.example.dragonflight", "dragon_flight.png", true, 230, 180, 30},
  };
  std::error_code ec;
  fs::create_directories(fs::path(dir) / "icons", ec);
  if (ec) return false;
  // One flat record per line, "[" or "," right before each "{": the shape the game's list
  // reader expects (it cuts the body at every "}").
  std::string list = "[\n";
  for (const Sample& s : samples) {
    engine::Texture icon;
    icon.width = icon.height = 64;
    icon.rgba.resize(64 * 64 * 4);
    for (size_t i = 0; i < icon.rgba.size(); i += 4) {
      icon.rgba[i] = s.r;
      icon.rgba[i + 1] = s.g;
      icon.rgba[i + 2] = s.b;
      icon.rgba[i + 3] = 255;
    }
    std::vector<std::uint8_t> png = engine::EncodePng(icon);
    if (png.empty()) return false;
    std::ofstream file(fs::path(dir) / "icons" / s.icon, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    if (!file.flush()) return false;

    nlohmann::ordered_json record;
    std::string link = std::string("{base}/icons/") + s.icon;
    record["id"] = s.id;
    record["bundle_id"] = s.bundle;
    record["image_url"] = link;
    record["active"] = s.active;
    record["image_link"] = link;
    record["hit_link"] = "";
    if (s.id != samples[0].id) list += ",\n";
    list += "  " + record.dump();
  }
  list += "\n]\n";
  std::ofstream file(fs::path(dir) / "list.json", std::ios::binary | std::ios::trunc);
  file << list;
  return static_cast<bool>(file.flush());
}

std::string DefaultPromoFolder() {
#ifdef SWORDPLAY_PROMO_SAMPLE_DIR
  return SWORDPLAY_PROMO_SAMPLE_DIR;
#else
  return "promo-sample";
#endif
}

}  // namespace app
