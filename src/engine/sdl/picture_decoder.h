#pragma once
// Picture files decoded on a worker thread for the window's renderer: a screen about to show a
// large picture (a level's landscape) asks for it early, so the frame that first draws it finds
// it decoded instead of spending several milliseconds on the file.
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <unordered_map>
#include <utility>

struct SDL_Surface;

namespace engine {

// A picture file decoded into bakedPixelFormat(); no surface and the reason when it cannot be
// read. Safe on any thread.
struct DecodedPicture {
  SDL_Surface* surface = nullptr;  // the taker frees it
  std::string error;
};
DecodedPicture decodePicture(const std::filesystem::path& file);

class PictureDecoder {
 public:
  PictureDecoder() = default;
  ~PictureDecoder();  // stops the worker and frees what was never taken
  PictureDecoder(const PictureDecoder&) = delete;
  PictureDecoder& operator=(const PictureDecoder&) = delete;

  // Queues the file for the worker (started on the first request); a name already asked for
  // and not yet taken is left as it is.
  void request(const std::string& name, const std::filesystem::path& file);
  bool requested(const std::string& name) const;
  // The picture of a requested name: decoded here if the worker has not started on it, else
  // waited for (the rest of a decode under way). Nothing when it was not requested.
  std::optional<DecodedPicture> take(const std::string& name);

 private:
  void run();

  mutable std::mutex mutex_;
  std::condition_variable queued_, decoded_;
  std::deque<std::pair<std::string, std::filesystem::path>> queue_;
  // Every name asked for and not yet taken: empty while queued or being decoded.
  std::unordered_map<std::string, std::optional<DecodedPicture>> asked_;
  bool stopping_ = false;
  std::thread worker_;
};

}  // namespace engine
