// The running engine's services: each type made once on first use and found again, however many
// there are, and, as they go in the reverse order of their making, one going finds only those
// still there.

#include "engine/services.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace engine {
namespace {

template <int N>
struct Numbered {
  int value = N;
};

template <int... Ns>
void ExpectEachFoundAgain(Services& services, std::integer_sequence<int, Ns...>) {
  std::vector<const void*> made = {&services.Get<Numbered<Ns>>()...};
  std::vector<const void*> again = {services.Find<Numbered<Ns>>()...};
  EXPECT_EQ(again, made);
  std::vector<int> values = {services.Get<Numbered<Ns>>().value...};
  EXPECT_EQ(values, (std::vector<int>{Ns...}));
}

TEST(Services, EachTypeIsMadeOnceAndFoundAgainAmongMany) {
  Services services;
  EXPECT_EQ(services.Find<Numbered<0>>(), nullptr);
  // More types than the lookup remembers at once.
  ExpectEachFoundAgain(services, std::make_integer_sequence<int, 70>{});
  EXPECT_EQ(services.Find<Numbered<70>>(), nullptr);
}

std::vector<std::string>* goingLog = nullptr;

struct First {
  int value = 1;
};
struct Second {
  ~Second() {
    Services& s = Services::Current();
    goingLog->push_back(std::string("second finds first: ") + (s.Find<First>() ? "yes" : "no"));
    goingLog->push_back(std::string("second finds itself: ") + (s.Find<Second>() ? "yes" : "no"));
  }
};
struct Third {
  ~Third() {
    Services& s = Services::Current();
    goingLog->push_back(std::string("third finds second: ") + (s.Find<Second>() ? "yes" : "no"));
  }
};

TEST(Services, OneGoingFindsOnlyThoseMadeBeforeIt) {
  std::vector<std::string> log;
  goingLog = &log;
  {
    Services services;
    services.Get<First>();
    services.Get<Second>();
    services.Get<Third>();
    // Looked up once more, so that every one is remembered before they go.
    EXPECT_NE(services.Find<Second>(), nullptr);
    EXPECT_NE(services.Find<Third>(), nullptr);
  }
  goingLog = nullptr;
  EXPECT_EQ(log, (std::vector<std::string>{"third finds second: yes", "second finds first: yes",
                                           "second finds itself: no"}));
}

}  // namespace
}  // namespace engine
