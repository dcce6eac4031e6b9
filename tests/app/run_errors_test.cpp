// Errors that must not pass as success, and outside input that must not hang or flood a message:
// a trace that cannot be written, a trace "file" that is a device or a FIFO nobody reads, a
// signal during a scripted run, a scene name full of control characters or far too long.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/run_program.h"

namespace app {
namespace {

namespace fs = std::filesystem;
using testing_support::ReadFile;

// A child process of the program (or of `argv[0]`), in `dir`, its output in out.txt / err.txt.
class Child {
 public:
  Child(const fs::path& dir, std::vector<std::string> argv) : dir_(dir) {
    pid_ = ::fork();
    if (pid_ == 0) {
      if (::chdir(dir.c_str()) != 0) ::_exit(120);
      int out = ::open("out.txt", O_WRONLY | O_CREAT | O_TRUNC, 0644);
      int err = ::open("err.txt", O_WRONLY | O_CREAT | O_TRUNC, 0644);
      ::dup2(out, 1);
      ::dup2(err, 2);
      ::setenv("SWORDPLAY_PROMO_LIST_URL", "", 1);
      std::vector<char*> args;
      for (auto& a : argv) args.push_back(a.data());
      args.push_back(nullptr);
      ::execv(args[0], args.data());
      ::_exit(121);
    }
  }
  ~Child() {
    if (pid_ > 0 && status_ == kRunning) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
  }
  // The exit status; -1 for a death by signal, -2 when still running after `limit` (then killed).
  int Wait(std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    int raw = 0;
    while (::waitpid(pid_, &raw, WNOHANG) == 0) {
      if (std::chrono::steady_clock::now() > deadline) {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, &raw, 0);
        return status_ = -2;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return status_ = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  }
  void Signal(int signal) { ::kill(pid_, signal); }
  std::string Err() const { return ReadFile(dir_ / "err.txt"); }

 private:
  static constexpr int kRunning = -100;
  fs::path dir_;
  pid_t pid_ = -1;
  int status_ = kRunning;
};

class RunErrorsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "run-errors-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    std::ofstream(dir_ / "s.scenario") << "pref Policy 1\ncall MainMenu.BtnPlay\nwait 2\n";
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  fs::path dir_;
};

// Not regular files: refused at once, the run exits with 2 and says why (a FIFO nobody reads
// would otherwise block the open for ever; /dev/full would swallow the trace).
TEST_F(RunErrorsTest, ATraceThatIsNotARegularFileIsRefusedWithoutHanging) {
  ASSERT_EQ(::mkfifo((dir_ / "fifo").c_str(), 0644), 0);
  for (const std::string& target :
       std::vector<std::string>{"/dev/full", (dir_ / "fifo").string(), dir_.string()}) {
    Child run(dir_, {SWORDPLAY_BINARY, "run", "s.scenario", "--trace", target});
    EXPECT_EQ(run.Wait(std::chrono::seconds(10)), 2) << target;
    EXPECT_EQ(run.Err(), "cannot write the trace to " + target + ": not a regular file\n");
  }
}

// A regular file that cannot take the whole trace (here: a file size limit) fails the run.
TEST_F(RunErrorsTest, ATraceThatCannotBeWrittenWholeFailsTheRun) {
  Child run(dir_, {"/bin/sh", "-c",
                   "trap '' XFSZ; ulimit -f 1; exec '" SWORDPLAY_BINARY
                   "' run s.scenario --trace t.txt"});
  EXPECT_EQ(run.Wait(std::chrono::seconds(20)), 2);
  EXPECT_EQ(run.Err(), "cannot write the trace to t.txt: File too large\n");
}

// A signal during a scripted run ends it between frames: one line, the shell's status.
TEST_F(RunErrorsTest, ASignalDuringARunEndsItWithOneLineAndTheSignalsStatus) {
  std::string script =
      "world live\npref Policy 1\npref Level 10\ncall MainMenu.BtnPlay\nwait 2\n"
      "call LevelSelection.BtnStart 3\nwait 3\n";
  for (int i = 0; i < 500; ++i) script += "wait 60\n";
  std::ofstream(dir_ / "long.scenario") << script;
  for (auto [signal, status] : {std::pair{SIGINT, 130}, std::pair{SIGTERM, 143}}) {
    const std::string trace = "t" + std::to_string(signal) + ".txt";
    Child run(dir_, {SWORDPLAY_BINARY, "run", "long.scenario", "--trace", trace});
    // Under way: the level has loaded, so the handlers are in place.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (ReadFile(dir_ / trace).find("scene.load 2_Gameplay") == std::string::npos &&
           std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    run.Signal(signal);
    EXPECT_EQ(run.Wait(std::chrono::seconds(20)), status) << signal;
    EXPECT_EQ(run.Err(), "interrupted\n") << signal;
  }
}

TEST_F(RunErrorsTest, ALayoutNameIsQuotedWithControlCharactersEscapedAndCut) {
  Child escaped(dir_, {SWORDPLAY_BINARY, "layout", "a\x1b[2Jb\nc\""});
  EXPECT_EQ(escaped.Wait(std::chrono::seconds(20)), 2);
  const std::string err = escaped.Err();
  EXPECT_EQ(err.rfind("swordplay layout: no scene \"a\\x1b[2Jb\\x0ac\\\"\" in the build list (", 0),
            0u)
      << err;
  EXPECT_EQ(err.find('\n'), err.size() - 1) << err;

  Child huge(dir_, {SWORDPLAY_BINARY, "layout", std::string(100000, 'x')});
  EXPECT_EQ(huge.Wait(std::chrono::seconds(20)), 2);
  const std::string hugeErr = huge.Err();
  EXPECT_LT(hugeErr.size(), 1000u);
  EXPECT_NE(hugeErr.find("(100000 bytes)"), std::string::npos) << hugeErr.substr(0, 300);
}

}  // namespace
}  // namespace app
