#pragma once
// Plays one video file into a frame picture (engine/frame_pictures.h), so any Image naming
// that picture shows it. A worker thread decodes a few frames ahead; update(), on the main
// thread each frame, moves the play clock on and puts up the frame that is due. The player
// ends Finished after the last frame, or Failed (with error()) when the file will not play; a
// player stopped or destroyed joins its thread and takes its picture down.
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

#include "engine/video/video_decoder.h"

namespace engine::video {

class VideoPlayer {
 public:
  enum class State { Idle, Playing, Finished, Failed };

  explicit VideoPlayer(std::string pictureName);
  ~VideoPlayer();
  VideoPlayer(const VideoPlayer&) = delete;
  VideoPlayer& operator=(const VideoPlayer&) = delete;

  void play(const std::filesystem::path& file);
  void stop();
  // Main thread, once a frame, with the frame's real-time step.
  void update(float seconds);

  State state() const { return state_; }
  const std::string& error() const { return error_; }
  double position() const { return clock_; }
  int framesShown() const { return framesShown_; }
  const std::string& pictureName() const { return picture_; }

  // Called from update() on the main thread, once per play.
  std::function<void()> onStarted;  // the first frame is up
  std::function<void()> onFinished;
  std::function<void(const std::string& error)> onFailed;

  static constexpr size_t kFramesAhead = 6;

 private:
  void decodeLoop(std::filesystem::path file);
  void end(State state, std::string error = {});

  std::string picture_;
  State state_ = State::Idle;
  std::string error_;
  double clock_ = 0;
  int framesShown_ = 0;

  std::mutex mutex_;
  std::condition_variable space_;
  std::deque<VideoFrame> frames_;
  bool decodeDone_ = false;
  std::string decodeError_;
  bool stopping_ = false;
  std::thread thread_;
};

}  // namespace engine::video
