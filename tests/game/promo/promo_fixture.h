#pragma once
// Shared pieces of the cross-promotion tests: a real icon server on a free loopback port, and a
// fresh engine whose main menu holds the promo objects, driven frame by frame.

#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/animator.h"
#include "engine/engine.h"
#include "engine/physics.h"
#include "engine/png_image.h"
#include "engine/trace.h"
#include "engine/ui.h"
#include "engine/web_client.h"
#include "game/core/GameSettings.h"
#include "game/promo/ServerIconAD.h"
#include "game/promo/VyIconAds.h"
#include "scenes/main_menu_promo.h"

namespace game::testing {

inline constexpr double kFrame = 1.0 / 60.0;
inline constexpr const char* kOwnPackage = "com.swordplay.game";  // the built-in default

inline std::string Png(int side) {
  engine::Texture t;
  t.width = t.height = side;
  t.rgba.assign(static_cast<size_t>(side) * side * 4, 200);
  std::vector<std::uint8_t> png = engine::EncodePng(t);
  return std::string(png.begin(), png.end());
}

// One list entry as the server writes it.
inline std::string Record(int id, const std::string& bundle, bool active,
                          const std::string& imageLink) {
  nlohmann::ordered_json r;
  r["id"] = id;
  r["bundle_id"] = bundle;
  r["image_url"] = imageLink;
  r["active"] = active;
  r["image_link"] = imageLink;
  r["hit_link"] = "";
  return r.dump();
}

// The icon server. /list answers with the statuses queued first, then with the list body;
// /icons/<side>.png is a square picture of that side, /icons/missing.png is a 404 and
// /icons/garbage.png is not a picture; /slow/<side>.png answers after 30 ms. /endless never
// ends its body, /big is a body over the cap, /silent never answers (until the server stops),
// /loop redirects to itself and /to-file redirects to a local file.
class IconServer {
 public:
  IconServer() {
    server_.Get("/list", [this](const httplib::Request&, httplib::Response& res) {
      int delay = 0;
      {
        std::lock_guard lock(mutex_);
        delay = listDelayMs_;
      }
      if (delay > 0) std::this_thread::sleep_for(std::chrono::milliseconds(delay));
      std::lock_guard lock(mutex_);
      ++listRequests_;
      if (!statuses_.empty()) {
        res.status = statuses_.front();
        statuses_.pop_front();
        res.set_content("no list today", "text/plain");
        return;
      }
      res.set_content(list_, "application/json");
    });
    server_.Get(R"(/icons/(\d+)\.png)",
                [this](const httplib::Request& req, httplib::Response& res) {
                  Count();
                  res.set_content(Png(std::stoi(req.matches[1].str())), "image/png");
                });
    server_.Get("/icons/missing.png", [this](const httplib::Request&, httplib::Response& res) {
      Count();
      res.status = 404;
    });
    server_.Get("/icons/garbage.png", [this](const httplib::Request&, httplib::Response& res) {
      Count();
      res.set_content("this is not a picture", "image/png");
    });
    server_.Get(R"(/slow/(\d+)\.png)", [this](const httplib::Request& req, httplib::Response& res) {
      {
        std::lock_guard lock(mutex_);
        ++iconRequests_;
        maxConcurrent_ = std::max(maxConcurrent_, ++concurrent_);
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(30));
      {
        std::lock_guard lock(mutex_);
        --concurrent_;
      }
      res.set_content(Png(std::stoi(req.matches[1].str())), "image/png");
    });
    server_.Get("/endless", [](const httplib::Request&, httplib::Response& res) {
      res.set_chunked_content_provider("application/json", [](size_t, httplib::DataSink& sink) {
        static const std::string chunk = [] {
          std::string c;
          while (c.size() < 64 * 1024) c += R"({"id":1,"active":true},)";
          return c;
        }();
        return sink.write(chunk.data(), chunk.size());
      });
    });
    server_.Get("/big", [](const httplib::Request&, httplib::Response& res) {
      res.set_content("[" + std::string(9u << 20, ' ') + "]", "application/json");
    });
    server_.Get("/silent", [this](const httplib::Request&, httplib::Response& res) {
      std::unique_lock lock(mutex_);
      released_.wait_for(lock, std::chrono::seconds(5), [this] { return stopping_; });
      res.set_content("[]", "application/json");
    });
    server_.Get("/loop",
                [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/loop"); });
    server_.Get("/to-file", [](const httplib::Request&, httplib::Response& res) {
      res.set_redirect("file:///etc/passwd");
    });
    server_.new_task_queue = [] { return new httplib::ThreadPool(12); };
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ~IconServer() {
    {
      std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    released_.notify_all();
    server_.stop();
    thread_.join();
  }

  std::string Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
  }
  void SetList(std::string body) {
    std::lock_guard lock(mutex_);
    list_ = std::move(body);
  }
  // /silent answers now, and every later request at once.
  void ReleaseSilent() {
    {
      std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    released_.notify_all();
  }
  // /list answers only after `ms` milliseconds from now on.
  void DelayList(int ms) {
    std::lock_guard lock(mutex_);
    listDelayMs_ = ms;
  }
  void QueueStatus(int status) {
    std::lock_guard lock(mutex_);
    statuses_.push_back(status);
  }
  int ListRequests() {
    std::lock_guard lock(mutex_);
    return listRequests_;
  }
  int IconRequests() {
    std::lock_guard lock(mutex_);
    return iconRequests_;
  }
  int MaxConcurrentIcons() {
    std::lock_guard lock(mutex_);
    return maxConcurrent_;
  }

 private:
  void Count() {
    std::lock_guard lock(mutex_);
    ++iconRequests_;
  }

  httplib::Server server_;
  int port_ = 0;
  std::thread thread_;
  std::mutex mutex_;
  std::condition_variable released_;
  bool stopping_ = false;
  std::string list_ = "[]";
  std::deque<int> statuses_;
  int listDelayMs_ = 0;
  int listRequests_ = 0, iconRequests_ = 0, concurrent_ = 0, maxConcurrent_ = 0;
};

// A fresh engine per test with two scenes: "0_MainMenu" (a main camera and the promo objects)
// and "1_Other".
class PromoTest : public ::testing::Test {
 protected:
  IconServer server;  // outlives the engine: transfers are cancelled before the server stops
  std::unique_ptr<engine::Engine> engine;
  // Test scene tweaks applied to the fresh promo objects.
  std::function<void(engine::SceneObject& root, ServerIconAD& ads)> tweak;
  // The game's scene starts with the panel closed ("More games" opens it); the slot rules are
  // tested with the panel open from the start unless a test says otherwise.
  bool panelOpenAtStart = true;
  // Settings (key, value) set on each engine Launch makes: the settings belong to the engine.
  std::vector<std::pair<std::string, std::string>> launchSettings;

  void TearDown() override { engine.reset(); }

  // Builds the engine with the list at `listUrl`; `online` is the device's reachability at launch.
  void Launch(const std::string& listUrl, bool online = true) {
    engine.reset();  // one engine at a time; the settings and ServerIconAD's instance go with it
    engine = std::make_unique<engine::Engine>();
    game::GameSettings::SetForTests("promoListUrl", listUrl);
    for (const auto& [key, value] : launchSettings) game::GameSettings::SetForTests(key, value);
    engine->internetReachable = online;
    engine::BuildList list;
    list.Add("0_MainMenu", [this](engine::Scene& scene) {
      engine::SceneObject& camera = scene.Create("Main Camera");
      camera.SetTag("MainCamera");
      camera.Add<engine::Camera>();
      scenes::AddPromoObjects(scene);
      engine::SceneObject& root = *scene.Roots().back();
      if (panelOpenAtStart) root.FindInChildren("ServerIconAD.AdsPanel")->Show();
      if (tweak) tweak(root, *root.Get<ServerIconAD>());
    });
    list.Add("1_Other", [](engine::Scene& scene) { scene.Create("Other"); });
    engine->SetBuildList(std::move(list));
    engine->Start(0);
  }
  // The list served as the given records, each after "[" or ",".
  void Serve(const std::vector<std::string>& records) {
    std::string body = "[";
    for (size_t i = 0; i < records.size(); ++i) body += (i ? "," : "") + records[i];
    server.SetList(body + "]");
  }

  ServerIconAD& Ads() { return *ServerIconAD::serverAdInstance; }
  engine::SceneObject* Find(const std::string& name) { return engine->Find(name); }
  bool Active(const std::string& name) {
    engine::SceneObject* o = engine->Find(name);
    return o && o->IsActive();
  }
  static std::string Slot(int i) {
    return "ServerIconAD.iconsPlacements[" + std::to_string(i) + "]";
  }
  VyIconAds& SlotAds(int i) { return *Find(Slot(i))->Get<VyIconAds>(); }
  bool Showing(int i) {
    engine::SceneObject* o = Find(Slot(i));
    return o && o->IsActive() && o->Get<VyIconAds>()->showingAd &&
           o->Get<engine::Image>()->Enabled() && o->Get<engine::Button>()->Enabled();
  }
  bool Tap(const std::string& name) { return Find(name)->Get<engine::Button>()->Click(); }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine->Step(kFrame);
  }
  // Steps until `done` holds, at most `maxFrames` frames; true when it held.
  bool RunUntil(const std::function<bool()>& done, int maxFrames = 300) {
    for (int i = 0; i < maxFrames; ++i) {
      if (done()) return true;
      engine->Step(kFrame);
    }
    return done();
  }
  std::uint64_t Frame() const { return engine->GetClock().Frame(); }
  // The trace lines of one kind ("log", "url.open"), details only.
  std::vector<std::string> Traced(const std::string& kind) const {
    std::vector<std::string> out;
    for (const auto& line : engine->Log().Lines()) {
      if (line.kind == kind) out.push_back(line.details);
    }
    return out;
  }
};

}  // namespace game::testing
