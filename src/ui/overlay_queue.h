#pragma once
// One overlay at a time: a popup or a tutorial bubble that asks to open while another overlay
// is up waits here, and the waiting ones open in the order they asked, one per frame, once the
// screen is clear again. A request made again under the same key while it waits is kept once.
#include <functional>
#include <string>
#include <utility>
#include <vector>

class OverlayQueue {
 public:
  // Keeps `open` under `key` until the screen is clear.
  void request(std::string key, std::function<void()> open);
  // Called every frame: when no overlay is up, the oldest request opens (and leaves the queue
  // first, so it may ask again if it finds the screen taken).
  void update(bool overlayUp);
  bool waiting(const std::string& key) const;
  bool empty() const { return waiting_.empty(); }
  void clear() { waiting_.clear(); }

 private:
  std::vector<std::pair<std::string, std::function<void()>>> waiting_;
};
