#pragma once
// The game's two faces, a bold and a regular sans, found through fontconfig with the usual
// DejaVu paths as a fallback. Fonts are opened per pixel size from one in-memory copy of each
// file and kept, up to a bound, so a text that grows during a tween does not reopen the file.
#include <cstddef>
#include <filesystem>
#include <list>
#include <map>
#include <optional>
#include <string>
#include <utility>

typedef struct _TTF_Font TTF_Font;

namespace engine {

class FontLibrary {
 public:
  // Looks the face up ("sans:bold" or "sans"), then the fallback path; nullopt when neither is
  // a readable file.
  static std::optional<std::filesystem::path> findFontFile(bool bold);

  explicit FontLibrary(size_t maxOpenFonts = 32);
  ~FontLibrary();
  FontLibrary(const FontLibrary&) = delete;
  FontLibrary& operator=(const FontLibrary&) = delete;

  // Finds and reads both faces. On failure error() tells why and font() returns nullptr; a
  // missing regular face falls back to the bold one rather than failing.
  bool load();
  bool loaded() const { return !boldData_.empty(); }
  const std::string& error() const { return error_; }

  // The face at a pixel size (clamped to [1, 1024]); nullptr when nothing could be loaded.
  TTF_Font* font(int pixelSize, bool bold);
  size_t openFonts() const { return fonts_.size(); }

 private:
  using Key = std::pair<int, bool>;
  struct Entry {
    TTF_Font* font;
    std::list<Key>::iterator useIt;
  };
  size_t maxOpenFonts_;
  bool ttfStarted_ = false;
  std::string boldData_, regularData_;
  std::string error_;
  std::map<Key, Entry> fonts_;
  std::list<Key> useOrder_;  // most recently used first
};

}  // namespace engine
