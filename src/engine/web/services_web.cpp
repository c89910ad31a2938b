// The web back-end's small services of engine/platform.h and engine/audio.h: pictures through
// the carried stb_image, the browser's own window for links, notices over the page (the sound
// is in audio_web.cpp).
#include <emscripten.h>

#include "engine/log.h"
#include "engine/platform.h"
#include "engine/resources.h"

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_NO_STDIO
#include <stb_image.h>

namespace engine {
namespace {

std::optional<RgbaPicture> decode(std::string_view bytes) {
  int w = 0, h = 0, channels = 0;
  unsigned char* pixels =
      stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()),
                            static_cast<int>(bytes.size()), &w, &h, &channels, 4);
  if (!pixels) return std::nullopt;
  RgbaPicture picture;
  picture.width = w;
  picture.height = h;
  picture.pixels.assign(pixels, pixels + static_cast<size_t>(w) * h * 4);
  stbi_image_free(pixels);
  if (w <= 0 || h <= 0) return std::nullopt;
  return picture;
}

// clang-format off
EM_JS(void, cw_open_url, (const char* url),
      { window.open(UTF8ToString(url), '_blank', 'noopener'); });

EM_JS(void, cw_show_notice, (const char* title, const char* text), {
  const box = document.createElement('div');
  box.className = 'cw-notice';
  box.textContent = UTF8ToString(title) + ': ' + UTF8ToString(text);
  document.body.appendChild(box);
});
// clang-format on

}  // namespace

std::optional<RgbaPicture> decodePictureFile(const std::filesystem::path& file) {
  const std::optional<std::string> bytes = readFile(file);
  return bytes ? decode(*bytes) : std::nullopt;
}

std::optional<RgbaPicture> decodePictureBytes(std::string_view bytes) { return decode(bytes); }

bool openInBrowser(const std::string& url) {
  cw_open_url(url.c_str());
  return true;
}

void showNotice(const std::string& title, const std::string& text) {
  cw_show_notice(title.c_str(), text.c_str());
}

void releaseThreadState() {}

}  // namespace engine
