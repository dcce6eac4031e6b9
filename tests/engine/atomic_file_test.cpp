// A file replaced whole: through an exclusive temporary file that is renamed over it, never
// written through a link, and never leaving a temporary file behind.

#include "engine/atomic_file.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/time.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/data_folder.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// The prefix ends in a dash, so a temporary name such as "target.tmp-812-7" holds two dashes.
constexpr std::string_view kPrefix = "target.tmp-";

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::set<std::string> Names(const fs::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) {
    names.insert(entry.path().filename().string());
  }
  return names;
}

// The number the writer gave its temporary file: "<prefix><pid>-<n>".
unsigned long TempNumber(const AtomicWrite& written) {
  const std::string name = written.temp.filename().string();
  // Searching from the end skips the prefix's own dash: "target.tmp-812-7" gives 7. A name that
  // does not end in a number makes stoul throw, which fails the test.
  return std::stoul(name.substr(name.rfind('-') + 1));
}

// Must match the writer's naming exactly, this process's pid included; otherwise the planted links
// would sit at names the writer never tries.
fs::path TempName(const fs::path& folder, unsigned long n) {
  return folder / (std::string(kPrefix) + std::to_string(::getpid()) + "-" + std::to_string(n));
}

class AtomicFileTest : public ::testing::Test {
 protected:
  // A fatal failure here keeps the test body from running; with an empty path, Target() would be a
  // plain "target" in the working directory.
  void SetUp() override { ASSERT_FALSE(dir_.Path().empty()); }
  const fs::path& Dir() const { return dir_.Path(); }
  fs::path Target() const { return Dir() / "target"; }

  testing_support::DataFolder dir_;
};

TEST_F(AtomicFileTest, ReplacesTheFileWholeAndLeavesOnlyIt) {
  for (FileFlush flush : {FileFlush::None, FileFlush::ToDisk}) {
    // Being longer, the old text would show through a write in place: "new" over it without
    // truncation reads "new old content, ...". The temporary stream closes at the end of the
    // statement, before the writer runs.
    std::ofstream(Target()) << "the old content, longer than the new";
    const AtomicWrite written = WriteFileAtomically(Target(), kPrefix, "new", flush);
    EXPECT_TRUE(written.Ok()) << written.Describe(Target());
    EXPECT_EQ(ReadFile(Target()), "new");
    EXPECT_EQ(Names(Dir()), std::set<std::string>{"target"});
  }
}

TEST_F(AtomicFileTest, ALinkAtTheTargetIsReplacedNotWrittenThrough) {
  const fs::path victim = Dir() / "victim";
  std::ofstream(victim) << "keep me";
  fs::create_symlink(victim, Target());
  EXPECT_TRUE(WriteFileAtomically(Target(), kPrefix, "new", FileFlush::ToDisk).Ok());
  EXPECT_EQ(ReadFile(victim), "keep me");
  // Needed beside the content check below, since ReadFile follows links and would read "new"
  // through one as well.
  EXPECT_FALSE(fs::is_symlink(Target()));
  EXPECT_EQ(ReadFile(Target()), "new");
}

TEST_F(AtomicFileTest, LinksPlantedAtTheTemporaryNamesAreNeverOpened) {
  const fs::path victim = Dir() / "victim";
  std::ofstream(victim) << "keep me";
  // The next names this process would pick, learnt from one write.
  const unsigned long last =
      TempNumber(WriteFileAtomically(Target(), kPrefix, "first", FileFlush::None));
  // Numbers go up by one per attempt, so if the first write used 4, the links take 5 to 9 and the
  // second write must land on 10.
  for (unsigned long n = last + 1; n <= last + 5; ++n)
    fs::create_symlink(victim, TempName(Dir(), n));
  const AtomicWrite written = WriteFileAtomically(Target(), kPrefix, "second", FileFlush::None);
  EXPECT_TRUE(written.Ok()) << written.Describe(Target());
  EXPECT_EQ(TempNumber(written), last + 6);
  EXPECT_EQ(ReadFile(victim), "keep me");
  EXPECT_EQ(ReadFile(Target()), "second");

  // With every name it may try taken, it gives up rather than write through one.
  const unsigned long next = last + 6;
  // Continues from the number just used: with 10 taken last, the links cover 11 to 110, enough to
  // outlast the writer's attempts.
  for (unsigned long n = next + 1; n <= next + 100; ++n)
    fs::create_symlink(victim, TempName(Dir(), n));
  const AtomicWrite refused = WriteFileAtomically(Target(), kPrefix, "third", FileFlush::None);
  EXPECT_EQ(refused.failed, AtomicWrite::Step::Create);
  EXPECT_EQ(refused.error, EEXIST);
  EXPECT_EQ(ReadFile(victim), "keep me");
  EXPECT_EQ(ReadFile(Target()), "second");
}

TEST_F(AtomicFileTest, AFailedWriteLeavesTheTargetAndNoTemporaryFile) {
  struct Case {
    const char* name;
    fs::path target;
    AtomicWrite::Step failed;
    std::string description;  // how the message starts
  };
  fs::create_directory(Dir() / "a folder");
  // Gives the folder content, so the check in the loop can tell that a refused replacement left
  // its inside alone too.
  std::ofstream(Dir() / "a folder" / "inside") << "kept";
  const std::vector<Case> cases{
      {"a folder in the target's place", Dir() / "a folder", AtomicWrite::Step::Replace,
       "cannot replace " + (Dir() / "a folder").string() + ": "},
      {"no folder for the target", Dir() / "missing" / "target", AtomicWrite::Step::Create,
       "cannot create " + (Dir() / "missing").string() + "/"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::set<std::string> before = Names(Dir());
    const AtomicWrite written = WriteFileAtomically(c.target, kPrefix, "new", FileFlush::ToDisk);
    EXPECT_EQ(written.failed, c.failed);
    EXPECT_NE(written.error, 0);
    // Only the start is compared, because the rest varies: the system's error text, or a temporary
    // name with its pid and number.
    EXPECT_TRUE(written.Describe(c.target).starts_with(c.description))
        << written.Describe(c.target);
    // In the Replace case the temporary file already existed when the rename failed, so equal
    // listings show that it was removed again.
    EXPECT_EQ(Names(Dir()), before);
    EXPECT_EQ(ReadFile(Dir() / "a folder" / "inside"), "kept");
  }
}

TEST_F(AtomicFileTest, StaleTemporaryFilesGoAsTheCallerSays) {
  const fs::path victim = Dir() / "victim";
  std::ofstream(victim) << "keep me";
  // The parent process stands in for another writer that is still running.
  const std::string live = std::string(kPrefix) + std::to_string(::getppid()) + "-1";
  const std::string own = std::string(kPrefix) + std::to_string(::getpid()) + "-1";
  // This pid is higher than Linux hands out, so no running process can own the file.
  const std::string gone = std::string(kPrefix) + "999999999-3";
  const std::string odd = std::string(kPrefix) + "x";
  const std::string other = "another.tmp-999999999-3";
  for (const std::string& name : {live, own, gone, odd, other}) std::ofstream(Dir() / name) << "";
  const std::string link = std::string(kPrefix) + "999999999-4";
  fs::create_symlink(victim, Dir() / link);

  RemoveStaleTemps(Dir(), kPrefix, StaleTemps::OfGoneWriters);
  // A file with this process's own pid goes as well, as does one with no readable pid; only
  // another running process's file is spared. The planted link is removed itself, and its victim
  // stays.
  EXPECT_EQ(Names(Dir()), (std::set<std::string>{"victim", live, other}));
  EXPECT_EQ(ReadFile(victim), "keep me");

  RemoveStaleTemps(Dir(), kPrefix, StaleTemps::All);
  EXPECT_EQ(Names(Dir()), (std::set<std::string>{"victim", other}));
}

// The write step alone: a pipe drained slowly while a timer's signal (no restart) keeps cutting
// the writes short or off before any byte (EINTR); every byte still arrives, in order.
TEST(WriteAllTest, EveryByteArrivesThroughShortAndInterruptedWrites) {
  int pipeFds[2];
  ASSERT_EQ(::pipe(pipeFds), 0);
  // 4 MiB is far more than a pipe holds, so the writer has to block repeatedly, which is when the
  // signal can cut in.
  std::string bytes(4u << 20, '\0');
  // The i / 4096 term shifts the pattern by one for each block: byte 0 is 0 and byte 4096 is 1, so
  // swapped neighbouring blocks are noticed.
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 7 + i / 4096);

  // The reader never takes the signal: it starts with the signal blocked.
  sigset_t alarm;
  sigemptyset(&alarm);
  sigaddset(&alarm, SIGALRM);
  // A new thread inherits its creator's mask, so blocking comes before the reader is created and
  // unblocking after it. The timer's signal can then not land on the reader instead of the writer.
  ASSERT_EQ(::pthread_sigmask(SIG_BLOCK, &alarm, nullptr), 0);
  std::string got;
  std::thread reader([&] {
    char buffer[4096];
    for (;;) {
      ssize_t n = ::read(pipeFds[0], buffer, sizeof buffer);
      // Read returns 0 only once the writing end is closed, so that end must be closed before the
      // join or the join would never return.
      if (n <= 0) break;
      got.append(buffer, static_cast<size_t>(n));
      ::usleep(20);
    }
  });
  ASSERT_EQ(::pthread_sigmask(SIG_UNBLOCK, &alarm, nullptr), 0);
  struct sigaction quiet = {}, old = {};
  // An empty handler is still needed: by default SIGALRM ends the process, and an ignored signal
  // would interrupt nothing. The zeroed flags leave out SA_RESTART, so a blocked write returns
  // early.
  quiet.sa_handler = [](int) {};
  sigemptyset(&quiet.sa_mask);
  ASSERT_EQ(::sigaction(SIGALRM, &quiet, &old), 0);
  // Fires after 300 microseconds and every 300 after that; the all-zero value disarms the timer.
  itimerval every = {{0, 300}, {0, 300}}, stop = {};
  ASSERT_EQ(::setitimer(ITIMER_REAL, &every, nullptr), 0);

  const bool written = WriteAll(pipeFds[1], bytes);

  ::setitimer(ITIMER_REAL, &stop, nullptr);
  ::sigaction(SIGALRM, &old, nullptr);
  ::close(pipeFds[1]);
  reader.join();
  ::close(pipeFds[0]);
  EXPECT_TRUE(written);
  EXPECT_EQ(got.size(), bytes.size());
  // Compared inside EXPECT_TRUE so that a failure does not print both 4 MiB strings.
  EXPECT_TRUE(got == bytes) << "the bytes arrived changed or out of order";

  // A file that cannot be written: false, with the reason in errno.
  ASSERT_EQ(::pipe(pipeFds), 0);
  // Cleared first, so that EBADF below must come from this call and not from an earlier one.
  errno = 0;
  EXPECT_FALSE(WriteAll(pipeFds[0], "x"));  // the reading end
  EXPECT_EQ(errno, EBADF);
  ::close(pipeFds[0]);
  ::close(pipeFds[1]);
}

}  // namespace
}  // namespace engine
