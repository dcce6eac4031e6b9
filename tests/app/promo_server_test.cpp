#include "app/promo_server.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <nlohmann/json.hpp>
#include <streambuf>
#include <string>
#include <thread>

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
    std::string piece = body.substr(start + 1, end - start - 1) + "}";
    records.push_back(nlohmann::json::parse(piece));
    start = end + 1;
  }
  return records;
}

// A stream another thread may write to while the test reads it.
class SharedText : public std::streambuf {
 public:
  std::string Text() {
    std::lock_guard lock(mutex_);
    return text_;
  }

 protected:
  int overflow(int c) override {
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

class PromoServerTest : public ::testing::Test {
 protected:
  void SetUp() override {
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
  ASSERT_TRUE(server.Start(0, &error)) << error;
  EXPECT_GT(server.Port(), 0);
  EXPECT_EQ(server.ListUrl(), "http://127.0.0.1:" + std::to_string(server.Port()) + "/list");

  httplib::Client client("127.0.0.1", server.Port());
  auto list = client.Get("/list");
  ASSERT_TRUE(list);
  EXPECT_EQ(list->status, 200);
  EXPECT_EQ(list->body.find("{base}"), std::string::npos);
  std::vector<nlohmann::json> records = ReadLikeTheGame(list->body);
  ASSERT_EQ(records.size(), 4u);
  for (const auto& record : records) {
    std::string link = record["image_link"];
    std::string prefix = server.Base() + "/icons/";
    ASSERT_EQ(link.rfind(prefix, 0), 0u) << link;
    auto icon = client.Get(link.substr(server.Base().size()));
    ASSERT_TRUE(icon);
    EXPECT_EQ(icon->status, 200) << link;
    EXPECT_NE(engine::DecodePng(icon->body.data(), icon->body.size()), nullptr) << link;
  }
  server.Stop();
}

TEST_F(PromoServerTest, NothingOutsideTheIconsFolderIsServed) {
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
  PromoServer noList((dir / "icons").string());
  EXPECT_FALSE(noList.Start(0, &error));
  EXPECT_NE(error.find("list.json"), std::string::npos) << error;

  PromoServer first(dir.string());
  ASSERT_TRUE(first.Start(0, nullptr));
  PromoServer second(dir.string());
  EXPECT_FALSE(second.Start(first.Port(), &error));
  EXPECT_NE(error.find("cannot listen"), std::string::npos) << error;
}

TEST_F(PromoServerTest, RunRefusesBadArguments) {
  std::ostringstream out;
  EXPECT_EQ(RunPromoServer((dir / "nowhere").string(), 0, out), 2);
  EXPECT_NE(out.str().find("list.json"), std::string::npos) << out.str();
  std::ostringstream out2;
  EXPECT_EQ(RunPromoServer(dir.string(), 70000, out2), 2);
  EXPECT_NE(out2.str().find("out of range"), std::string::npos) << out2.str();
}

TEST_F(PromoServerTest, RunPrintsTheListAddressAndEndsOnSigterm) {
  SharedText text;
  std::ostream out(&text);
  int status = -1;
  std::thread run([&] { status = RunPromoServer(dir.string(), 0, out); });
  const std::string key = "SWORDPLAY_PROMO_LIST_URL=";
  auto deadline = std::chrono::steady_clock::now() + 10s;
  while (text.Text().find('\n') == std::string::npos && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(5ms);
  std::string line = text.Text();
  if (line.rfind(key, 0) != 0) {
    run.join();  // it returned early: no signal handler to receive SIGTERM
    FAIL() << "unexpected output: " << line << " status " << status;
  }
  std::string url = line.substr(key.size(), line.find('\n') - key.size());
  int port = url.rfind("http://127.0.0.1:", 0) == 0 ? std::atoi(url.c_str() + 17) : 0;
  int listStatus = 0;
  if (port > 0) {
    httplib::Client client("127.0.0.1", port);
    if (auto list = client.Get("/list")) listStatus = list->status;
  }
  kill(getpid(), SIGTERM);
  run.join();
  EXPECT_EQ(url, "http://127.0.0.1:" + std::to_string(port) + "/list");
  EXPECT_EQ(listStatus, 200);
  EXPECT_EQ(status, 0);
}

TEST(PromoSample, BuildTimeFolderExists) {
  EXPECT_TRUE(fs::is_regular_file(fs::path(DefaultPromoFolder()) / "list.json"))
      << DefaultPromoFolder();
}

}  // namespace
}  // namespace app
