#pragma once
// The headless harness: an App with the null renderer, a fixed 1/60 s step, a temporary set
// of user folders (data, config, state, cache; removed afterwards), the preference store
// opened in the data folder, and the random generator seeded. A scene is built by a function
// on a detached "Scene" view that is attached to the root when the function returns, so every
// component's awake/onEnable sees its fields wired, as at a real scene load.
//
//   test::Harness h([&](engine::View& scene) { button = buildMenu(scene); });
//   h.tap(button->view());
//   EXPECT_TRUE(h.runUntil([&] { return menu->isOpen; }, 2.0));
//
// Pointer moves go through the app's real input routing at the view's canvas position, and
// each one is followed by one frame.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/app.h"
#include "engine/headless_runner.h"
#include "engine/null/null_renderer.h"

namespace test {

class Harness {
 public:
  using SceneBuilder = std::function<void(engine::View& scene)>;
  static constexpr uint64_t kDefaultSeed = 20240601;

  explicit Harness(SceneBuilder build = {}, uint64_t seed = kDefaultSeed,
                   engine::Vec2 canvas = engine::App::kDefaultCanvas);
  ~Harness();
  Harness(const Harness&) = delete;
  Harness& operator=(const Harness&) = delete;

  engine::App& app() { return *app_; }
  engine::View& root() { return app_->root(); }
  engine::NullRenderer& renderer() { return renderer_; }
  const std::filesystem::path& tempDir() const { return temp_; }
  std::filesystem::path dataDir() const;
  // Builds another scene and attaches it under the root (the same way as the constructor).
  engine::View& load(const SceneBuilder& build, std::string name = "Scene");

  // Time.
  void runFrames(int frames = 1) { runner_->runFrames(frames); }
  void runFor(double seconds) { runner_->runFor(seconds); }
  bool runUntil(const std::function<bool()>& predicate, double timeoutSeconds) {
    return runner_->runUntil(predicate, timeoutSeconds);
  }

  // Pointer (one finger).
  void press(const engine::View* view);
  void press(engine::Vec2 canvas);
  void enter(const engine::View* view);
  void moveTo(engine::Vec2 canvas);
  void release();
  void tap(const engine::View* view);
  void tap(engine::Vec2 canvas);
  // Keyboard: a key down and up within one frame; text as typed.
  void pressKey(engine::Key key);
  void typeText(const std::string& text);

  static engine::Vec2 canvasPositionOf(const engine::View* view);

 private:
  struct SavedEnv {
    std::string name;
    bool had;
    std::string value;
  };
  std::filesystem::path temp_;
  std::vector<SavedEnv> savedEnv_;
  engine::NullRenderer renderer_;
  std::unique_ptr<engine::App> app_;
  std::unique_ptr<engine::HeadlessRunner> runner_;
  engine::Vec2 pointer_;
};

}  // namespace test
