/*
 * Decodes picture files into surfaces in the baked pixel format, on one worker thread or on the
 * caller's. A request puts the name into asked_ and the file into queue_, the worker empties the
 * queue in order, and a take removes the name again and hands over the surface. One mutex guards
 * both containers, but it is released while a file is being decoded.
 */
#include "engine/sdl/picture_decoder.h"

#include <SDL.h>
#include <SDL_image.h>  // IMG_INIT_PNG

#include <algorithm>

#include "engine/sdl/module_apis.h"
#include "engine/sdl/shape_baker.h"
#include "engine/worker_pace.h"

namespace engine {

DecodedPicture decodePicture(const std::filesystem::path& file) {
  const image::Api* api = imageModule();
  if (!api) return {nullptr, std::string("no image module ") + image::kImageModuleName};
  SDL_Surface* loaded = api->load(file.string().c_str());
  if (!loaded) return {nullptr, SDL_GetError()};
  SDL_Surface* converted = SDL_ConvertSurfaceFormat(loaded, bakedPixelFormat(), 0);
  SDL_FreeSurface(loaded);
  if (!converted) return {nullptr, SDL_GetError()};
  return {converted, {}};
}

PictureDecoder::~PictureDecoder() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
    queue_.clear();
  }
  queued_.notify_all();
  // A decode under way runs to its end before the join returns and still stores its result, so
  // surfaces may be freed only after this.
  if (worker_.joinable()) worker_.join();
  for (auto& [name, picture] : asked_)
    if (picture && picture->surface) SDL_FreeSurface(picture->surface);
}

void PictureDecoder::request(const std::string& name, const std::filesystem::path& file) {
  {
    std::lock_guard lock(mutex_);
    // The new entry holds an empty optional, which marks the name as pending until the worker
    // fills it.
    if (!asked_.try_emplace(name).second) return;
    queue_.emplace_back(name, file);
    if (!worker_.joinable()) {
      // Started here, so the worker never races the library's own start on a first load.
      if (const image::Api* api = imageModule()) api->init(IMG_INIT_PNG);
      worker_ = std::thread([this] { run(); });
    }
  }
  queued_.notify_one();
}

bool PictureDecoder::requested(const std::string& name) const {
  std::lock_guard lock(mutex_);
  return asked_.count(name) != 0;
}

std::optional<DecodedPicture> PictureDecoder::take(const std::string& name) {
  std::unique_lock lock(mutex_);
  auto it = asked_.find(name);
  if (it == asked_.end()) return std::nullopt;
  const auto queued = std::find_if(queue_.begin(), queue_.end(),
                                   [&](const auto& entry) { return entry.first == name; });
  // Still queued means the worker has not begun, so decoding here avoids waiting behind earlier
  // files. Both entries go before the unlock, so the worker cannot pick the file up as well.
  if (queued != queue_.end()) {
    const std::filesystem::path file = queued->second;
    queue_.erase(queued);
    asked_.erase(it);
    lock.unlock();
    return decodePicture(file);
  }
  decoded_.wait(lock, [&] { return asked_.at(name).has_value(); });
  // The wait releases the mutex, and a request made meanwhile may rehash the map and invalidate
  // the old iterator.
  it = asked_.find(name);
  DecodedPicture picture = std::move(*it->second);
  asked_.erase(it);
  return picture;
}

void PictureDecoder::run() {
  std::unique_lock lock(mutex_);
  while (true) {
    queued_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
    if (stopping_) break;
    auto [name, file] = std::move(queue_.front());
    queue_.pop_front();
    lock.unlock();
    pauseInWorker();
    DecodedPicture picture = decodePicture(file);
    lock.lock();
    asked_[name] = std::move(picture);
    decoded_.notify_all();
  }
  // SDL keeps an error message per thread and frees it only on threads it started itself.
  lock.unlock();
  SDL_TLSCleanup();
}

}  // namespace engine
