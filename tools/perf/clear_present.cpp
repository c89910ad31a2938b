// The floor for idle CPU: a window of the game's size that only clears and presents, held to
// about 60 Hz by sleeping out the rest of each frame. The software renderer claims vsync on a
// window whose picture goes out without waiting, so the claim is not trusted. Built and run by
// tools/perf_table.sh, outside the game's build; prints "frames <n>" at the end.
//
//   clear_present WIDTH HEIGHT SECONDS
#include <SDL.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
  const int width = argc > 1 ? std::atoi(argv[1]) : 540;
  const int height = argc > 2 ? std::atoi(argv[2]) : 960;
  const double seconds = argc > 3 ? std::atof(argv[3]) : 15.0;
  // The same presentation path as the game: no OpenGL texture behind the software picture.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) return 1;
  SDL_Window* window = SDL_CreateWindow("clear_present", SDL_WINDOWPOS_UNDEFINED,
                                        SDL_WINDOWPOS_UNDEFINED, width, height, SDL_WINDOW_SHOWN);
  if (!window) return 1;
  SDL_Renderer* renderer =
      SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer) return 1;
  const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
  const Uint64 start = SDL_GetPerformanceCounter();
  Uint64 last = start;
  long frames = 0;
  for (bool running = true; running; ++frames) {
    SDL_Event e;
    while (SDL_PollEvent(&e))
      if (e.type == SDL_QUIT) running = false;
    SDL_SetRenderDrawColor(renderer, 40, 60, 90, 255);
    SDL_RenderClear(renderer);
    SDL_RenderPresent(renderer);
    const Uint64 now = SDL_GetPerformanceCounter();
    if (static_cast<double>(now - start) / frequency >= seconds) break;
    const double spent = static_cast<double>(now - last) / frequency;
    if (spent < 1.0 / 60.0) SDL_Delay(static_cast<Uint32>((1.0 / 60.0 - spent) * 1000.0));
    last = SDL_GetPerformanceCounter();
  }
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  std::printf("frames %ld\n", frames);
  return 0;
}
