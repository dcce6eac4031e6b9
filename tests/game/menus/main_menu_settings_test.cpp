// The menu's links follow the settings of the device: settings.json in the data folder, and the
// environment over it; a malformed file leaves the defaults. Played as `swordplay run --data DIR`.

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// Runs the built game on a temporary data folder to see which privacy address and package id its
// menu links use. A test may first write settings.json; Play then generates a scenario that taps
// both links and expects their trace lines, and runs it with optional environment assignments. The
// exit code tells whether the expectations held, and the captured error output explains a failure.
class MenuSettings : public ::testing::Test {
 protected:
  MenuSettings() {
    std::string pattern = (fs::temp_directory_path() / "swordplay-settings-XXXXXX").string();
    if (::mkdtemp(pattern.data())) dir_ = pattern;
  }
  ~MenuSettings() override {
    std::error_code ec;
    if (!dir_.empty()) fs::remove_all(dir_, ec);
  }
  void Write(const std::string& file, const std::string& text) {
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // game is started.
    std::ofstream(dir_ / file) << text;
  }
  // Plays a script expecting the two links; `environment` goes before the command.
  int Play(const std::string& privacy, const std::string& package,
           const std::string& environment = "") {
    Write("links.scenario",
          "tap MainMenu.BtnSiteLink\n"
          "expect trace-line \"url.open " +
              privacy +
              "\"\n"
              "tap MainMenu.RateUs\n"
              "expect trace-line \"ads.store market://details?id=" +
              package + "\"\n");
    // The shell applies a NAME=value prefix to this one command, so it doesn't leak into later
    // runs. Error output goes to a file that is overwritten by each run.
    const std::string command = environment + " '" + SWORDPLAY_BINARY + "' run '" +
                                (dir_ / "links.scenario").string() + "' --data '" + dir_.string() +
                                "' 2>'" + (dir_ / "errors.txt").string() + "'";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  std::string Errors() {
    std::ifstream in(dir_ / "errors.txt");
    // A file that can't be opened yields an empty string.
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  fs::path dir_;
};

TEST_F(MenuSettings, DefaultsWithoutAFile) {
  ASSERT_FALSE(dir_.empty());
  EXPECT_EQ(Play("https://swordplay.example/privacy-policy.html", "com.swordplay.game"), 0)
      << Errors();
}

TEST_F(MenuSettings, TheDataFolderFileAndTheEnvironmentOverIt) {
  Write("settings.json",
        R"({"privacyPolicyUrl": "https://maker.example/legal/privacy-policy.html",
            "packageId": "org.example.blades"})");
  EXPECT_EQ(Play("https://maker.example/legal/privacy-policy.html", "org.example.blades"), 0)
      << Errors();
  // The environment replaces the address alone; the package id still comes from the file written
  // above.
  EXPECT_EQ(Play("https://other.example/privacy-policy.html", "org.example.blades",
                 "SWORDPLAY_PRIVACY_POLICY_URL=https://other.example/privacy-policy.html"),
            0)
      << Errors();
}

TEST_F(MenuSettings, AMalformedFileLeavesTheDefaults) {
  Write("settings.json", "{ not json");
  EXPECT_EQ(Play("https://swordplay.example/privacy-policy.html", "com.swordplay.game"), 0)
      << Errors();
  // The run itself passes with the defaults, yet the error output must name the file that was
  // ignored.
  EXPECT_NE(Errors().find("settings.json"), std::string::npos) << Errors();
}

}  // namespace
