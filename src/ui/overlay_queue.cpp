#include "ui/overlay_queue.h"

#include <algorithm>

void OverlayQueue::request(std::string key, std::function<void()> open) {
  if (!open || waiting(key)) return;
  waiting_.emplace_back(std::move(key), std::move(open));
}

void OverlayQueue::update(bool overlayUp) {
  if (overlayUp || waiting_.empty()) return;
  std::function<void()> open = std::move(waiting_.front().second);
  waiting_.erase(waiting_.begin());
  open();
}

bool OverlayQueue::waiting(const std::string& key) const {
  return std::any_of(waiting_.begin(), waiting_.end(),
                     [&](const auto& entry) { return entry.first == key; });
}
