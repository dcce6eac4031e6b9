/*
 * Checks how settings are layered: built-in defaults first, then settings.json from a given
 * folder, then environment variables on top. A value that cannot be used costs one warning line
 * and leaves the value of the layer below. Tests prepare the file and the variables first, call
 * Load() to get the warnings as text, and then read the result through the static getters. Each
 * test has its own temporary folder and starts with the variables cleared. Files that could make a
 * load hang are tried in a child process with a time limit.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>

#include "engine/engine.h"
#include "game/core/GameSettings.h"

namespace game {
namespace {

namespace fs = std::filesystem;

// Cleared before and after each test. A variable used by a new test belongs here too, or its value
// could leak into later tests.
constexpr const char* kVariables[] = {"SWORDPLAY_PRIVACY_POLICY_URL", "SWORDPLAY_PACKAGE_ID",
                                      "SWORDPLAY_PROMO_LIST_URL", "SWORDPLAY_STORE_PAGE_BASE"};

class SettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp() replaces the XXXXXX in place, so it needs a writable buffer, and the string then
    // holds the real folder path.
    std::string pattern = (fs::temp_directory_path() / "settings-test-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    for (const char* v : kVariables) ::unsetenv(v);
  }
  void TearDown() override {
    for (const char* v : kVariables) ::unsetenv(v);
    // With an error code, a failed removal does not throw out of the teardown. remove_all()
    // deletes a symlink itself and not its target, which matters for the link to /dev/zero.
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  void WriteSettings(const std::string& text) {
    // Replaces earlier content, so loops can call it repeatedly. The temporary stream closes at
    // the end of the statement, before any load reads the file. Binary mode keeps the bytes as
    // given.
    std::ofstream(dir_ / "settings.json", std::ios::binary) << text;
  }
  // Loads and returns the warnings, one per line.
  std::string Load() {
    std::ostringstream warnings;
    GameSettings::Load(dir_, warnings);
    return warnings.str();
  }
  // Counts newline characters, so a warning counts only once its line is ended: "a\nb" gives 1.
  static int Lines(const std::string& text) {
    int n = 0;
    for (char c : text) n += c == '\n';
    return n;
  }

  fs::path dir_;
  // The settings belong to the running engine: each test starts from the defaults with its own.
  engine::Engine engine_;
};

TEST_F(SettingsTest, DefaultsWithoutFileOrEnvironment) {
  EXPECT_EQ(Load(), "");
  EXPECT_EQ(GameSettings::PrivacyPolicyUrl(), "https://swordplay.example/privacy-policy.html");
  EXPECT_EQ(GameSettings::PackageId(), "com.swordplay.game");
  EXPECT_EQ(GameSettings::PromoListUrl(), "");
  EXPECT_EQ(GameSettings::StorePageBase(), "https://apps.example.com/store/apps/details");
  // Get() returns an empty string for an unknown key, which looks the same as a known key whose
  // value is empty, such as the default promo list URL.
  EXPECT_EQ(GameSettings::Get("packageId"), "com.swordplay.game");
  EXPECT_EQ(GameSettings::Get("noSuchKey"), "");
}

// Covers each combination: packageId is in both places and the environment wins, two URLs come
// from the file alone, and the store page comes from the environment alone.
TEST_F(SettingsTest, FileSetsValuesAndEnvironmentOverridesIt) {
  WriteSettings(R"({"packageId": "org.example.sword", "promoListUrl": "http://127.0.0.1:9/list",
                    "privacyPolicyUrl": "https://file.example/privacy-policy.html"})");
  ::setenv("SWORDPLAY_PACKAGE_ID", "net.example.env", 1);
  ::setenv("SWORDPLAY_STORE_PAGE_BASE", "https://store.example/store/apps/details", 1);
  EXPECT_EQ(Load(), "");
  EXPECT_EQ(GameSettings::PackageId(), "net.example.env");
  EXPECT_EQ(GameSettings::PromoListUrl(), "http://127.0.0.1:9/list");
  EXPECT_EQ(GameSettings::PrivacyPolicyUrl(), "https://file.example/privacy-policy.html");
  EXPECT_EQ(GameSettings::StorePageBase(), "https://store.example/store/apps/details");
}

// A variable that is set but empty still counts as set: it replaces the URL from the file, and
// without a warning.
TEST_F(SettingsTest, EmptyPromoListFromEnvironmentSwitchesTheListOff) {
  WriteSettings(R"({"promoListUrl": "http://127.0.0.1:9/list"})");
  ::setenv("SWORDPLAY_PROMO_LIST_URL", "", 1);
  EXPECT_EQ(Load(), "");
  EXPECT_EQ(GameSettings::PromoListUrl(), "");
}

TEST_F(SettingsTest, MalformedFileGivesOneLineAndTheDefaults) {
  // A cut-off object, an array, a plain string, bytes that are not UTF-8, and an empty file. The
  // array and the string are valid JSON, but the top level must be an object.
  for (const char* text :
       {"{\"packageId\": ", "[\"packageId\"]", "\"just text\"", "\xff\xfe", ""}) {
    SCOPED_TRACE(text);
    WriteSettings(text);
    ::setenv("SWORDPLAY_PROMO_LIST_URL", "https://promo.example/list", 1);
    std::string warnings = Load();
    EXPECT_EQ(Lines(warnings), 1) << warnings;
    EXPECT_NE(warnings.find("settings.json"), std::string::npos) << warnings;
    EXPECT_EQ(GameSettings::PackageId(), "com.swordplay.game");
    // The environment still applies over the defaults.
    EXPECT_EQ(GameSettings::PromoListUrl(), "https://promo.example/list");
  }
}

TEST_F(SettingsTest, ValuesThatCannotBeUsedKeepTheirDefaults) {
  struct Case {
    const char* file;
    const char* key;
    const char* kept;
  };
  // Wrong type, a forbidden character, an empty id, schemes other than http and https, null, a
  // space in a URL, and a misspelled key. The last is reported as well, although packageId itself
  // was never given.
  const Case cases[] = {
      {R"({"packageId": 42})", "packageId", "com.swordplay.game"},
      {R"({"packageId": "com.x&evil=1"})", "packageId", "com.swordplay.game"},
      {R"({"packageId": ""})", "packageId", "com.swordplay.game"},
      {R"({"privacyPolicyUrl": "file:///etc/passwd"})", "privacyPolicyUrl",
       "https://swordplay.example/privacy-policy.html"},
      {R"({"privacyPolicyUrl": null})", "privacyPolicyUrl",
       "https://swordplay.example/privacy-policy.html"},
      {R"({"promoListUrl": "ftp://example.com/list"})", "promoListUrl", ""},
      {R"({"storePageBase": "https://a b/store/apps/details"})", "storePageBase",
       "https://apps.example.com/store/apps/details"},
      {R"({"packgeId": "com.typo"})", "packageId", "com.swordplay.game"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    WriteSettings(c.file);
    std::string warnings = Load();
    EXPECT_EQ(Lines(warnings), 1) << warnings;
    EXPECT_EQ(GameSettings::Get(c.key), c.kept);
  }
}

// Rejection works per key: the number 7 costs one warning, while the URL beside it is still taken.
TEST_F(SettingsTest, GoodValuesNextToABadOneAreKept) {
  WriteSettings(R"({"packageId": 7, "promoListUrl": "https://promo.example/list"})");
  EXPECT_EQ(Lines(Load()), 1);
  EXPECT_EQ(GameSettings::PackageId(), "com.swordplay.game");
  EXPECT_EQ(GameSettings::PromoListUrl(), "https://promo.example/list");
}

// A refused variable falls back to the file's value, not to the default, and the warning names the
// variable so the user knows where to look.
TEST_F(SettingsTest, BadEnvironmentValueIsIgnoredWithAWarning) {
  WriteSettings(R"({"privacyPolicyUrl": "https://file.example/privacy-policy.html"})");
  ::setenv("SWORDPLAY_PRIVACY_POLICY_URL", "javascript:alert(1)", 1);
  std::string warnings = Load();
  EXPECT_EQ(Lines(warnings), 1) << warnings;
  EXPECT_NE(warnings.find("SWORDPLAY_PRIVACY_POLICY_URL"), std::string::npos);
  EXPECT_EQ(GameSettings::PrivacyPolicyUrl(), "https://file.example/privacy-policy.html");
}

TEST_F(SettingsTest, LoadStartsAgainFromTheDefaults) {
  WriteSettings(R"({"packageId": "org.example.first"})");
  Load();
  EXPECT_EQ(GameSettings::PackageId(), "org.example.first");
  // With the file gone, a load that only overlaid new values would still return org.example.first.
  fs::remove(dir_ / "settings.json");
  Load();
  EXPECT_EQ(GameSettings::PackageId(), "com.swordplay.game");
}

// Unlike a missing file, which gives no warning, a folder under that name must be reported.
TEST_F(SettingsTest, AFolderInPlaceOfTheFileIsReported) {
  fs::create_directory(dir_ / "settings.json");
  std::string warnings = Load();
  EXPECT_EQ(Lines(warnings), 1) << warnings;
  EXPECT_EQ(GameSettings::PackageId(), "com.swordplay.game");
}

// A way to put something other than a normal small file at the settings path; `make` receives that
// full path.
struct NotRegularCase {
  const char* name;
  std::function<void(const fs::path&)> make;
};

void PrintTo(const NotRegularCase& c, std::ostream* os) { *os << c.name; }

class NotRegularSettingsTest : public SettingsTest,
                               public ::testing::WithParamInterface<NotRegularCase> {};

// Loading must neither block on a FIFO nor read /dev/zero without end: one line, the defaults.
// Loaded in a child process that is killed when it is not done in 5 s.
TEST_P(NotRegularSettingsTest, IsReportedAtOnceAndTheDefaultsAreUsed) {
  GetParam().make(dir_ / "settings.json");
  // The child works on its own copy of the fixture and engine, so what it loads is invisible to
  // the parent and must be checked in the child.
  pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    std::string warnings = Load();
    // The verdict travels as the exit status, since a failed expectation in the child would not
    // reach the parent's results. _exit() skips destructors and the teardown, so the child does
    // not delete the folder or run the remaining tests.
    bool ok = Lines(warnings) == 1 && warnings.find("cannot be read") != std::string::npos &&
              GameSettings::PackageId() == "com.swordplay.game";
    ::_exit(ok ? 0 : 1);
  }
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  int status = 0;
  // With WNOHANG, waitpid() returns 0 while the child runs and its id once it has ended, which
  // also collects its status.
  while (::waitpid(child, &status, WNOHANG) == 0 && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  // Returns 0 only if the child is still running. If the loop already collected it, the call gives
  // -1, so nothing is killed and the stored status stays valid.
  if (::waitpid(child, &status, WNOHANG) == 0) {
    ::kill(child, SIGKILL);
    ::waitpid(child, &status, 0);
    FAIL() << "loading the settings did not end within 5 s";
  }
  // Both parts are needed: a child ended by a signal has no valid exit code.
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

INSTANTIATE_TEST_SUITE_P(
    Settings, NotRegularSettingsTest,
    ::testing::Values(
        NotRegularCase{"Fifo", [](const fs::path& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0644), 0); }},
        NotRegularCase{"LinkToDevZero",
                       [](const fs::path& f) { fs::create_symlink("/dev/zero", f); }},
        NotRegularCase{"Oversized",
                       [](const fs::path& f) {
                         // Valid JSON with a usable id, but over 2 MiB: 2u << 20 is 2,097,152
                         // filler characters. Size alone must cause the refusal, so "a.b" must not
                         // be taken.
                         std::ofstream(f, std::ios::binary) << R"({"packageId": "a.b", "x": ")"
                                                            << std::string(2u << 20, 'x') << "\"}";
                       }}),
    [](const auto& info) { return std::string(info.param.name); });

// The link itself is no reason to refuse; what it points to decides. Here that is a regular file,
// unlike the /dev/zero case.
TEST_F(SettingsTest, ALinkToAGoodFileIsFollowed) {
  std::ofstream(dir_ / "real.json", std::ios::binary) << R"({"packageId": "org.example.linked"})";
  fs::create_symlink(dir_ / "real.json", dir_ / "settings.json");
  EXPECT_EQ(Load(), "");
  EXPECT_EQ(GameSettings::PackageId(), "org.example.linked");
}

}  // namespace
}  // namespace game
