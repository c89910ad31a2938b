// The web build's video player: the browser plays the file in a <video> element (video.js) and
// the canvas renderer shows that element where the player's picture is drawn. update() reads
// the element's state each frame and reports the first frame, the end or a failure, as the
// desktop's player does; no frames pass through the game.
#include <emscripten.h>

#include "engine/video/video_player.h"

namespace engine::video {
namespace {

// clang-format off
EM_JS(void, cw_video_play, (const char* name, const char* file),
      { cwVideo.play(UTF8ToString(name), UTF8ToString(file)); });
EM_JS(void, cw_video_stop, (const char* name), { cwVideo.stop(UTF8ToString(name)); });
EM_JS(int, cw_video_state, (const char* name), { return cwVideo.state(UTF8ToString(name)); });
EM_JS(double, cw_video_time, (const char* name), { return cwVideo.time(UTF8ToString(name)); });
EM_JS(char*, cw_video_error, (const char* name),
      { return stringToNewUTF8(cwVideo.error(UTF8ToString(name))); });
// clang-format on

// cwVideo's states.
constexpr int kShowing = 1, kEnded = 2, kFailed = 3;

}  // namespace

VideoPlayer::VideoPlayer(std::string pictureName) : picture_(std::move(pictureName)) {}

VideoPlayer::~VideoPlayer() { stop(); }

void VideoPlayer::play(const std::filesystem::path& file) {
  stop();
  state_ = State::Playing;
  error_.clear();
  clock_ = 0;
  framesShown_ = 0;
  cw_video_play(picture_.c_str(), file.c_str());
}

void VideoPlayer::stop() {
  cw_video_stop(picture_.c_str());
  if (state_ == State::Playing) state_ = State::Idle;
}

void VideoPlayer::update(float) {
  if (state_ != State::Playing) return;
  const int state = cw_video_state(picture_.c_str());
  clock_ = cw_video_time(picture_.c_str());
  if (state == kShowing || state == kEnded) {
    ++framesShown_;
    if (framesShown_ == 1 && onStarted) onStarted();
  }
  if (state == kFailed || state < 0) {
    char* why = cw_video_error(picture_.c_str());
    end(State::Failed, why && *why ? why : "the video does not play");
    free(why);
  } else if (state == kEnded) {
    end(State::Finished);
  }
}

void VideoPlayer::end(State state, std::string error) {
  state_ = state;
  error_ = std::move(error);
  // A finished video keeps its last frame up until the player stops.
  if (state == State::Failed) cw_video_stop(picture_.c_str());
  if (state == State::Finished && onFinished) onFinished();
  if (state == State::Failed && onFailed) onFailed(error_);
}

}  // namespace engine::video
