/*
 * Starts the promo list server on a loopback port and checks, over real connections, what it
 * serves, what it refuses and how it ends. The fixture writes a fresh sample folder for each of
 * its tests, and a test may then add links or stray files before sending requests. Ordinary
 * requests go through httplib; half-sent and malformed ones go through a raw socket, which also
 * reports whether the server hung up. The test of the whole run loop reads its output from another
 * thread and ends it with a real signal, so there the order of blocking, sending and joining
 * matters.
 */
#include "app/promo_server.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <nlohmann/json.hpp>
#include <streambuf>
#include <string>
#include <thread>
#include <vector>

#include "engine/png_image.h"

namespace app {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Reads the list the way the game's fetch does: cut at every "}", drop each piece's first
// character, close it again and read it as one record; the text after the last "}" is ignored.
std::vector<nlohmann::json> ReadLikeTheGame(const std::string& body) {
  std::vector<nlohmann::json> records;
  size_t start = 0;
  for (size_t end = body.find('}'); end != std::string::npos; end = body.find('}', start)) {
    // The dropped character is the "[" before the first record and the "," before later ones. With
    // `[{"id":1},{"id":2}]` the first "}" is at 8, so the piece is characters 1 to 7 plus "}", and
    // start becomes 9, the comma. A "}" inside a value would also cut there, and parse would then
    // throw on the broken piece.
    std::string piece = body.substr(start + 1, end - start - 1) + "}";
    records.push_back(nlohmann::json::parse(piece));
    start = end + 1;
  }
  return records;
}

// A stream another thread may write to while the test reads it.
class SharedText : public std::streambuf {
 public:
  // Returns a copy made under the lock, so the caller can search it while the writer goes on
  // appending.
  std::string Text() {
    std::lock_guard lock(mutex_);
    return text_;
  }

 protected:
  int overflow(int c) override {
    // Any value but EOF means success, so a call that carries no character does not put the stream
    // into a failed state.
    if (c == EOF) return 0;
    std::lock_guard lock(mutex_);
    text_.push_back(static_cast<char>(c));
    return c;
  }
  std::streamsize xsputn(const char* s, std::streamsize n) override {
    std::lock_guard lock(mutex_);
    text_.append(s, static_cast<size_t>(n));
    return n;
  }

 private:
  std::mutex mutex_;
  std::string text_;
};

// Gives each test its own sample folder on disk, which the test may change freely.
class PromoServerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test's name keep tests that run at the same time in separate
    // processes out of each other's folders. A folder left under the same name is cleared before
    // the sample is written.
    dir = fs::temp_directory_path() /
          ("promo-test-" + std::to_string(getpid()) + "-" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    ASSERT_TRUE(WriteSamplePromoFolder(dir.string()));
  }
  void TearDown() override { fs::remove_all(dir); }
  fs::path dir;
};

TEST_F(PromoServerTest, SampleFolderHoldsFourRecordsOneSwitchedOff) {
  std::ifstream in(dir / "list.json");
  nlohmann::json list = nlohmann::json::parse(in);
  ASSERT_TRUE(list.is_array());
  ASSERT_EQ(list.size(), 4u);
  int inactive = 0;
  for (const auto& record : list) {
    for (const char* key : {"id", "bundle_id", "image_url", "active", "image_link", "hit_link"}) {
      EXPECT_TRUE(record.contains(key)) << key;
    }
    if (!record["active"].get<bool>()) ++inactive;
    std::string link = record["image_link"];
    ASSERT_EQ(link.rfind("{base}/icons/", 0), 0u) << link;
    // 13 is the length of "{base}/icons/": 6 for the placeholder and 7 for the path. What remains
    // is the file name inside the icons folder.
    std::ifstream icon(dir / "icons" / link.substr(13), std::ios::binary);
    std::string png((std::istreambuf_iterator<char>(icon)), std::istreambuf_iterator<char>());
    auto picture = engine::DecodePng(png.data(), png.size());
    ASSERT_NE(picture, nullptr) << link;
    EXPECT_EQ(picture->width, 64);
    EXPECT_EQ(picture->height, 64);
  }
  EXPECT_EQ(inactive, 1);
}

TEST_F(PromoServerTest, ServesTheListWithItsOwnAddressAndTheIcons) {
  PromoServer server(dir.string());
  std::string error;
  // Port 0 lets the system pick a free port, so the number has to be read back from Port()
  // afterwards.
  ASSERT_TRUE(server.Start(0, &error)) << error;
  EXPECT_GT(server.Port(), 0);
  EXPECT_EQ(server.ListUrl(), "http://127.0.0.1:" + std::to_string(server.Port()) + "/list");

  httplib::Client client("127.0.0.1", server.Port());
  auto list = client.Get("/list");
  ASSERT_TRUE(list);
  EXPECT_EQ(list->status, 200);
  // A placeholder left in would do more than give a bad link: its "}" would end a record early for
  // a reader that cuts at every "}".
  EXPECT_EQ(list->body.find("{base}"), std::string::npos);
  std::vector<nlohmann::json> records = ReadLikeTheGame(list->body);
  ASSERT_EQ(records.size(), 4u);
  for (const auto& record : records) {
    std::string link = record["image_link"];
    std::string prefix = server.Base() + "/icons/";
    ASSERT_EQ(link.rfind(prefix, 0), 0u) << link;
    // Cutting the base off the link leaves the path alone, such as "/icons/castle_siege.png",
    // which is what the client asks for on the connection it already has.
    auto icon = client.Get(link.substr(server.Base().size()));
    ASSERT_TRUE(icon);
    EXPECT_EQ(icon->status, 200) << link;
    EXPECT_NE(engine::DecodePng(icon->body.data(), icon->body.size()), nullptr) << link;
  }
  server.Stop();
}

TEST_F(PromoServerTest, NothingOutsideTheIconsFolderIsServed) {
  // This file really exists one level above the icons, so a 404 for it shows a refusal and not
  // merely a missing file.
  std::ofstream(dir / "secret.png") << "not for you";
  PromoServer server(dir.string());
  ASSERT_TRUE(server.Start(0, nullptr));
  httplib::Client client("127.0.0.1", server.Port());
  for (const char* path :
       {"/icons/../secret.png", "/icons/..%2Fsecret.png", "/icons/%2e%2e/secret.png",
        "/icons/..%2F..%2Fetc%2Fpasswd", "/icons/", "/icons/missing.png", "/icons/castle_siege",
        "/list.json", "/secret.png", "/icons//etc/passwd"}) {
    auto response = client.Get(path);
    ASSERT_TRUE(response) << path;
    EXPECT_EQ(response->status, 404) << path;
    EXPECT_EQ(response->body.find("not for you"), std::string::npos) << path;
  }
}

TEST_F(PromoServerTest, StartFailsWithAReason) {
  std::string error;
  // The icons folder exists but has no list.json, so the failure comes from the list and not from
  // a missing folder.
  PromoServer noList((dir / "icons").string());
  EXPECT_FALSE(noList.Start(0, &error));
  EXPECT_NE(error.find("list.json"), std::string::npos) << error;

  PromoServer first(dir.string());
  ASSERT_TRUE(first.Start(0, nullptr));
  PromoServer second(dir.string());
  // The first server still holds this port. The same error string is passed again, so the reason
  // must now speak of listening.
  EXPECT_FALSE(second.Start(first.Port(), &error));
  EXPECT_NE(error.find("cannot listen"), std::string::npos) << error;
}

TEST_F(PromoServerTest, RunRefusesBadArguments) {
  std::ostringstream out;
  EXPECT_EQ(RunPromoServer((dir / "nowhere").string(), 0, out), 2);
  EXPECT_NE(out.str().find("list.json"), std::string::npos) << out.str();
  std::ostringstream out2;
  // Ports are 16 bits wide and end at 65535, so 70000 cannot be one. The folder is good here,
  // which leaves the port as the only cause.
  EXPECT_EQ(RunPromoServer(dir.string(), 70000, out2), 2);
  EXPECT_NE(out2.str().find("out of range"), std::string::npos) << out2.str();
}

TEST_F(PromoServerTest, RunPrintsTheListAddressAndEndsOnSigterm) {
  SharedText text;
  std::ostream out(&text);
  int status = -1;
  // As in the program, where it runs on the main thread before any other: the signals are
  // blocked here too, so that the one sent below goes to the server's sigwait, not to this thread.
  sigset_t stopSignals, oldMask;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGTERM);
  // The mask must be set before the thread starts, because a new thread inherits the mask of the
  // one that creates it.
  pthread_sigmask(SIG_BLOCK, &stopSignals, &oldMask);
  std::thread run([&] { status = RunPromoServer(dir.string(), 0, out); });
  const std::string key = "SWORDPLAY_PROMO_LIST_URL=";
  auto deadline = std::chrono::steady_clock::now() + 10s;
  // Waits for a newline and not just for some text, since the line may arrive in pieces and its
  // end is needed to cut out the address.
  while (text.Text().find('\n') == std::string::npos && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(5ms);
  std::string line = text.Text();
  if (line.rfind(key, 0) != 0) {
    run.join();  // it returned early: no signal handler to receive SIGTERM
    pthread_sigmask(SIG_SETMASK, &oldMask, nullptr);
    FAIL() << "unexpected output: " << line << " status " << status;
  }
  std::string url = line.substr(key.size(), line.find('\n') - key.size());
  int port = url.rfind("http://127.0.0.1:", 0) == 0 ? std::atoi(url.c_str() + 17) : 0;
  int listStatus = 0;
  if (port > 0) {
    httplib::Client client("127.0.0.1", port);
    if (auto list = client.Get("/list")) listStatus = list->status;
  }
  // The signal goes to the whole process. The results are checked only after the join: a fatal
  // assertion before it would leave the function with the thread still joinable, and that ends the
  // program.
  kill(getpid(), SIGTERM);
  run.join();
  // The old mask returns only once the run has ended. Unblocking SIGTERM while it was still
  // pending would let it kill the test program.
  pthread_sigmask(SIG_SETMASK, &oldMask, nullptr);
  EXPECT_EQ(url, "http://127.0.0.1:" + std::to_string(port) + "/list");
  EXPECT_EQ(listStatus, 200);
  EXPECT_EQ(status, 0);
}

// A raw loopback connection, for requests no polite client would send.
class RawClient {
 public:
  explicit RawClient(int port) {
    fd_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    connected_ = connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
  }
  ~RawClient() { close(fd_); }
  bool Connected() const { return connected_; }
  bool Send(const std::string& text) {
    // MSG_NOSIGNAL turns a write to a closed connection into an error result; without it SIGPIPE
    // would end the test program. A partial send counts as a failure.
    return send(fd_, text.data(), text.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(text.size());
  }
  // Everything until the server closes, or what came within `limit`.
  std::string ReadAll(std::chrono::milliseconds limit, bool* closed = nullptr) {
    std::string text;
    // One deadline covers all the reads, so data that keeps arriving in small pieces cannot
    // stretch the wait.
    auto deadline = std::chrono::steady_clock::now() + limit;
    if (closed) *closed = false;
    for (;;) {
      auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
          deadline - std::chrono::steady_clock::now());
      // Returning here also keeps a negative timeout away from poll, which would take it as
      // waiting without end.
      if (left.count() <= 0) return text;
      pollfd p{fd_, POLLIN, 0};
      if (poll(&p, 1, static_cast<int>(left.count())) <= 0) return text;
      char buf[4096];
      ssize_t n = recv(fd_, buf, sizeof buf, 0);
      // Zero is an orderly close and a negative result an error such as a reset. Both count as
      // closed, because a server that closes with unread input may cause a reset.
      if (n <= 0) {
        if (closed) *closed = true;
        return text;
      }
      text.append(buf, static_cast<size_t>(n));
    }
  }

 private:
  int fd_ = -1;
  bool connected_ = false;
};

TEST_F(PromoServerTest, LinksAreNeverFollowedOutOfTheFolder) {
  // The folder lies beside the fixture's own, not in it, so TearDown does not reach it and the
  // test removes it itself.
  fs::path outside = dir.string() + "-outside";
  fs::create_directories(outside);
  std::ofstream(outside / "passwd.png") << "not for you";
  PromoServer server(dir.string());
  ASSERT_TRUE(server.Start(0, nullptr));
  httplib::Client client("127.0.0.1", server.Port());

  // An icon that is a link to a file outside.
  fs::create_symlink(outside / "passwd.png", dir / "icons" / "linked.png");
  auto linked = client.Get("/icons/linked.png");
  ASSERT_TRUE(linked);
  EXPECT_EQ(linked->status, 404);
  // The icons folder itself a link to a folder outside.
  fs::rename(dir / "icons", dir / "icons-real");
  // The file asked for next is a regular file, so only the folder on the way to it is a link. Both
  // links are made after Start, so a check made only at start would miss them.
  fs::create_symlink(outside, dir / "icons");
  auto viaFolder = client.Get("/icons/passwd.png");
  ASSERT_TRUE(viaFolder);
  EXPECT_EQ(viaFolder->status, 404);
  EXPECT_EQ(viaFolder->body.find("not for you"), std::string::npos);
  fs::remove_all(outside);
}

// Swapping an icon for a link while requests run: the check is made on the opened file, so no
// answer ever holds the link's target.
TEST_F(PromoServerTest, AnIconSwappedForALinkMidRequestNeverLeaks) {
  fs::path outside = dir.string() + "-secret";
  std::ofstream(outside) << "not for you";
  PromoServer server(dir.string());
  ASSERT_TRUE(server.Start(0, nullptr));
  const fs::path icon = dir / "icons" / "castle_siege.png";
  const fs::path real = dir / "icons" / "real.keep";
  const fs::path link = dir / "icons" / "link.keep";
  fs::copy_file(icon, real);
  fs::create_symlink(outside, link);
  std::atomic<bool> done{false};
  std::thread swapper([&] {
    // Hard links keep both versions ready; rename swaps them in one step.
    const fs::path staged = dir / "icons" / "staged.keep";
    for (bool useLink = false; !done; useLink = !useLink) {
      // The error_code overloads keep a failed step from throwing, since an exception leaving the
      // thread would end the program. The leftover is removed first because neither kind of link
      // can be created over an existing name.
      std::error_code ec;
      fs::remove(staged, ec);
      if (useLink) {
        fs::create_symlink(outside, staged, ec);
      } else {
        fs::create_hard_link(real, staged, ec);
      }
      fs::rename(staged, icon, ec);
    }
  });
  int leaks = 0, served = 0;
  httplib::Client client("127.0.0.1", server.Port());
  for (int i = 0; i < 3000; ++i) {
    auto response = client.Get("/icons/castle_siege.png");
    if (!response) continue;
    served += response->status == 200;
    // The body is searched whatever the status, so the text would be noticed in an error answer
    // too.
    leaks += response->body.find("not for you") != std::string::npos;
  }
  done = true;
  swapper.join();
  fs::remove(outside);
  EXPECT_EQ(leaks, 0) << "of " << served << " icons served";
  // Without this the test would also pass if every request had been refused.
  EXPECT_GT(served, 0);
}

TEST_F(PromoServerTest, OnlyGetAndHeadWithoutABodyAreAnswered) {
  PromoServer server(dir.string());
  ASSERT_TRUE(server.Start(0, nullptr));
  struct Case {
    const char* request;
    const char* status;
  };
  // The method is judged before the body: a POST with five bytes gets 405, while a GET with the
  // same five bytes gets 400.
  const Case cases[] = {
      {"HEAD /list HTTP/1.1\r\nHost: x\r\n\r\n", "HTTP/1.1 200"},
      {"POST /list HTTP/1.1\r\nHost: x\r\nContent-Length: 5\r\n\r\nhello", "HTTP/1.1 405"},
      {"PUT /list HTTP/1.1\r\nHost: x\r\n\r\n", "HTTP/1.1 405"},
      {"GET /list HTTP/1.1\r\nHost: x\r\nContent-Length: 5\r\n\r\nhello", "HTTP/1.1 400"},
      {"GET /list HTTP/1.1\r\nHost: x\r\nTransfer-Encoding: chunked\r\n\r\n5\r\nhello\r\n",
       "HTTP/1.1 400"},
      // A chunked body of 1 GiB announced: refused before a byte of it is read.
      {"POST /list HTTP/1.1\r\nHost: x\r\nTransfer-Encoding: chunked\r\n\r\n40000000\r\n",
       "HTTP/1.1 405"},
  };
  for (const Case& c : cases) {
    RawClient raw(server.Port());
    ASSERT_TRUE(raw.Connected());
    ASSERT_TRUE(raw.Send(c.request));
    bool closed = false;
    std::string answer = raw.ReadAll(3s, &closed);
    EXPECT_EQ(answer.rfind(c.status, 0), 0u) << c.request << "\n" << answer;
    // The HEAD answer may leave its connection open, in which case ReadAll waits out its 3 s;
    // closing is required only after a refusal.
    if (std::string(c.status) != "HTTP/1.1 200") {
      EXPECT_TRUE(closed) << "the connection closes after a refusal: " << c.request;
    }
  }
}

// Clients that send a byte now and then hold a connection for at most the request limit, starve
// nobody, and do not hold up stopping.
TEST_F(PromoServerTest, TricklingClientsAreCutOffAndDoNotDelayOthersOrStopping) {
  PromoServer server(dir.string());
  ASSERT_TRUE(server.Start(0, nullptr));
  constexpr int kTricklers = 16;
  std::vector<std::unique_ptr<RawClient>> tricklers;
  for (int i = 0; i < kTricklers; ++i) {
    tricklers.push_back(std::make_unique<RawClient>(server.Port()));
    ASSERT_TRUE(tricklers.back()->Connected());
    tricklers.back()->Send("G");
  }
  std::atomic<bool> stopTrickling{false};
  std::thread trickle([&] {
    while (!stopTrickling) {
      // The bytes sent read "GEEE..." and never complete a request line. One comes about every 300
      // ms, so a timeout on silence alone would keep being renewed; only a limit on the whole
      // request ends it. Sends that fail after the cut are ignored.
      for (auto& t : tricklers) t->Send("E");
      std::this_thread::sleep_for(300ms);
    }
  });
  std::this_thread::sleep_for(100ms);
  // A polite client is answered at once.
  httplib::Client client("127.0.0.1", server.Port());
  // Longer than the 1.5 s allowed below, so an answer that takes, say, 3 s fails on its time and
  // not as a missing response.
  client.set_read_timeout(5, 0);
  auto start = std::chrono::steady_clock::now();
  auto list = client.Get("/list");
  auto waited = std::chrono::steady_clock::now() - start;
  ASSERT_TRUE(list);
  EXPECT_EQ(list->status, 200);
  EXPECT_LT(waited, 1500ms) << "starved by the trickling clients";
  // The trickling connections are closed by the server within the request limit (2 s).
  bool closed = false;
  tricklers[0]->ReadAll(4s, &closed);
  EXPECT_TRUE(closed);
  stopTrickling = true;
  trickle.join();

  // New trickling connections, then stop: every connection ends at once.
  std::vector<std::unique_ptr<RawClient>> more;
  for (int i = 0; i < kTricklers; ++i) {
    more.push_back(std::make_unique<RawClient>(server.Port()));
    more.back()->Send("GET /li");
  }
  std::this_thread::sleep_for(100ms);
  start = std::chrono::steady_clock::now();
  server.Stop();
  // One second is less than the 2 s request limit, so Stop cannot pass by waiting for the
  // half-sent requests to time out.
  EXPECT_LT(std::chrono::steady_clock::now() - start, 1s);
}

// Needs no fixture, as it looks at the default folder itself and not at a sample written for the
// test.
TEST(PromoSample, BuildTimeFolderExists) {
  EXPECT_TRUE(fs::is_regular_file(fs::path(DefaultPromoFolder()) / "list.json"))
      << DefaultPromoFolder();
}

}  // namespace
}  // namespace app
