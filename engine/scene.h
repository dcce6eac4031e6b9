#pragma once
// Scenes and the build list that gives each scene its build index.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/operation.h"
#include "engine/scene_object.h"

namespace engine {

class Scene {
 public:
  Scene(std::string name, int buildIndex) : name_(std::move(name)), buildIndex_(buildIndex) {}
  ~Scene();
  const std::string& Name() const { return name_; }
  int BuildIndex() const { return buildIndex_; }

  // Creates an object of this scene under `parent` (nullptr: a new root), shown.
  SceneObject& Create(std::string name, SceneObject* parent = nullptr);
  const std::vector<std::shared_ptr<SceneObject>>& Roots() const { return roots_; }
  // Walked and playing: moments and traces happen for its objects.
  bool Live() const { return live_; }

  // The engine's hold on a scene. Engine use only.
  struct EngineAccess {
    // The scene has been built and is walked and played from here on.
    static void SetLive(Scene& s) { s.live_ = true; }
    // Unlinks the destroyed objects of the scene from its tree.
    static void SweepDestroyed(Scene& s) { s.SweepDestroyed(); }
  };

 private:
  friend class SceneObject;
  void SweepDestroyed();
  std::string name_;
  int buildIndex_;
  bool live_ = false;
  std::vector<std::shared_ptr<SceneObject>> roots_;
};

using SceneBuilder = std::function<void(Scene&)>;

class BuildList {
 public:
  void Add(std::string name, SceneBuilder builder) {
    entries_.push_back({std::move(name), std::move(builder)});
  }
  int IndexOf(std::string_view name) const {
    for (size_t i = 0; i < entries_.size(); ++i) {
      if (entries_[i].name == name) return static_cast<int>(i);
    }
    return -1;
  }
  int Size() const { return static_cast<int>(entries_.size()); }
  const std::string& NameAt(int index) const { return entries_[index].name; }
  const SceneBuilder& BuilderAt(int index) const { return entries_[index].builder; }

 private:
  struct Entry {
    std::string name;
    SceneBuilder builder;
  };
  std::vector<Entry> entries_;
};

// An asynchronous scene load: progress in 0..0.9 while it runs, 1 once done.
class SceneLoad : public Operation {
 public:
  bool IsDone() const override { return done_; }
  double Progress() const { return done_ ? 1.0 : progress_; }
  int BuildIndex() const { return buildIndex_; }

  // Only the engine calls these. Begin: the load of `buildIndex` starts in frame `frame`; it
  // advances from the next frame on. Advance: one frame of `realDt` seconds in frame `frame`,
  // reaching 0.9 (done) after 0.5 s. ReadyToReplace: done in an earlier frame than `frame`, so
  // the old scene has seen it done for one frame.
  void Begin(int buildIndex, std::uint64_t frame) {
    buildIndex_ = buildIndex;
    startFrame_ = frame;
  }
  void Advance(std::uint64_t frame, double realDt);
  bool ReadyToReplace(std::uint64_t frame) const { return done_ && frame > doneFrame_; }

 private:
  int buildIndex_ = -1;
  std::uint64_t startFrame_ = 0;
  std::uint64_t doneFrame_ = 0;
  double progress_ = 0;
  bool done_ = false;
};

}  // namespace engine
