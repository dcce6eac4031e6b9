// Reading the icon list as the server writes it: one record per "}", the filter, the store link.

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>
#include <tuple>
#include <vector>

#include "game/promo/IconAd.h"
#include "game/promo/IconList.h"

namespace game {
namespace {

TEST(IconAdTest, ReadsEveryKnownKey) {
  IconAd ad = IconAd::CreateIconFromJSON(
      R"({"id":7,"bundle_id":"com.example.a","image_url":"u","active":true,)"
      R"("image_link":"http://h/a.png","hit_link":"h"})");
  EXPECT_EQ(ad.id, 7);
  EXPECT_EQ(ad.bundle_id, "com.example.a");
  EXPECT_EQ(ad.image_url, "u");
  EXPECT_TRUE(ad.active);
  EXPECT_EQ(ad.image_link, "http://h/a.png");
  EXPECT_EQ(ad.hit_link, "h");
  EXPECT_FALSE(ad.ready);
  EXPECT_EQ(ad.spriteRunTime, nullptr);
}

TEST(IconAdTest, MissingKeysKeepDefaultsAndOtherKeysAreIgnored) {
  IconAd ad = IconAd::CreateIconFromJSON(
      R"({"bundle_id":"com.example.b","ready":true,"extra":{"deep":[1,2,{"x":null}]},"n":1.5})");
  EXPECT_EQ(ad.id, 0);
  EXPECT_EQ(ad.bundle_id, "com.example.b");
  EXPECT_EQ(ad.image_link, "");
  EXPECT_FALSE(ad.active);
  EXPECT_FALSE(ad.ready);  // not a server field: a server cannot mark its record ready
}

struct BadRecord {
  const char* name;
  const char* json;
};

void PrintTo(const BadRecord& c, std::ostream* os) { *os << c.name; }

class IconAdRejects : public ::testing::TestWithParam<BadRecord> {};

TEST_P(IconAdRejects, Throws) { EXPECT_ANY_THROW(IconAd::CreateIconFromJSON(GetParam().json)); }

INSTANTIATE_TEST_SUITE_P(
    Records, IconAdRejects,
    ::testing::Values(BadRecord{"NotJson", "{id:1}"}, BadRecord{"Empty", ""},
                      BadRecord{"Array", "[1]"}, BadRecord{"Number", "3"},
                      BadRecord{"TrailingText", R"({"id":1} x)"},
                      BadRecord{"DeepNesting",
                                R"({"x":[[[[[[[[[[[[[[[[[[[[1]]]]]]]]]]]]]]]]]]]]})"}),
    [](const auto& info) { return std::string(info.param.name); });

// A known key whose value has another type: the record is read, that field keeps its default, and
// an unusable app or icon address marks the record unusable.
struct MistypedRecord {
  const char* name;
  const char* json;
  bool usable;
};

void PrintTo(const MistypedRecord& c, std::ostream* os) { *os << c.name; }

class IconAdMistyped : public ::testing::TestWithParam<MistypedRecord> {};

// Each record holds only its mistyped key, so every field reads as its default.
TEST_P(IconAdMistyped, KeepsTheDefault) {
  IconAd ad;
  ASSERT_NO_THROW(ad = IconAd::CreateIconFromJSON(GetParam().json));
  EXPECT_EQ(ad.id, 0);
  EXPECT_EQ(ad.bundle_id, "");
  EXPECT_EQ(ad.image_url, "");
  EXPECT_FALSE(ad.active);
  EXPECT_EQ(ad.image_link, "");
  EXPECT_EQ(ad.hit_link, "");
  EXPECT_EQ(ad.usable, GetParam().usable);
}

INSTANTIATE_TEST_SUITE_P(
    Records, IconAdMistyped,
    ::testing::Values(MistypedRecord{"TextForId", R"({"id":"7"})", true},
                      MistypedRecord{"TextForBool", R"({"active":"true"})", true},
                      MistypedRecord{"NumberForBool", R"({"active":1})", true},
                      MistypedRecord{"NumberForText", R"({"bundle_id":5})", false},
                      MistypedRecord{"NullForText", R"({"image_link":null})", false},
                      MistypedRecord{"BoolForUnusedText", R"({"image_url":true})", true},
                      MistypedRecord{"NumberForUnusedText", R"({"hit_link":3})", true},
                      MistypedRecord{"ListForText", R"({"bundle_id":["a"]})", false},
                      MistypedRecord{"ObjectForBool", R"({"active":{"x":true}})", true},
                      MistypedRecord{"ListForId", R"({"id":[1,2]})", true},
                      MistypedRecord{"FractionalId", R"({"id":1.5})", true},
                      MistypedRecord{"IdOverInt", R"({"id":2147483648})", true},
                      MistypedRecord{"IdUnderInt", R"({"id":-2147483649})", true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(IconAdTest, AMistypedKeyLeavesTheOtherFieldsRead) {
  IconAd ad = IconAd::CreateIconFromJSON(
      R"({"id":"7","bundle_id":"com.example.a","active":true,"image_link":"http://h/a.png"})");
  EXPECT_EQ(ad.id, 0);
  EXPECT_EQ(ad.bundle_id, "com.example.a");
  EXPECT_TRUE(ad.active);
  EXPECT_EQ(ad.image_link, "http://h/a.png");
  EXPECT_TRUE(ad.usable);
}

// Megabytes of "[" would otherwise become hundreds of megabytes of nested arrays.
TEST(IconAdTest, VeryDeepNestingIsRefusedWithoutBuildingIt) {
  std::string json = R"({"x":)" + std::string(2'000'000, '[');
  EXPECT_ANY_THROW(IconAd::CreateIconFromJSON(json));
}

// Caps the address space at what the program uses now plus `headroom`, so that any allocation
// beyond that fails.
void CapAddressSpace(size_t headroom) {
  long pages = 0;
  if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(statm, "%ld", &pages) != 1) pages = 0;
    std::fclose(statm);
  }
  rlimit cap{};
  getrlimit(RLIMIT_AS, &cap);
  rlim_t wanted = static_cast<rlim_t>(pages) * static_cast<rlim_t>(sysconf(_SC_PAGESIZE)) +
                  static_cast<rlim_t>(headroom);
  if (pages > 0 && (cap.rlim_max == RLIM_INFINITY || wanted <= cap.rlim_max)) {
    cap.rlim_cur = wanted;
    setrlimit(RLIMIT_AS, &cap);
  }
}

// Exit status of reading `json` in a child whose memory is capped: 0 read, 1 refused, 2 out of
// memory (running out inside the library's destructors ends the child at once instead).
int ReadInCappedChild(const std::string& json) {
  CapAddressSpace(16u << 20);
  try {
    IconAd::CreateIconFromJSON(json);
    return 0;
  } catch (const std::bad_alloc&) {
    return 2;
  } catch (const std::exception&) {
    return 1;
  }
}

// A piece of the list can be megabytes long (up to the body cap). The values of keys the record
// does not read must not be built up: millions of small values would take tens of times the text,
// and the parsed tree cannot even be freed once memory has run out.
TEST(IconAdMemoryDeathTest, MegabytePiecesAreReadInLittleMoreMemory) {
  constexpr size_t kPiece = 4u << 20;
  auto filled = [](std::string head, const std::string& item, const std::string& tail) {
    while (head.size() < kPiece) head += item;
    return head + tail;
  };
  std::string ignoredKeys = R"({"active":true)";
  for (int i = 0; ignoredKeys.size() < kPiece; ++i) {
    ignoredKeys += ",\"" + std::to_string(i) + "\":0";
  }
  ignoredKeys += "}";
  const struct {
    const char* name;
    std::string json;
    int status;
  } cases[] = {
      {"lists of empty lists under another key",
       filled(R"({"bundle_id":"com.example.a","x":[)", "[],", "[]]}"), 0},
      {"half a million other keys", ignoredKeys, 0},
      {"a list of numbers at the top", filled("[", "0,", "0]"), 1},
      // A value of the wrong type: dropped without being built, the record read.
      {"a list of numbers under a field", filled(R"({"bundle_id":[)", "0,", "0]}"), 0},
  };
  for (const auto& c : cases) {
    EXPECT_EXIT(std::_Exit(ReadInCappedChild(c.json)), ::testing::ExitedWithCode(c.status), "")
        << c.name;
  }
}

TEST(IconAdTest, IdAtTheIntLimitsIsRead) {
  EXPECT_EQ(IconAd::CreateIconFromJSON(R"({"id":2147483647})").id, 2147483647);
  EXPECT_EQ(IconAd::CreateIconFromJSON(R"({"id":-2147483648})").id, -2147483647 - 1);
}

struct StoreCase {
  const char* name;
  const char* bundle;
  const char* query;
};

void PrintTo(const StoreCase& c, std::ostream* os) { *os << c.name; }

class StorePage : public ::testing::TestWithParam<StoreCase> {};

TEST_P(StorePage, BundleIsOneQueryValue) {
  EXPECT_EQ(IconAd::StorePageAddress("https://s.example/store/apps/details", GetParam().bundle),
            std::string("https://s.example/store/apps/details?id=") + GetParam().query);
}

INSTANTIATE_TEST_SUITE_P(
    Bundles, StorePage,
    ::testing::Values(StoreCase{"Plain", "com.example.game_2-x~", "com.example.game_2-x~"},
                      StoreCase{"ExtraParameter", "com.example.d&x=1", "com.example.d%26x%3D1"},
                      StoreCase{"Spaces", "my app", "my%20app"},
                      StoreCase{"Fragment", "a#b", "a%23b"},
                      StoreCase{"PathAndHost", "../x/@evil.example", "..%2Fx%2F%40evil.example"},
                      StoreCase{"LineBreak", "a\r\nb", "a%0D%0Ab"},
                      StoreCase{"NonAscii", "j\xc3\xa9", "j%C3%A9"}, StoreCase{"Empty", "", ""}),
    [](const auto& info) { return std::string(info.param.name); });

// A list body and what reading it gives.
struct ListCase {
  const char* name;
  std::string body;
  bool complete;                     // every piece was a record
  std::vector<std::string> bundles;  // the records read, in order
};

void PrintTo(const ListCase& c, std::ostream* os) { *os << c.name; }

std::string Rec(const std::string& bundle) {
  return R"({"bundle_id":")" + bundle + R"(","active":true})";
}

class ListReading : public ::testing::TestWithParam<ListCase> {};

TEST_P(ListReading, CutsAtEveryClosingBrace) {
  std::vector<IconAd> ads;
  EXPECT_EQ(IconList::Read(GetParam().body, ads), GetParam().complete);
  std::vector<std::string> bundles;
  for (const IconAd& ad : ads) bundles.push_back(ad.bundle_id);
  EXPECT_EQ(bundles, GetParam().bundles);
}

INSTANTIATE_TEST_SUITE_P(
    Bodies, ListReading,
    ::testing::Values(
        ListCase{"EmptyArray", "[]", true, {}}, ListCase{"EmptyBody", "", true, {}},
        ListCase{"One", "[" + Rec("a") + "]", true, {"a"}},
        ListCase{"Two", "[" + Rec("a") + "," + Rec("b") + "]", true, {"a", "b"}},
        ListCase{"LineBreakAfterComma", "[" + Rec("a") + ",\n" + Rec("b") + "]", true, {"a", "b"}},
        ListCase{"SpaceAfterComma", "[" + Rec("a") + ", " + Rec("b") + "]", true, {"a", "b"}},
        ListCase{"SpaceBeforeComma", "[" + Rec("a") + " ," + Rec("b") + "]", false, {"a"}},
        ListCase{"NoBracket", Rec("a"), false, {}},
        ListCase{"TextAfterLastBraceIgnored", "[" + Rec("a") + "] trailing {", true, {"a"}},
        ListCase{"BraceInsideValue", R"([{"bundle_id":"a}b","active":true}])", false, {}},
        ListCase{"NestedObject", R"([{"x":{"y":1},"bundle_id":"a"}])", false, {}},
        ListCase{"StopsAtBadPieceKeepsEarlier",
                 "[" + Rec("a") + "," + Rec("b") + ",{oops}," + Rec("c") + "]",
                 false,
                 {"a", "b"}},
        ListCase{"WrongTypeKeepsTheDefault", "[" + Rec("a") + R"(,{"active":1}])", true, {"a", ""}},
        ListCase{"LoneBrace", "}", false, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// One mistyped key in one record of three, for every key and every place in the list: the list is
// read whole, and only a record whose app, icon or switch is unusable is filtered away.
struct MistypedInList {
  const char* key;
  const char* value;
  bool kept;  // the record with the mistyped key survives the filter
};

void PrintTo(const MistypedInList& c, std::ostream* os) { *os << c.key; }

class MistypedKeyInList : public ::testing::TestWithParam<std::tuple<MistypedInList, int>> {};

std::string FullRecord(const std::string& bundle, const std::string& key = "",
                       const std::string& value = "") {
  const char* keys[] = {"id", "bundle_id", "image_url", "active", "image_link", "hit_link"};
  const std::string values[] = {
      "1", "\"" + bundle + "\"", "\"u\"", "true", "\"http://h/" + bundle + ".png\"", "\"h\""};
  std::string out = "{";
  for (size_t i = 0; i < 6; ++i) {
    out +=
        (i ? "," : "") + std::string("\"") + keys[i] + "\":" + (keys[i] == key ? value : values[i]);
  }
  return out + "}";
}

TEST_P(MistypedKeyInList, OnlyThatFieldKeepsItsDefault) {
  const auto& [c, position] = GetParam();
  const std::string names[] = {"com.example.a", "com.example.b", "com.example.c"};
  std::string body = "[";
  for (int i = 0; i < 3; ++i) {
    body += (i ? "," : "") +
            (i == position ? FullRecord(names[i], c.key, c.value) : FullRecord(names[i]));
  }
  body += "]";
  std::vector<IconAd> ads;
  ASSERT_TRUE(IconList::Read(body, ads)) << body;
  ASSERT_EQ(ads.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    const IconAd& ad = ads[static_cast<size_t>(i)];
    bool hit = i == position;
    EXPECT_EQ(ad.id, hit && std::string(c.key) == "id" ? 0 : 1) << i;
    EXPECT_EQ(ad.image_url, hit && std::string(c.key) == "image_url" ? "" : "u") << i;
    EXPECT_EQ(ad.hit_link, hit && std::string(c.key) == "hit_link" ? "" : "h") << i;
    EXPECT_EQ(ad.active, !(hit && std::string(c.key) == "active")) << i;
  }
  IconList::Filter(ads, "own");
  std::vector<std::string> bundles;
  for (const IconAd& ad : ads) bundles.push_back(ad.bundle_id);
  std::vector<std::string> expected;
  for (int i = 0; i < 3; ++i) {
    if (i != position || c.kept) expected.push_back(names[i]);
  }
  EXPECT_EQ(bundles, expected);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, MistypedKeyInList,
    ::testing::Combine(::testing::Values(MistypedInList{"id", "\"7\"", true},
                                         MistypedInList{"bundle_id", "7", false},
                                         MistypedInList{"image_url", "[1]", true},
                                         MistypedInList{"active", "\"yes\"", false},
                                         MistypedInList{"image_link", "null", false},
                                         MistypedInList{"hit_link", "false", true}),
                       ::testing::Values(0, 1, 2)),
    [](const auto& info) {
      return std::string(std::get<0>(info.param).key) + "InRecord" +
             std::to_string(std::get<1>(info.param));
    });

TEST(IconListTest, ReadsAtMostTheRecordCap) {
  std::string body = "[";
  for (size_t i = 0; i < IconList::kMaxRecords + 10; ++i) body += (i ? "," : "") + Rec("x");
  body += "]";
  std::vector<IconAd> ads;
  EXPECT_TRUE(IconList::Read(body, ads));
  EXPECT_EQ(ads.size(), IconList::kMaxRecords);
}

TEST(IconListTest, FilterKeepsActiveRecordsOfOtherAppsInOrder) {
  auto make = [](const char* bundle, bool active) {
    IconAd ad;
    ad.bundle_id = bundle;
    ad.active = active;
    return ad;
  };
  // Neighbours removed together check that the record after a removed one is examined too.
  std::vector<IconAd> ads{make("own", true), make("off", false), make("a", true),
                          make("own", true), make("b", true),    make("Own", true),
                          make("own", false)};
  IconList::Filter(ads, "own");
  std::vector<std::string> bundles;
  for (const IconAd& ad : ads) bundles.push_back(ad.bundle_id);
  EXPECT_EQ(bundles, (std::vector<std::string>{"a", "b", "Own"}));  // case-sensitive
}

}  // namespace
}  // namespace game
