/*
 * Runs the app without a screen inside a throwaway set of user folders. The constructor redirects
 * the environment, opens the preferences there, seeds the random generator and only then makes the
 * app and its runner; the destructor undoes this in reverse. Input calls go to the app and then
 * run one frame, so their effects are visible on return.
 */
#include "support/harness.h"

#include <cstdlib>
#include <random>
#include <system_error>

#include "engine/engine_context.h"
#include "engine/paths.h"
#include "engine/prefs_store.h"
#include "engine/random.h"

namespace test {

namespace {
const char* const kFolders[][2] = {{"XDG_DATA_HOME", "data"},
                                   {"XDG_CONFIG_HOME", "config"},
                                   {"XDG_STATE_HOME", "state"},
                                   {"XDG_CACHE_HOME", "cache"}};
}  // namespace

Harness::Harness(SceneBuilder build, uint64_t seed, engine::Vec2 canvas) {
  std::random_device rd;
  temp_ = std::filesystem::temp_directory_path() /
          ("cw-harness-" + std::to_string(rd()) + "-" + std::to_string(rd()));
  std::filesystem::create_directories(temp_);
  for (const auto& [var, sub] : kFolders) {
    const char* old = std::getenv(var);
    // Remembers whether the variable was set at all, since an empty value and an unset one are
    // restored differently.
    savedEnv_.push_back({var, old != nullptr, old ? old : ""});
    std::filesystem::create_directories(temp_ / sub);
    setenv(var, (temp_ / sub).c_str(), 1);
  }
  // Must follow the redirection above, or the store would open in the real user's data folder.
  engine::current().prefs.open(engine::Paths::dataDir());
  engine::current().random.seed(seed);

  app_ = std::make_unique<engine::App>(canvas);
  app_->setRenderer(&renderer_);
  runner_ = std::make_unique<engine::HeadlessRunner>(*app_);
  if (build) load(build);
}

Harness::~Harness() {
  // The runner was built on the app, so it goes first.
  runner_.reset();
  app_.reset();
  engine::current().prefs.close();
  for (const auto& e : savedEnv_) {
    if (e.had)
      setenv(e.name.c_str(), e.value.c_str(), 1);
    else
      unsetenv(e.name.c_str());
  }
  // With an error code the removal reports failure instead of throwing out of a destructor.
  std::error_code ec;
  std::filesystem::remove_all(temp_, ec);
}

std::filesystem::path Harness::dataDir() const {
  return temp_ / "data" / engine::Paths::kAppFolder;
}

engine::View& Harness::load(const SceneBuilder& build, std::string name) {
  auto scene = engine::View::make(std::move(name));
  scene->setSize(app_->canvasSize());
  if (build) build(*scene);
  return *app_->root().adopt(std::move(scene));
}

engine::Vec2 Harness::canvasPositionOf(const engine::View* view) {
  return view ? view->canvasPosition() : engine::Vec2{};
}

void Harness::press(const engine::View* view) { press(canvasPositionOf(view)); }

void Harness::press(engine::Vec2 canvas) {
  pointer_ = canvas;
  app_->pointerDown(canvas);
  runFrames(1);
}

void Harness::enter(const engine::View* view) { moveTo(canvasPositionOf(view)); }

void Harness::moveTo(engine::Vec2 canvas) {
  pointer_ = canvas;
  app_->pointerMove(canvas);
  runFrames(1);
}

void Harness::release() {
  // Lifts at the last pressed or moved position, so a drag ends where it was taken.
  app_->pointerUp(pointer_);
  runFrames(1);
}

void Harness::tap(const engine::View* view) { tap(canvasPositionOf(view)); }

void Harness::tap(engine::Vec2 canvas) {
  press(canvas);
  release();
}

void Harness::pressKey(engine::Key key) {
  app_->keyDown(key);
  app_->keyUp(key);
  runFrames(1);
}

void Harness::typeText(const std::string& text) {
  app_->textInput(text);
  runFrames(1);
}

}  // namespace test
