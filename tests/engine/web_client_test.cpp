/*
 * Runs the web client against real sockets on the loopback interface and checks what a request
 * reports once it has been delivered. GetText and GetImage hand back a request that is not done
 * yet. Its result shows only after Pump, so the tests start requests, pump, and then read status,
 * error, text or picture. One server answers from its own thread with plain, redirecting,
 * oversized, slow and damaged replies; the other accepts connections and stays silent. The
 * fixture's client has a small body cap and short limits, and tests that need other limits build
 * their own client.
 */
#include "engine/web_client.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <string>
#include <thread>
#include <vector>

#include "engine/png_image.h"

namespace engine {
namespace {

using namespace std::chrono_literals;

// Shared by the client's limit and the server's routes, so the two test bodies stay on either side
// of the limit: 262144 bytes must pass and 262145 must fail.
constexpr size_t kTestCap = 256 * 1024;

// The picture has 256 bytes, and because 31 is odd, i * 31 cut to a byte takes each value from 0
// to 255 once. Byte 9, for example, is 279 - 256 = 23. A shifted or swapped byte therefore shows
// up when a decoded image is compared with a fresh copy.
Texture Checker() {
  Texture t;
  t.width = 8;
  t.height = 8;
  t.rgba.resize(8 * 8 * 4);
  for (size_t i = 0; i < t.rgba.size(); ++i) t.rgba[i] = static_cast<std::uint8_t>(i * 31);
  return t;
}

// A real HTTP server on a free loopback port, for the length of one test.
class LoopbackServer {
 public:
  // Routes are registered before the thread starts to listen, and the constructor returns only
  // once the server is running, so even a very short test cannot reach stop() before there is a
  // loop to stop.
  LoopbackServer() {
    server_.Get("/text", [](const httplib::Request&, httplib::Response& res) {
      res.set_content("hello from the server", "text/plain");
    });
    server_.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
      res.status = 404;
      res.set_content("no", "text/plain");
    });
    server_.Get("/broken",
                [](const httplib::Request&, httplib::Response& res) { res.status = 500; });
    server_.Get("/redirect", [](const httplib::Request&, httplib::Response& res) {
      res.set_redirect("/hop/2");
    });
    // Each hop redirects to the next lower number, and 0 goes to /text, so /hop/N costs N + 1
    // redirects: /hop/4 passes 3, 2, 1 and 0 and reaches the text on the fifth.
    server_.Get(R"(/hop/(\d))", [](const httplib::Request& req, httplib::Response& res) {
      int left = std::stoi(req.matches[1].str());
      res.set_redirect(left == 0 ? "/text" : "/hop/" + std::to_string(left - 1));
    });
    server_.Get("/loop",
                [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/loop"); });
    // The first address is plain http, so this checks that the scheme rule also holds for the
    // target of a redirect.
    server_.Get("/to-file", [](const httplib::Request&, httplib::Response& res) {
      res.set_redirect("file:///etc/passwd");
    });
    server_.Get("/to-ftp", [](const httplib::Request&, httplib::Response& res) {
      res.set_redirect("ftp://127.0.0.1/x");
    });
    server_.Get("/exactly-cap", [](const httplib::Request&, httplib::Response& res) {
      res.set_content(std::string(kTestCap, 'x'), "application/octet-stream");
    });
    server_.Get("/over-cap", [](const httplib::Request&, httplib::Response& res) {
      res.set_content(std::string(kTestCap + 1, 'x'), "application/octet-stream");
    });
    // A chunked body that never ends: only the client's cap stops it.
    server_.Get("/endless", [](const httplib::Request&, httplib::Response& res) {
      // The provider reports the result of its write, so it ends when the client hangs up and the
      // write fails.
      res.set_chunked_content_provider("application/octet-stream",
                                       [](size_t, httplib::DataSink& sink) {
                                         // Sixteen chunks of 16 KiB fill the 256 KiB cap exactly;
                                         // the seventeenth goes over it.
                                         static const std::string chunk(16 * 1024, 'z');
                                         return sink.write(chunk.data(), chunk.size());
                                       });
    });
    // One byte every 0.3 s, for ever: never stalled long enough for the stall limit.
    server_.Get("/trickle", [](const httplib::Request&, httplib::Response& res) {
      // At about three bytes a second the body cap is some 21 hours away, so it cannot be what
      // ends this transfer.
      res.set_chunked_content_provider("text/plain", [](size_t, httplib::DataSink& sink) {
        std::this_thread::sleep_for(300ms);
        return sink.write("x", 1);
      });
    });
    // Answers after the given number of milliseconds.
    server_.Get(R"(/after/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
      std::this_thread::sleep_for(std::chrono::milliseconds(std::stoi(req.matches[1].str())));
      res.set_content("late", "text/plain");
    });
    server_.Get("/icon.png", [](const httplib::Request&, httplib::Response& res) {
      std::vector<std::uint8_t> png = EncodePng(Checker());
      res.set_content(std::string(png.begin(), png.end()), "image/png");
    });
    server_.Get("/corrupt.png", [](const httplib::Request&, httplib::Response& res) {
      std::vector<std::uint8_t> png = EncodePng(Checker());
      // The front half still begins with the PNG signature and is sent with status 200, so the
      // failure has to come from decoding and not from the answer's status.
      png.resize(png.size() / 2);
      res.set_content(std::string(png.begin(), png.end()), "image/png");
    });
    // Binding happens here, before the thread exists, so port_ is set once and Url() can be used
    // as soon as the constructor returns.
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::sleep_for(1ms);
  }
  // stop() makes listen_after_bind() return, which lets join() finish. The join is required:
  // destroying a std::thread that is still joinable terminates the program.
  ~LoopbackServer() {
    server_.stop();
    thread_.join();
  }
  std::string Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
  }

 private:
  httplib::Server server_;
  int port_ = 0;
  std::thread thread_;
};

// A socket that accepts connections (the kernel completes them) and never says a word.
class SilentServer {
 public:
  // The port is left at zero, so the kernel picks a free one and getsockname reads it back.
  // Nothing calls accept: the backlog is enough for a client to connect, so a request gets past
  // connecting and then waits for an answer.
  SilentServer() {
    fd_ = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address);
    listen(fd_, 8);
    socklen_t length = sizeof address;
    getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
  }
  ~SilentServer() { close(fd_); }
  std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/list"; }

 private:
  int fd_ = -1;
  int port_ = 0;
};

// Frame boundaries until the request is delivered, with a generous bound so a fault cannot hang.
void PumpUntilDone(WebClient& client, const WebRequest& request) {
  // The loop also ends when the deadline passes, so a caller has to check IsDone() before it
  // trusts the other fields.
  auto deadline = std::chrono::steady_clock::now() + 20s;
  while (!request.IsDone() && std::chrono::steady_clock::now() < deadline) client.Pump(true);
}

// Each test gets a fresh server and client. The client is declared last and so destroyed first,
// while the server it may still be talking to is running.
class WebClientTest : public ::testing::Test {
 protected:
  // The server runs in this process and keeps writing after the client drops an oversized body.
  // Without this, a write to the closed connection could raise SIGPIPE and kill the whole test
  // program.
  void SetUp() override { std::signal(SIGPIPE, SIG_IGN); }
  LoopbackServer server;
  // The fifth limit, totalSeconds, is left at its default here.
  WebClient client{WebLimits{5, 2, 1, kTestCap}};
};

TEST_F(WebClientTest, TextGetDeliversStatusAndBody) {
  auto request = client.GetText(server.Url("/text"));
  EXPECT_EQ(request->Url(), server.Url("/text"));
  PumpUntilDone(client, *request);
  ASSERT_TRUE(request->IsDone());
  EXPECT_TRUE(request->Succeeded());
  EXPECT_FALSE(request->NetworkError());
  EXPECT_EQ(request->Status(), 200);
  EXPECT_EQ(request->Error(), "");
  EXPECT_EQ(request->Text(), "hello from the server");
  EXPECT_EQ(request->Image(), nullptr);
}

// All requests are started before any is pumped, so they run side by side. An HTTP error status is
// not a network error, since an answer did arrive. A network error leaves Status() at 0, even for
// /over-cap, whose server did answer.
TEST_F(WebClientTest, OutcomesOfTextRequests) {
  struct Case {
    std::string url;
    bool networkError;
    long status;
    std::string errorPart;  // expected inside Error()
    std::string text;
  };
  const std::vector<Case> cases = {
      {server.Url("/missing"), false, 404, "HTTP 404", "no"},
      {server.Url("/broken"), false, 500, "HTTP 500", ""},
      {server.Url("/redirect"), false, 200, "", "hello from the server"},
      {server.Url("/hop/4"), false, 200, "", "hello from the server"},  // 5 redirects
      {server.Url("/hop/5"), true, 0, "redirect", ""},                  // 6: one too many
      {server.Url("/loop"), true, 0, "redirect", ""},
      {server.Url("/to-file"), true, 0, "", ""},
      {server.Url("/to-ftp"), true, 0, "", ""},
      {server.Url("/over-cap"), true, 0, "too large", ""},
      {server.Url("/endless"), true, 0, "too large", ""},
      {"file:///etc/passwd", true, 0, "scheme \"file\"", ""},
      {"ftp://127.0.0.1/list", true, 0, "scheme \"ftp\"", ""},
      {"not a url", true, 0, "malformed", ""},
  };
  std::vector<std::shared_ptr<WebRequest>> requests;
  for (const Case& c : cases) requests.push_back(client.GetText(c.url));
  // Refused and malformed addresses count as in flight too, until their failure is delivered.
  EXPECT_EQ(client.InFlight(), cases.size());
  for (size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    const WebRequest& r = *requests[i];
    PumpUntilDone(client, r);
    ASSERT_TRUE(r.IsDone()) << c.url;
    EXPECT_EQ(r.NetworkError(), c.networkError) << c.url << ": " << r.Error();
    EXPECT_EQ(r.Status(), c.status) << c.url;
    EXPECT_EQ(r.Succeeded(), !c.networkError && c.status == 200) << c.url;
    // An empty errorPart means no error for an answered request, but any non-empty message for a
    // network error. In that second case find("") matches everything, so the check for a non-empty
    // error does the work.
    if (c.errorPart.empty() && !c.networkError) {
      EXPECT_EQ(r.Error(), "") << c.url;
    } else {
      EXPECT_NE(r.Error().find(c.errorPart), std::string::npos) << c.url << ": " << r.Error();
      EXPECT_FALSE(r.Error().empty()) << c.url;
    }
    if (c.status == 200) {
      EXPECT_EQ(r.Text(), c.text) << c.url;
    } else if (c.networkError) {
      EXPECT_EQ(r.Text(), "") << c.url;
    }
  }
  EXPECT_EQ(client.InFlight(), 0u);
}

TEST_F(WebClientTest, RedirectIsFollowedToItsTarget) {
  auto request = client.GetText(server.Url("/redirect"));
  PumpUntilDone(client, *request);
  EXPECT_TRUE(request->Succeeded()) << request->Error();
  EXPECT_EQ(request->Text(), "hello from the server");
}

TEST_F(WebClientTest, BodyOfExactlyTheCapIsAccepted) {
  auto request = client.GetText(server.Url("/exactly-cap"));
  PumpUntilDone(client, *request);
  EXPECT_TRUE(request->Succeeded()) << request->Error();
  EXPECT_EQ(request->Text().size(), kTestCap);
}

// The connection itself succeeds, so the failure comes from waiting for an answer, and with no
// status line received Status() stays 0.
TEST_F(WebClientTest, ServerThatNeverAnswersFailsByTheStallLimit) {
  SilentServer silent;
  auto request = client.GetText(silent.Url());
  PumpUntilDone(client, *request);
  ASSERT_TRUE(request->IsDone());
  EXPECT_TRUE(request->NetworkError());
  EXPECT_EQ(request->Status(), 0);
  EXPECT_FALSE(request->Error().empty());
}

TEST_F(WebClientTest, TricklingServerFailsByTheWholeRequestLimit) {
  WebClient limited{WebLimits{5, 2, 1, kTestCap, /*totalSeconds=*/2}};
  auto request = limited.GetText(server.Url("/trickle"));
  PumpUntilDone(limited, *request);
  ASSERT_TRUE(request->IsDone()) << "still running after 20 s";
  EXPECT_TRUE(request->NetworkError());
  // Leaving out the first letter accepts both "Timed out" and "timed out".
  EXPECT_NE(request->Error().find("imed out"), std::string::npos) << request->Error();
}

// A headless frame boundary waits for every request in flight, however slow its server (within
// the limits above): the frame that sees an answer never depends on the server's speed. The
// window's boundary never waits.
TEST_F(WebClientTest, AHeadlessBoundaryDeliversEveryAnswerWhateverTheServersSpeed) {
  for (int ms : {0, 40, 120}) {
    auto first = client.GetText(server.Url("/after/" + std::to_string(ms)));
    // The second answer is due in half the time of the first, for example 60 ms against 120 ms, so
    // the single Pump below must wait for the slowest request and not just for one of them.
    auto second = client.GetText(server.Url("/after/" + std::to_string(ms / 2)));
    client.Pump(true);
    EXPECT_TRUE(first->IsDone()) << ms << " ms";
    EXPECT_TRUE(second->IsDone()) << ms << " ms";
    EXPECT_EQ(first->Text(), "late");
    EXPECT_EQ(client.InFlight(), 0u);
  }
  auto windowed = client.GetText(server.Url("/after/300"));
  client.Pump(false);
  EXPECT_FALSE(windowed->IsDone());
  PumpUntilDone(client, *windowed);
}

TEST(WebClient, WholeRequestLimitIsAMinuteByDefault) { EXPECT_EQ(WebLimits{}.totalSeconds, 60); }

TEST_F(WebClientTest, ImageRequestDecodesThePicture) {
  auto request = client.GetImage(server.Url("/icon.png"));
  PumpUntilDone(client, *request);
  ASSERT_TRUE(request->Succeeded()) << request->Error();
  ASSERT_NE(request->Image(), nullptr);
  EXPECT_EQ(request->Image()->width, 8);
  EXPECT_EQ(request->Image()->height, 8);
  EXPECT_EQ(request->Image()->rgba, Checker().rgba);
}

// Status 200 alone does not mean success: an image request also has to decode. With a 404 the
// status decides first, so the error is exactly "HTTP 404" and says nothing about the image.
TEST_F(WebClientTest, ImageThatDoesNotDecodeFailsCleanly) {
  for (const char* path : {"/corrupt.png", "/text"}) {
    auto request = client.GetImage(server.Url(path));
    PumpUntilDone(client, *request);
    ASSERT_TRUE(request->IsDone()) << path;
    EXPECT_FALSE(request->Succeeded()) << path;
    EXPECT_FALSE(request->NetworkError()) << path;
    EXPECT_EQ(request->Status(), 200) << path;
    EXPECT_EQ(request->Image(), nullptr) << path;
    EXPECT_NE(request->Error().find("image"), std::string::npos)
        << path << ": " << request->Error();
  }
  auto missing = client.GetImage(server.Url("/missing"));
  PumpUntilDone(client, *missing);
  EXPECT_EQ(missing->Error(), "HTTP 404");
  EXPECT_EQ(missing->Image(), nullptr);
}

TEST_F(WebClientTest, ImageOverTheCallersSideLimitFails) {
  auto request = client.GetImage(server.Url("/icon.png"), 4);
  PumpUntilDone(client, *request);
  EXPECT_FALSE(request->Succeeded());
  EXPECT_EQ(request->Image(), nullptr);
  EXPECT_NE(request->Error().find("exceeds the limit of 4x4"), std::string::npos)
      << request->Error();
}

TEST_F(WebClientTest, ResultsArriveOnlyAtAFrameBoundary) {
  auto request = client.GetText(server.Url("/text"));
  EXPECT_FALSE(request->IsDone());
  EXPECT_EQ(client.InFlight(), 1u);
  // Long enough for a loopback answer to have reached the worker; still nothing without Pump.
  std::this_thread::sleep_for(50ms);
  EXPECT_FALSE(request->IsDone());
  EXPECT_EQ(request->Text(), "");
  EXPECT_EQ(client.InFlight(), 1u);
  PumpUntilDone(client, *request);
  EXPECT_TRUE(request->IsDone());
  EXPECT_EQ(request->Text(), "hello from the server");
  EXPECT_EQ(client.InFlight(), 0u);
}

// A refusal needs no network, so one Pump that does not wait is enough to deliver it.
TEST_F(WebClientTest, RefusedSchemeIsAlsoDeliveredAtTheBoundary) {
  auto request = client.GetText("file:///etc/passwd");
  EXPECT_FALSE(request->IsDone());
  client.Pump(false);
  EXPECT_TRUE(request->IsDone());
  EXPECT_TRUE(request->NetworkError());
}

TEST(WebClient, DestroyingTheClientCancelsASilentTransfer) {
  // The server and the request are declared outside the block so that both outlive the client. Its
  // destructor must then settle the request without a further Pump, or code still holding it would
  // wait for ever.
  SilentServer silent;
  std::shared_ptr<WebRequest> request;
  {
    WebClient client;  // default limits: 10 s before a stall fails
    request = client.GetText(silent.Url());
    client.Pump(false);  // as the window does: a headless boundary would wait for the stall
    EXPECT_FALSE(request->IsDone());
  }
  EXPECT_TRUE(request->IsDone());
  EXPECT_TRUE(request->NetworkError());
  EXPECT_EQ(request->Error(), "request cancelled");
}

}  // namespace
}  // namespace engine
