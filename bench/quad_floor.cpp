// The floor for the game's idle cost: a bare SDL2 program with the game's window
// (1280x720, resizable, high-DPI, accelerated vsync renderer, software when there is
// none) that clears and draws one quad every frame and presents it, one frame per vsync
// (paced to 60 a second with SDL_Delay where the renderer has no vsync, as the game was).
// After a second to settle it measures SECONDS and prints the whole process's processor
// time (every thread: a software rasteriser's too) and the frames presented:
//   cpu-seconds 0.281 wall-seconds 10.000 presented 600
//   quad_floor [SECONDS]
#include <SDL.h>
#include <cstdio>
#include <cstdlib>
#include <sys/resource.h>

namespace {

double cpu_seconds() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
         static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

double now() {
  return static_cast<double>(SDL_GetPerformanceCounter()) / static_cast<double>(SDL_GetPerformanceFrequency());
}

}  // namespace

int main(int argc, char** argv) {
  const double seconds = argc > 1 ? std::atof(argv[1]) : 10;
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
  SDL_Window* window = SDL_CreateWindow("trainpuzzle", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1280, 720,
                                        SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_SHOWN);
  SDL_Renderer* renderer =
      window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC) : nullptr;
  if (!renderer && window) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_PRESENTVSYNC);
  if (!renderer) {
    std::fprintf(stderr, "quad_floor: %s\n", SDL_GetError());
    return 1;
  }
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(renderer, &info);
  const bool vsync = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;

  const double start = now();
  double cpu_start = 0, measured_from = 0;
  long presented = -1;  // counting from the first frame measured
  for (long frame = 0;; ++frame) {
    const double t = now() - start;
    if (presented < 0 && t >= 1) {
      presented = 0;
      cpu_start = cpu_seconds();
      measured_from = t;
    }
    if (presented >= 0 && t - measured_from >= seconds) {
      std::printf("cpu-seconds %.3f wall-seconds %.3f presented %ld renderer %s vsync %s\n", cpu_seconds() - cpu_start,
                  t - measured_from, presented, info.name ? info.name : "?", vsync ? "on" : "off");
      break;
    }
    const double frame_start = now();
    SDL_Event e;
    while (SDL_PollEvent(&e))
      if (e.type == SDL_QUIT) return 0;
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    const SDL_Rect quad{static_cast<int>(frame % 600), 300, 120, 120};
    SDL_SetRenderDrawColor(renderer, 230, 120, 40, 255);
    SDL_RenderFillRect(renderer, &quad);
    SDL_RenderPresent(renderer);
    if (presented >= 0) ++presented;
    if (!vsync) {
      const double spent = now() - frame_start;
      if (spent < 1.0 / 60) SDL_Delay(static_cast<Uint32>((1.0 / 60 - spent) * 1000));
    }
  }
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
