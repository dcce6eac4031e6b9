// HTTP answers as the game receives them: the bytes are played to the web client by a loopback
// server, libcurl reads the status line, headers and body, and the client hands the result on as
// the list and image routines see it (status, error, text, picture). The list is then read and
// filtered as the game does. Nothing may crash, hang, leak or break the promises of either step.
//
// clang-format off
// fuzz-sources: engine/*.cpp game/promo/IconList.cpp game/promo/IconAd.cpp
// fuzz-libs: libcurl libpng zlib
// Seeds (an empty list, a chunked list, a 404, a redirect, an answer without length, a picture,
// a body cut short):
// fuzz-seed: SFRUUC8xLjEgMjAwIE9LDQpDb250ZW50LUxlbmd0aDogMg0KDQpbXQ==
// fuzz-seed: SFRUUC8xLjEgMjAwIE9LDQpUcmFuc2Zlci1FbmNvZGluZzogY2h1bmtlZA0KDQoxYQ0KW3siaWQiOjEsImJ1bmRsZV9pZCI6ImEiLA0KMWMNCiJhY3RpdmUiOnRydWUsImltYWdlX2xpbmsiOiIifV0NCjANCg0K
// fuzz-seed: SFRUUC8xLjEgNDA0IE5vdCBGb3VuZA0KQ29udGVudC1MZW5ndGg6IDMNCg0Kbm8K
// fuzz-seed: SFRUUC8xLjEgMzAyIEZvdW5kDQpMb2NhdGlvbjogaHR0cDovLzEyNy4wLjAuMS9uZXh0DQpDb250ZW50LUxlbmd0aDogMA0KDQo=
// fuzz-seed: SFRUUC8xLjAgMjAwIE9LDQoNClt7ImJ1bmRsZV9pZCI6ImIiLCJhY3RpdmUiOnRydWV9XQ==
// fuzz-seed: SFRUUC8xLjEgMjAwIE9LDQpDb250ZW50LVR5cGU6IGltYWdlL3BuZw0KQ29udGVudC1MZW5ndGg6IDc2DQoNColQTkcNChoKAAAADUlIRFIAAAACAAAAAggGAAAAcrYNJAAAABNJREFUeJxjYGBkYmZhZWNnhDEAAb8AOhrRmFkAAAAASUVORK5CYII=
// fuzz-seed: SFRUUC8xLjEgMjAwIE9LDQpDb250ZW50LUxlbmd0aDogMTAwDQoNCnNob3J0
// clang-format on

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/web_client.h"
#include "game/promo/IconList.h"

namespace {

// A loopback server of this target's own: every connection it accepts gets the current input as
// its answer, byte for byte, then the end of the stream. Requests come one at a time.
class AnswerPlayer {
 public:
  AnswerPlayer() {
    listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::listen(listener_, 16);
    socklen_t length = sizeof address;
    ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
    std::thread([this] { Serve(); }).detach();
  }
  void Play(std::string_view answer) {
    std::lock_guard lock(mutex_);
    answer_.assign(answer);
    for (int fd : open_) ::close(fd);
    open_.clear();
  }
  std::string Url(const char* path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
  }

 private:
  void Serve() {
    for (;;) {
      int fd = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
      if (fd < 0) continue;
      std::lock_guard lock(mutex_);
      ::fcntl(fd, F_SETFL, O_NONBLOCK);  // an answer longer than the socket holds is cut there
      size_t at = 0;
      while (at < answer_.size()) {
        ssize_t n = ::send(fd, answer_.data() + at, answer_.size() - at, MSG_NOSIGNAL);
        if (n <= 0) break;
        at += static_cast<size_t>(n);
      }
      ::shutdown(fd, SHUT_WR);  // the answer ends; the request may still arrive, unread
      open_.push_back(fd);
    }
  }

  int listener_ = -1;
  int port_ = 0;
  std::mutex mutex_;
  std::string answer_;
  std::vector<int> open_;
};

AnswerPlayer& Player() {
  static AnswerPlayer* player = new AnswerPlayer;
  return *player;
}

engine::WebClient& Client() {
  static engine::WebClient* client = [] {
    std::signal(SIGPIPE, SIG_IGN);
    return new engine::WebClient(engine::WebLimits{5, 2, 2, 64u << 10, 5});
  }();
  return *client;
}

void Finish(engine::WebClient& client, const engine::WebRequest& request) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!request.IsDone()) {
    if (std::chrono::steady_clock::now() > deadline) std::abort();  // a hang
    client.Pump(true);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
  Player().Play(std::string_view(reinterpret_cast<const char*>(data), size));
  engine::WebClient& client = Client();

  auto list = client.GetText(Player().Url("/list"));
  Finish(client, *list);
  if (list->NetworkError() && list->Status() != 0) std::abort();
  if (list->Succeeded()) {
    if (list->Text().size() > (64u << 10) || !list->Error().empty()) std::abort();
    std::vector<game::IconAd> ads;
    game::IconList::Read(list->Text(), ads);
    if (ads.size() > game::IconList::kMaxRecords) std::abort();
    game::IconList::Filter(ads, "com.swordplay.game");
    for (const game::IconAd& ad : ads) {
      if (!ad.active || ad.bundle_id == "com.swordplay.game") std::abort();
    }
  } else if (list->Error().empty()) {
    std::abort();  // every failure says why
  }

  auto icon = client.GetImage(Player().Url("/icon.png"), 512);
  Finish(client, *icon);
  if (icon->Succeeded()) {
    auto picture = icon->Image();
    if (!picture || picture->width <= 0 || picture->height <= 0 || picture->width > 512 ||
        picture->height > 512 ||
        picture->rgba.size() != static_cast<size_t>(picture->width) * picture->height * 4) {
      std::abort();
    }
  } else if (icon->Image() != nullptr || icon->Error().empty()) {
    std::abort();
  }
  return 0;
}
