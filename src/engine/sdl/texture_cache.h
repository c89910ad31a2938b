#pragma once
// Baked textures (shapes, texts, pictures) kept by key with a least-recently-used bound on both
// the count and the pixel bytes, so texts that change every frame cannot grow it without limit.
// The cache owns its textures: an evicted texture is destroyed, so callers use a texture only
// within the frame that fetched it.
#include <cstddef>
#include <list>
#include <string>
#include <unordered_map>

struct SDL_Texture;

namespace engine {

struct CachedTexture {
  SDL_Texture* texture = nullptr;
  int width = 0;
  int height = 0;
  bool opaque = false;  // every pixel fully covered: may be copied without blending
};

class TextureCache {
 public:
  TextureCache(size_t maxEntries, size_t maxBytes);
  ~TextureCache();
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  // The entry for key, marked as just used; nullptr when absent.
  const CachedTexture* find(const std::string& key);
  // Takes ownership of texture (which may be nullptr to remember a failed load) and evicts the
  // least recently used entries beyond the bounds. The new entry itself is never evicted.
  CachedTexture* insert(const std::string& key, SDL_Texture* texture, int width, int height);
  void clear();

  size_t size() const { return entries_.size(); }
  size_t bytes() const { return bytes_; }
  size_t maxEntries() const { return maxEntries_; }
  size_t maxBytes() const { return maxBytes_; }
  bool contains(const std::string& key) const { return entries_.count(key) != 0; }

 private:
  struct Entry {
    CachedTexture value;
    std::list<std::string>::iterator useIt;
  };
  void evict(const std::string& key);

  size_t maxEntries_, maxBytes_;
  size_t bytes_ = 0;
  std::unordered_map<std::string, Entry> entries_;
  std::list<std::string> useOrder_;  // most recently used first
};

}  // namespace engine
