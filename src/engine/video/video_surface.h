#pragma once
// A video on screen: attached to a view with an Image, it plays a file into that image through
// a VideoPlayer, stepped by the frame loop with real time (a video keeps its pace when the game
// clock is slowed). Stopping, hiding or destroying the view ends the playing.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/behaviour.h"
#include "engine/video/video_player.h"

namespace engine {
class Image;
}

namespace engine::video {

class VideoSurface : public Behaviour {
 public:
  VideoSurface();
  VideoSurface(const VideoSurface& other);
  ~VideoSurface() override;

  void play(const std::filesystem::path& file);
  void stop();
  VideoPlayer::State state() const { return player_->state(); }
  const VideoPlayer& player() const { return *player_; }

  std::function<void()> onStarted, onFinished;
  std::function<void(const std::string&)> onFailed;

  void update() override;
  void onDisable() override;
  std::unique_ptr<Component> clone() const override { return cloneOf(*this); }

 private:
  std::unique_ptr<VideoPlayer> player_;
};

}  // namespace engine::video
