// The floor for the game's start-up: a bare SDL2 program that opens the same window
// (1280x720, resizable, high-DPI, vsync renderer), loads the same font, draws one line
// with it and presents one frame. It prints when that frame was presented (wall clock,
// nanoseconds) and its peak memory, as the game does with TP_BENCH_FIRST_FRAME=1, and
// leaves as the game does: _exit without closing the window, the renderer and the font
// one by one, so the whole process's time compares like with like.
//   startup_floor FONT_FILE
#include <SDL.h>
#include <SDL_ttf.h>
#include <cstdio>
#include <ctime>
#include <sys/resource.h>
#include <unistd.h>

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: startup_floor FONT_FILE\n");
    return 2;
  }
  if (SDL_Init(SDL_INIT_VIDEO) != 0 || TTF_Init() != 0) return 1;
  SDL_Window* window = SDL_CreateWindow("trainpuzzle", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1280, 720,
                                        SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_SHOWN);
  SDL_Renderer* renderer =
      window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC) : nullptr;
  if (!renderer && window) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  TTF_Font* font = TTF_OpenFont(argv[1], 32);
  if (!renderer || !font) {
    std::fprintf(stderr, "startup_floor: %s\n", SDL_GetError());
    return 1;
  }
  SDL_Surface* line = TTF_RenderUTF8_Blended(font, "トレインパズル", SDL_Color{255, 255, 255, 255});
  SDL_Texture* text = line ? SDL_CreateTextureFromSurface(renderer, line) : nullptr;
  SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
  SDL_RenderClear(renderer);
  if (text) {
    const SDL_Rect to{10, 10, line->w, line->h};
    SDL_RenderCopy(renderer, text, nullptr, &to);
  }
  SDL_RenderPresent(renderer);

  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  std::printf("first-frame-ns %lld\npeak-rss-kb %ld\n", static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec,
              usage.ru_maxrss);

  // Plain C API on purpose: this is the bare program the game is measured against.
  std::fflush(stdout);
  _exit(0);
}
