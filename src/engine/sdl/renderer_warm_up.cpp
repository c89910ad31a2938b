// The GPU's first draws. llvmpipe (Mesa's OpenGL without a GPU) compiles a shader variant for
// every texture format, filter and blend state the first time a draw uses it, some ten
// milliseconds each: the first frames, which use them all, stalled for up to a hundred. Each
// state the frames use is drawn once here into the back buffer, which the first frame clears.
#include <SDL.h>

#include <array>
#include <cstdint>
#include <utility>

#include "engine/sdl/renderer.h"
#include "engine/sdl/shape_baker.h"

namespace engine {

void SdlRenderer::warmUpDrawing() {
  const std::array<uint32_t, 2> formats = {bakedPixelFormat(), SDL_PIXELFORMAT_RGB888};
  const std::array<SDL_BlendMode, 2> blends = {SDL_BLENDMODE_BLEND, SDL_BLENDMODE_NONE};
  const std::array<SDL_ScaleMode, 2> filters = {SDL_ScaleModeLinear, SDL_ScaleModeNearest};
  // Sides that are powers of two and sides that are not, in all four pairings: the driver
  // samples a width and a height of each kind with code of its own (a first 16x9 button or
  // 26x2 line profile cost a frame thirty milliseconds), and baked textures come in every one.
  const std::array<std::pair<int, int>, 4> sides = {{{2, 2}, {3, 5}, {2, 3}, {3, 2}}};
  const std::array<uint32_t, 15> white = {~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u,
                                          ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u};
  const SDL_FRect dst{0, 0, 2, 2};
  const SDL_Rect clip{0, 0, 1, 1};
  const SDL_Vertex corner{{0, 0}, {255, 255, 255, 255}, {0, 0}};
  std::array<SDL_Vertex, 3> triangle = {corner, corner, corner};
  triangle[1].position = {2, 0};
  triangle[1].tex_coord = {1, 0};
  triangle[2].position = {0, 2};
  triangle[2].tex_coord = {0, 1};
  for (auto [width, height] : sides)
    for (uint32_t format : formats) {
      SDL_Texture* texture =
          SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_STATIC, width, height);
      if (!texture) continue;
      SDL_UpdateTexture(texture, nullptr, white.data(), width * static_cast<int>(sizeof(uint32_t)));
      for (bool clipped : {false, true}) {
        SDL_RenderSetClipRect(renderer_, clipped ? &clip : nullptr);
        for (SDL_ScaleMode filter : filters) {
          SDL_SetTextureScaleMode(texture, filter);
          for (SDL_BlendMode blend : blends) {
            SDL_SetTextureBlendMode(texture, blend);
            SDL_SetTextureAlphaMod(texture, 128);
            SDL_RenderCopyF(renderer_, texture, nullptr, &dst);
            SDL_RenderCopyExF(renderer_, texture, nullptr, &dst, 45.0, nullptr, SDL_FLIP_NONE);
            SDL_RenderGeometry(renderer_, texture, triangle.data(), 3, nullptr, 0);
          }
        }
      }
      SDL_RenderFlush(renderer_);
      SDL_DestroyTexture(texture);
    }
  for (SDL_BlendMode blend : blends) {
    SDL_SetRenderDrawBlendMode(renderer_, blend);
    SDL_SetRenderDrawColor(renderer_, 255, 255, 255, 128);
    SDL_RenderFillRectF(renderer_, &dst);
  }
  SDL_RenderSetClipRect(renderer_, nullptr);
  // Reading a pixel back waits until the draws above, and their compiling, are done.
  uint32_t pixel = 0;
  const SDL_Rect one{0, 0, 1, 1};
  SDL_RenderReadPixels(renderer_, &one, SDL_PIXELFORMAT_ARGB8888, &pixel, sizeof pixel);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
}

}  // namespace engine
