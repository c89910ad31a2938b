/*
 * Turns a pixel size and a weight into an open TTF_Font, leaving the costly work to the first
 * request. font() calls load() while no face data is in memory, load() asks findFontFile() for
 * each face, and later sizes open from the bytes kept. fonts_ and useOrder_ hold the same keys and
 * must change together, or eviction and the stored list iterators break.
 */
#include "engine/sdl/font_library.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "engine/log.h"
#include "engine/resources.h"
#include "engine/sdl/module_apis.h"

namespace engine {
namespace {

std::optional<std::filesystem::path> fontconfigMatch(const char* patternText) {
  const text::Api* api = textModule();
  std::string file;
  if (!api || !api->matchFont(patternText, file)) return std::nullopt;
  return std::filesystem::path(file);
}

bool isReadableFile(const std::filesystem::path& file) {
  std::error_code ec;
  return std::filesystem::is_regular_file(file, ec);
}

}  // namespace

std::optional<std::filesystem::path> FontLibrary::findFontFile(bool bold) {
  // FreeType cannot open every format fontconfig lists (bitmap .pcf faces, for one).
  auto usable = [](const std::filesystem::path& p) {
    std::string ext = p.extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    return isReadableFile(p) && (ext == ".ttf" || ext == ".otf" || ext == ".ttc");
  };
  // The game's texts are English: without the language, a Chinese locale picks a CJK
  // fallback face that has no Latin letters at all.
  if (auto found = fontconfigMatch(bold ? "sans:bold:lang=en" : "sans:lang=en");
      found && usable(*found))
    return found;
  const std::array<const char*, 2> fallbacks = {
      bold ? "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
           : "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
      bold ? "/usr/share/fonts/dejavu/DejaVuSans-Bold.ttf"
           : "/usr/share/fonts/dejavu/DejaVuSans.ttf"};
  for (const char* candidate : fallbacks)
    if (isReadableFile(candidate)) return std::filesystem::path(candidate);
  return std::nullopt;
}

// At least two, so the font handed out last survives the opening of one more: with a bound of 2,
// eviction leaves the most recent entry and the new one joins it.
FontLibrary::FontLibrary(size_t maxOpenFonts) : maxOpenFonts_(std::max<size_t>(maxOpenFonts, 2)) {}

FontLibrary::~FontLibrary() {
  const text::Api* api = textModule();
  if (!api) return;
  for (auto& [key, entry] : fonts_) api->closeFont(entry.font);
  if (ttfStarted_) api->quit();
}

// The face data is stored only at the end, so a failed call leaves loaded() false and the next
// font() call tries again; ttfStarted_ keeps that retry from starting the library twice.
bool FontLibrary::load() {
  if (loaded()) return true;
  const text::Api* api = textModule();
  if (!api) {
    error_ = std::string("no text module ") + text::kTextModuleName;
    return false;
  }
  if (!ttfStarted_) {
    if (api->init() != 0) {
      error_ = std::string("cannot start the font renderer: ") + SDL_GetError();
      return false;
    }
    ttfStarted_ = true;
  }
  auto boldFile = findFontFile(true);
  std::optional<std::string> bold = boldFile ? readFile(*boldFile) : std::nullopt;
  if (!bold || bold->empty()) {
    error_ = "no bold sans font found (install fonts-dejavu-core)";
    return false;
  }
  auto regularFile = findFontFile(false);
  std::optional<std::string> regular = regularFile ? readFile(*regularFile) : std::nullopt;
  if (!regular || regular->empty()) {
    log::warning("no regular sans font found; using the bold one for all text");
    regular = bold;
  }
  boldData_ = std::move(*bold);
  regularData_ = std::move(*regular);
  return true;
}

TTF_Font* FontLibrary::font(int pixelSize, bool bold) {
  if (!loaded() && !load()) return nullptr;
  pixelSize = std::clamp(pixelSize, 1, 1024);
  const Key key{pixelSize, bold};
  if (auto it = fonts_.find(key); it != fonts_.end()) {
    // splice moves the node without copying it, so the iterator kept in the entry stays valid.
    useOrder_.splice(useOrder_.begin(), useOrder_, it->second.useIt);
    return it->second.font;
  }
  const std::string& data = bold ? boldData_ : regularData_;
  // The stream borrows the string's bytes, so they must stay in place while the font is open. The
  // 1 passed below lets the font library free the stream.
  SDL_RWops* rw = SDL_RWFromConstMem(data.data(), static_cast<int>(data.size()));
  TTF_Font* opened = rw ? textModule()->openFontRW(rw, 1, pixelSize) : nullptr;
  if (!opened) {
    log::error(std::string("cannot open font: ") + SDL_GetError());
    return nullptr;
  }
  // Runs after a successful open, so a failure evicts nothing. Pointers handed out earlier for the
  // evicted font become invalid here.
  while (fonts_.size() >= maxOpenFonts_) {
    Key oldest = useOrder_.back();
    useOrder_.pop_back();
    textModule()->closeFont(fonts_[oldest].font);
    fonts_.erase(oldest);
  }
  useOrder_.push_front(key);
  fonts_.emplace(key, Entry{opened, useOrder_.begin()});
  return opened;
}

}  // namespace engine
