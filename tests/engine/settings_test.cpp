/*
 * Drives a settings reader through two made-up keys, one with a check and one without. Values come
 * from defaults, then a settings.json in a fresh temporary directory, then environment variables,
 * with later sources winning when their value passes the key's check. Each load's warnings are
 * collected as text, so the tests can compare both the values and the complaints.
 */
#include "engine/settings.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace engine {
namespace {

namespace fs = std::filesystem;

// Returns the complaint that the warning puts after the key's name; an empty result accepts the
// value.
std::string NotEmpty(const std::string& v) { return v.empty() ? "is empty" : ""; }

// A reader with keys of its own: the reader knows nothing of any particular program's settings.
class GenericSettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "generic-settings-XXXXXX").string();
    // mkdtemp overwrites the X's in place, so the path is taken from pattern only after the call.
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    ::unsetenv("RDRTEST_PAGE_URL");
    ::unsetenv("RDRTEST_NAME");
  }
  void TearDown() override {
    ::unsetenv("RDRTEST_PAGE_URL");
    ::unsetenv("RDRTEST_NAME");
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  void Write(const std::string& text) {
    // The temporary stream closes at the end of the statement, so the text is on disk before a
    // following Load().
    std::ofstream(dir_ / "settings.json", std::ios::binary) << text;
  }
  std::string Load() {
    std::ostringstream warnings;
    settings_.Load(dir_, warnings);
    return warnings.str();
  }

  fs::path dir_;
  // The order matters: At(1) reads "name". A null check accepts any text.
  Settings settings_{"RDRTEST_", {{"pageUrl", "page-default", nullptr}, {"name", "n", &NotEmpty}}};
};

TEST(SettingsEnvironmentName, CamelCaseBecomesUpperSnakeAfterThePrefix) {
  struct Case {
    const char* prefix;
    const char* key;
    const char* name;
  };
  for (const Case& c : {Case{"APP_", "pageUrl", "APP_PAGE_URL"}, Case{"APP_", "id", "APP_ID"},
                        Case{"X_", "storePageBase", "X_STORE_PAGE_BASE"}, Case{"", "aB", "A_B"}}) {
    EXPECT_EQ(Settings::EnvironmentNameFor(c.prefix, c.key), c.name) << c.key;
  }
}

TEST_F(GenericSettingsTest, DefaultsUntilLoadedAndUnknownKeysReadEmpty) {
  EXPECT_EQ(settings_.Get("pageUrl"), "page-default");
  EXPECT_EQ(settings_.At(1), "n");
  EXPECT_EQ(settings_.Get("nope"), "");
  EXPECT_EQ(settings_.EnvironmentName("pageUrl"), "RDRTEST_PAGE_URL");
  EXPECT_EQ(settings_.EnvironmentName("nope"), "");
  // No file has been written yet, and that alone gives no warning.
  EXPECT_EQ(Load(), "");
  EXPECT_EQ(settings_.Get("pageUrl"), "page-default");
}

TEST_F(GenericSettingsTest, FileThenEnvironmentAndTheOwnersCheck) {
  Write(R"({"pageUrl": "any text at all", "name": ""})");
  std::string warnings = Load();
  // The empty name fails its check; a key without a check takes any text.
  EXPECT_NE(warnings.find("\"name\" is empty; its default is used"), std::string::npos) << warnings;
  EXPECT_EQ(settings_.Get("pageUrl"), "any text at all");
  EXPECT_EQ(settings_.Get("name"), "n");

  Write(R"({"name": "from-file"})");
  ::setenv("RDRTEST_NAME", "from-env", 1);
  ::setenv("RDRTEST_PAGE_URL", "", 1);
  // A variable set to empty still counts as set: pageUrl has no check, so the empty text replaces
  // its default.
  EXPECT_EQ(Load(), "");
  EXPECT_EQ(settings_.Get("name"), "from-env");
  EXPECT_EQ(settings_.Get("pageUrl"), "");

  ::setenv("RDRTEST_NAME", "", 1);
  EXPECT_EQ(Load(), "warning: RDRTEST_NAME is empty; it is ignored\n");
  // The rejected variable falls back to the file's value, not to the default "n".
  EXPECT_EQ(settings_.Get("name"), "from-file");
}

TEST_F(GenericSettingsTest, SetAndResetAndLoadText) {
  EXPECT_TRUE(settings_.Set("name", "set"));
  EXPECT_FALSE(settings_.Set("nope", "x"));
  EXPECT_EQ(settings_.Get("name"), "set");
  settings_.Reset();
  EXPECT_EQ(settings_.Get("name"), "n");
  std::ostringstream warnings;
  settings_.LoadText(R"({"name": "text", "extra": "x"})", warnings);
  EXPECT_EQ(settings_.Get("name"), "text");
  EXPECT_EQ(warnings.str(),
            "warning: settings file \"settings.json\": unknown key \"extra\" is ignored\n");
}

TEST_F(GenericSettingsTest, AFileOverTheCapIsRefusedInOneLine) {
  // The value alone fills the cap, so the JSON around it takes the file over.
  Write(R"({"name": ")" + std::string(Settings::kMaxFileBytes, 'x') + "\"}");
  std::string warnings = Load();
  EXPECT_NE(warnings.find("cannot be read"), std::string::npos) << warnings;
  EXPECT_EQ(std::count(warnings.begin(), warnings.end(), '\n'), 1);
  EXPECT_EQ(settings_.Get("name"), "n");
}

}  // namespace
}  // namespace engine
