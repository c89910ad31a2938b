// The floor of a headless start: an SDL program that starts the video and events subsystems
// (the dummy driver under SDL_VIDEODRIVER=dummy) and stops again.
#include <SDL.h>

int main(int, char**) {
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return 1;
  SDL_Quit();
  return 0;
}
