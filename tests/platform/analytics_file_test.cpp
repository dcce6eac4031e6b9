// The analytics file: whole lines appended, rotation at the cap to one old file, a partial last
// line left by a killed writer skipped by the reader and never glued to the next line, hostile
// files (a FIFO, a device, a link, huge lines, binary) refused or counted without hanging.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "platform/AnalyticsFile.h"
#include "tests/support/data_folder.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

class AnalyticsFileTest : public ::testing::Test {
 protected:
  testing_support::DataFolder folder;
  fs::path Current() const { return folder.Path() / AnalyticsFile::kCurrentName; }
  fs::path Old() const { return folder.Path() / AnalyticsFile::kOldName; }
};

TEST_F(AnalyticsFileTest, RotatesAtTheCapKeepingOneOldFile) {
  const std::string line(1000, 'a');  // 1001 bytes with its newline: 1047 fit in 1 MiB
  for (int i = 0; i < 1047; ++i) ASSERT_EQ(AnalyticsFile::Append(folder.Path(), line), "");
  EXPECT_FALSE(fs::exists(Old()));
  EXPECT_EQ(fs::file_size(Current()), 1047u * 1001u);
  ASSERT_EQ(AnalyticsFile::Append(folder.Path(), "b" + line.substr(1)), "");  // one too many
  ASSERT_TRUE(fs::exists(Old()));
  EXPECT_EQ(fs::file_size(Old()), 1047u * 1001u);
  EXPECT_EQ(fs::file_size(Current()), 1001u);
  // The next rotation replaces the old file: never more than two files.
  for (int i = 0; i < 1047; ++i) ASSERT_EQ(AnalyticsFile::Append(folder.Path(), line), "");
  EXPECT_EQ(fs::file_size(Old()), 1047u * 1001u);
  EXPECT_EQ(fs::file_size(Current()), 1001u);
  int files = 0;
  for (const auto& entry : fs::directory_iterator(folder.Path())) {
    if (entry.path().filename().string().starts_with("analytics")) ++files;
  }
  EXPECT_EQ(files, 2);
  // The reader takes both, the old one first: it begins with the line that began it.
  AnalyticsFile::Lines read = AnalyticsFile::Read(folder.Path());
  ASSERT_EQ(read.lines.size(), 1048u);
  EXPECT_EQ(read.lines.front()[0], 'b');
}

TEST_F(AnalyticsFileTest, APartialLastLineIsSkippedAndTheNextLineStandsAlone) {
  ASSERT_EQ(AnalyticsFile::Append(folder.Path(), R"({"a":1})"), "");
  std::ofstream(Current(), std::ios::app) << R"({"half":)";  // a writer killed mid-line
  AnalyticsFile::Lines read = AnalyticsFile::Read(folder.Path());
  EXPECT_EQ(read.lines, (std::vector<std::string>{R"({"a":1})"}));
  EXPECT_EQ(read.partial, 1u);
  ASSERT_EQ(AnalyticsFile::Append(folder.Path(), R"({"b":2})"), "");
  read = AnalyticsFile::Read(folder.Path());
  EXPECT_EQ(read.lines, (std::vector<std::string>{R"({"a":1})", R"({"half":)", R"({"b":2})"}));
  EXPECT_EQ(read.partial, 0u);
}

TEST_F(AnalyticsFileTest, HugeLinesAreCountedAndBinaryIsKeptAsLinesForTheParserToRefuse) {
  {
    std::ofstream out(Current(), std::ios::binary);
    out << R"({"a":1})"
        << "\n"
        << std::string(AnalyticsFile::kMaxLineBytes + 1, 'x') << "\n";
    out << std::string("\x00\xff\x01\n", 4) << R"({"b":2})"
        << "\n";
  }
  AnalyticsFile::Lines read = AnalyticsFile::Read(folder.Path());
  EXPECT_EQ(read.tooLong, 1u);
  ASSERT_EQ(read.lines.size(), 3u);
  EXPECT_EQ(read.lines[2], R"({"b":2})");
}

// Whatever sits in the file's place: refused at once, never waited on, never written through.
TEST_F(AnalyticsFileTest, AFifoADeviceOrALinkIsRefusedWithoutHanging) {
  const fs::path victim = folder.Path() / "victim.txt";
  std::ofstream(victim) << "keep";
  struct Case {
    const char* name;
    std::function<void(const fs::path&)> make;
  };
  const Case cases[] = {
      {"fifo", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }},
      {"device", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); }},
      {"link", [&](const fs::path& p) { fs::create_symlink(victim, p); }},
  };
  for (const Case& c : cases) {
    fs::remove(Current());
    c.make(Current());
    EXPECT_NE(AnalyticsFile::Append(folder.Path(), "x"), "") << c.name;
    AnalyticsFile::Lines read = AnalyticsFile::Read(folder.Path());
    EXPECT_EQ(read.refused.size(), 1u) << c.name;
    EXPECT_TRUE(read.lines.empty()) << c.name;
  }
  std::ifstream in(victim);
  std::string text((std::istreambuf_iterator<char>(in)), {});
  EXPECT_EQ(text, "keep");
}

}  // namespace
}  // namespace platform
