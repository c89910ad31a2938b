/*
 * Maps keys to textures while a list holds the same keys in order of use. Each map entry keeps an
 * iterator to its list node, so a hit moves that node to the front and an eviction removes it
 * without a search. Insert, evict and clear change map, list and byte count together, which the
 * bounds depend on.
 */
#include "engine/sdl/texture_cache.h"

#include <SDL.h>

#include <algorithm>

namespace engine {
namespace {
size_t textureBytes(int width, int height) {
  return static_cast<size_t>(std::max(width, 0)) * static_cast<size_t>(std::max(height, 0)) * 4;
}
}  // namespace

TextureCache::TextureCache(size_t maxEntries, size_t maxBytes)
    : maxEntries_(std::max<size_t>(maxEntries, 1)), maxBytes_(maxBytes) {}

TextureCache::~TextureCache() { clear(); }

const CachedTexture* TextureCache::find(const std::string& key) {
  auto it = entries_.find(key);
  if (it == entries_.end()) return nullptr;
  useOrder_.splice(useOrder_.begin(), useOrder_, it->second.useIt);
  return &it->second.value;
}

CachedTexture* TextureCache::insert(const std::string& key, SDL_Texture* texture, int width,
                                    int height) {
  if (entries_.count(key)) evict(key);
  useOrder_.push_front(key);
  auto [it, added] =
      entries_.emplace(key, Entry{CachedTexture{texture, width, height}, useOrder_.begin()});
  bytes_ += textureBytes(width, height);
  // A texture larger than maxBytes_ on its own still stays, as the loop stops at one entry.
  while (entries_.size() > 1 && (entries_.size() > maxEntries_ || bytes_ > maxBytes_))
    evict(useOrder_.back());
  return &it->second.value;
}

void TextureCache::evict(const std::string& key) {
  auto it = entries_.find(key);
  if (it == entries_.end()) return;
  if (it->second.value.texture) SDL_DestroyTexture(it->second.value.texture);
  bytes_ -= textureBytes(it->second.value.width, it->second.value.height);
  useOrder_.erase(it->second.useIt);
  // key may refer to the list node just erased, so the map entry is removed by iterator.
  entries_.erase(it);
}

void TextureCache::clear() {
  for (auto& [key, entry] : entries_)
    if (entry.value.texture) SDL_DestroyTexture(entry.value.texture);
  entries_.clear();
  useOrder_.clear();
  bytes_ = 0;
}

}  // namespace engine
