// `swordplay serve-web`: the page's own files by plain name (never through a link, nothing else in
// the folder), the icon list with links back to the address the browser used, a clean stop.

#include "app/serve_web.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "app/promo_server.h"

namespace app {
namespace {

namespace fs = std::filesystem;

// Checks the Host-to-address function by itself, then runs the real program as a child process and
// talks to it over HTTP. The fixture builds a throwaway folder tree, starts the binary with its
// output on a pipe and reads the port from there. A test calls Start, makes its requests, then
// calls Stop. The id of the running child is shared through pid_, so TearDown can end a child that
// a failed assertion left behind. The last test starts its own child because that one should exit
// unasked.
struct HostCase {
  const char* header;
  const char* base;
};

class BaseForHostTest : public ::testing::TestWithParam<HostCase> {};

TEST_P(BaseForHostTest, PlainHostsOnly) {
  EXPECT_EQ(BaseForHost(GetParam().header, "http://127.0.0.1:9"), GetParam().base);
}

INSTANTIATE_TEST_SUITE_P(
    ServeWeb, BaseForHostTest,
    ::testing::Values(HostCase{"192.168.1.20:8080", "http://192.168.1.20:8080"},
                      HostCase{"localhost:1", "http://localhost:1"},
                      HostCase{"[::1]:80", "http://[::1]:80"}, HostCase{"", "http://127.0.0.1:9"},
                      HostCase{"evil.example/x", "http://127.0.0.1:9"},
                      HostCase{"a\"b", "http://127.0.0.1:9"},
                      HostCase{"a b", "http://127.0.0.1:9"}));

void Write(const fs::path& p, const std::string& text) { std::ofstream(p) << text; }

class ServeWebRun : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test programs running at the same time out of each other's folders.
    root_ = fs::temp_directory_path() / ("swordplay-serve-web-" + std::to_string(::getpid()));
    fs::remove_all(root_);
    fs::create_directories(root_ / "page");
    Write(root_ / "page" / "index.html", "<p>page</p>");
    Write(root_ / "page" / "swordplay.js", "var x;");
    Write(root_ / "page" / "notes.txt", "not a page file");
    Write(root_ / "secret.js", "outside");
    // The link has a page-like name inside the folder but its target lies outside.
    fs::create_symlink(root_ / "secret.js", root_ / "page" / "link.js");
    ASSERT_TRUE(WriteSamplePromoFolder((root_ / "promo").string()));
  }
  void TearDown() override {
    // Stop resets pid_, so only a child not yet waited for is killed, and before its folder goes.
    if (pid_ > 0) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
    fs::remove_all(root_);
  }
  // Starts the server; its port from the first line it prints.
  int Start() {
    int out[2];
    if (::pipe(out) != 0) return 0;
    pid_ = ::fork();
    if (pid_ == 0) {
      ::dup2(out[1], 1);
      ::close(out[0]);
      // These strings must stay alive until execl, which returns only on failure; _exit then skips
      // the exit handlers copied from the test program.
      std::string page = (root_ / "page").string(), promo = (root_ / "promo").string();
      ::execl(SWORDPLAY_BINARY, SWORDPLAY_BINARY, "serve-web", "--dir", page.c_str(), "--promo-dir",
              promo.c_str(), static_cast<char*>(nullptr));
      ::_exit(121);
    }
    ::close(out[1]);
    // Reading ends at the newline, or at end of file if the child dies early, which needs the
    // parent's write end closed first.
    std::string line;
    char c = 0;
    while (::read(out[0], &c, 1) == 1 && c != '\n') line += c;
    ::close(out[0]);
    // A line ending in ":8080" gives 8080; one without a colon gives 0, which the caller takes as
    // a failed start.
    const std::size_t colon = line.rfind(':');
    return colon == std::string::npos ? 0 : std::atoi(line.c_str() + colon + 1);
  }
  // Gives the exit code, or -1 when a signal ended the child, so 0 means SIGTERM led to a normal
  // exit.
  int Stop() {
    ::kill(pid_, SIGTERM);
    int raw = 0;
    ::waitpid(pid_, &raw, 0);
    pid_ = 0;
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  }

  fs::path root_;
  pid_t pid_ = 0;
};

TEST_F(ServeWebRun, ServesThePageAndTheIconsFromOneAddress) {
  const int port = Start();
  ASSERT_GT(port, 0);
  httplib::Client client("127.0.0.1", port);
  auto index = client.Get("/");
  ASSERT_TRUE(index);
  EXPECT_EQ(index->status, 200);
  EXPECT_EQ(index->body, "<p>page</p>");
  auto js = client.Get("/swordplay.js");
  ASSERT_TRUE(js);
  EXPECT_EQ(js->status, 200);
  EXPECT_EQ(js->get_header_value("Content-Type"), "text/javascript");
  for (const char* refused : {"/notes.txt", "/link.js", "/../secret.js", "/%2e%2e/secret.js",
                              "/page/index.html", "/icons/../list.json"}) {
    auto r = client.Get(refused);
    ASSERT_TRUE(r) << refused;
    EXPECT_EQ(r->status, 404) << refused;
  }
  // The Host differs from the address connected to, so the links can only match if they are built
  // from the header.
  auto list = client.Get("/list", {{"Host", "192.168.7.7:" + std::to_string(port)}});
  ASSERT_TRUE(list);
  EXPECT_NE(list->body.find("http://192.168.7.7:" + std::to_string(port) + "/icons/"),
            std::string::npos);
  auto icon = client.Get("/icons/castle_siege.png");
  ASSERT_TRUE(icon);
  EXPECT_EQ(icon->status, 200);
  EXPECT_EQ(Stop(), 0);
}

TEST_F(ServeWebRun, AFolderWithoutThePageIsRefused) {
  fs::remove(root_ / "page" / "index.html");
  int out[2];
  ASSERT_EQ(::pipe(out), 0);
  pid_ = ::fork();
  if (pid_ == 0) {
    ::dup2(out[1], 1);
    std::string page = (root_ / "page").string();
    ::execl(SWORDPLAY_BINARY, SWORDPLAY_BINARY, "serve-web", "--dir", page.c_str(),
            static_cast<char*>(nullptr));
    ::_exit(121);
  }
  ::close(out[1]);
  std::string text;
  char buf[256];
  // End of file comes once the child's output is closed; draining before waitpid keeps the child
  // from blocking on a full pipe.
  for (ssize_t n; (n = ::read(out[0], buf, sizeof buf)) > 0;) text.append(buf, n);
  ::close(out[0]);
  int raw = 0;
  ::waitpid(pid_, &raw, 0);
  pid_ = 0;
  // The refusal's 2 is distinct from the 121 of a failed execl.
  EXPECT_EQ(WEXITSTATUS(raw), 2);
  EXPECT_NE(text.find("no index.html"), std::string::npos) << text;
}

}  // namespace
}  // namespace app
