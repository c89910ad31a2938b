/*
 * Plays one movie at a time and reports its end through a stored callback. Ending, failure,
 * cancelling and a newer Play all pass through finish.
 */
#include "ui/fullscreen_movie.h"

#include <utility>

#include "engine/image.h"
#include "engine/log.h"
#include "engine/video/video_surface.h"
#include "engine/view.h"

void FullscreenMovie::Play(const std::filesystem::path& file, std::function<void()> done) {
  if (done_) finish();
  // A set done_ is what marks a movie as showing, so a missing callback becomes one that does
  // nothing; left null, Cancel would ignore the movie.
  done_ = done ? std::move(done) : [] {};
  view()->setActive(true);
  if (!screen) {
    finish();
    return;
  }
  // Black until the first frame is up, rather than the plain shape of a picture not there yet.
  if (picture) picture->setEnabled(false);
  screen->onStarted = [this] {
    if (picture) picture->setEnabled(true);
  };
  screen->onFinished = [this] { finish(); };
  screen->onFailed = [this](const std::string& error) {
    engine::log::warning("promo: the video does not play: " + error);
    finish();
  };
  screen->play(file);
}

void FullscreenMovie::Cancel() {
  if (done_) finish();
}

void FullscreenMovie::onKeyDown(engine::Key key) {
  if (key == engine::Key::Escape) Cancel();
}

void FullscreenMovie::finish() {
  if (picture) picture->setEnabled(false);
  if (screen) {
    screen->onStarted = nullptr;
    screen->onFinished = nullptr;
    screen->onFailed = nullptr;
    screen->stop();
  }
  // done_ is emptied and the view hidden before the callback runs, so the callback can start
  // another movie.
  std::function<void()> done = std::exchange(done_, nullptr);
  view()->setActive(false);
  if (done) done();
}
