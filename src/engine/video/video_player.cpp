/*
 * Runs a bounded producer and consumer pair: play() starts a worker that decodes into frames_, and
 * update() takes frames out by the play clock. mutex_ guards the queue, decodeDone_, decodeError_
 * and stopping_, while the worker leaves the state, clock and frame count alone. The worker sleeps
 * on space_ when the queue is full; update() does not wait for a frame.
 */
#include "engine/video/video_player.h"

#include "engine/engine_context.h"
#include "engine/frame_pictures.h"

namespace engine::video {

VideoPlayer::VideoPlayer(std::string pictureName) : picture_(std::move(pictureName)) {}

VideoPlayer::~VideoPlayer() { stop(); }

void VideoPlayer::play(const std::filesystem::path& file) {
  // The old worker must be joined first: assigning over a std::thread that is still joinable
  // terminates the program.
  stop();
  state_ = State::Playing;
  error_.clear();
  clock_ = 0;
  framesShown_ = 0;
  {
    std::lock_guard lock(mutex_);
    frames_.clear();
    decodeDone_ = false;
    decodeError_.clear();
    stopping_ = false;
  }
  thread_ = std::thread([this, file] { decodeLoop(file); });
}

void VideoPlayer::stop() {
  if (thread_.joinable()) {
    {
      std::lock_guard lock(mutex_);
      // Set under the lock, or the worker could test the flag, miss the notify and then sleep on,
      // hanging the join.
      stopping_ = true;
    }
    space_.notify_all();
    thread_.join();
  }
  {
    std::lock_guard lock(mutex_);
    frames_.clear();
  }
  engine::current().pictures.remove(picture_);
  if (state_ == State::Playing) state_ = State::Idle;
}

void VideoPlayer::decodeLoop(std::filesystem::path file) {
  VideoDecoder decoder;
  int decoded = 0;
  if (decoder.open(file)) {
    VideoFrame frame;
    while (decoder.next(frame)) {
      std::unique_lock lock(mutex_);
      space_.wait(lock, [this] { return stopping_ || frames_.size() < kFramesAhead; });
      if (stopping_) return;
      frames_.push_back(std::move(frame));
      ++decoded;
    }
  }
  std::lock_guard lock(mutex_);
  decodeDone_ = true;
  // A file that gives not one frame did not play; a fault later ends it where it broke.
  if (decoded == 0) decodeError_ = decoder.error().empty() ? "no frame" : decoder.error();
}

void VideoPlayer::update(float seconds) {
  if (state_ != State::Playing) return;
  if (framesShown_ > 0) clock_ += seconds;
  VideoFrame due;
  bool have = false, done = false;
  std::string failure;
  {
    std::lock_guard lock(mutex_);
    // The first frame goes up as soon as it is there; later ones when their time has come.
    if (framesShown_ == 0 && !frames_.empty()) {
      due = std::move(frames_.front());
      frames_.pop_front();
      have = true;
    }
    // Late frames are dropped: with times 0.04, 0.08 and 0.12 and the clock at 0.10, 0.08 is shown
    // and 0.12 stays queued.
    while (framesShown_ > 0 && !frames_.empty() && frames_.front().time <= clock_) {
      due = std::move(frames_.front());
      frames_.pop_front();
      have = true;
    }
    done = decodeDone_ && frames_.empty();
    failure = decodeError_;
  }
  space_.notify_all();
  if (have) {
    if (framesShown_ == 0) clock_ = due.time;
    ++framesShown_;
    engine::current().pictures.set(picture_, due.width, due.height, std::move(due.rgba));
    if (framesShown_ == 1 && onStarted) onStarted();
  }
  // The update that puts up the last frame does not finish the play; a later one that finds the
  // queue empty does.
  if (!failure.empty())
    end(State::Failed, failure);
  else if (done && !have)
    end(State::Finished);
}

void VideoPlayer::end(State state, std::string error) {
  if (thread_.joinable()) thread_.join();  // the decoder has finished: this does not wait
  state_ = state;
  error_ = std::move(error);
  if (state == State::Failed) engine::current().pictures.remove(picture_);
  if (state == State::Finished && onFinished) onFinished();
  if (state == State::Failed && onFailed) onFailed(error_);
}

}  // namespace engine::video
