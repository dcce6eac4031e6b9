// The demo's narrator reads the trace as it goes and keeps none of it once told.

#include "app/demo_driver.h"

#include <gtest/gtest.h>

#include <sstream>

#include "engine/engine.h"
#include "scenes/engine_test_scenes.h"

namespace app {
namespace {

TEST(DemoDriver, KeepsNoTraceLineOnceItIsTold) {
  engine::Engine engine(engine::EngineConfig{{}, /*headless=*/true, /*seed=*/0});
  engine.SetBuildList(scenes::MakeEngineTestBuildList());
  engine.Start(0);
  std::ostringstream out;
  DemoDriver driver(engine, out);
  for (int i = 0; i < 50; ++i) {
    ASSERT_TRUE(driver.Tap("TestMenu.BtnLog", "tap the log button"));
    driver.Wait(0.1);
    EXPECT_TRUE(engine.Log().Lines().empty()) << engine.Log().Lines().size() << " lines kept";
  }
  EXPECT_NE(out.str().find("You tap the log button."), std::string::npos) << out.str();
}

}  // namespace
}  // namespace app
