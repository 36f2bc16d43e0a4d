// Opening an address with the desktop's opener (xdg-open), and learning how it went.
// SDL_OpenURL says "done" once the opener has started, whatever became of it: without a
// browser, xdg-open fails a moment later and the player would see nothing at all. Here
// the opener runs as a child process whose exit status is read (without waiting for it)
// at every frame: a status other than 0 is a failure, reported once with the address.
// An opener still running is taken as a success (xdg-open may wait for the browser).
#pragma once

#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace tp::sdl {

class UrlOpener {
 public:
  explicit UrlOpener(std::string program = "xdg-open") : program_(std::move(program)) {}
  ~UrlOpener();  // reaps the openers that have ended; leaves running ones to the system
  UrlOpener(const UrlOpener&) = delete;
  UrlOpener& operator=(const UrlOpener&) = delete;

  // Starts the opener for `url`; why, when it could not even start.
  std::optional<std::string> open(const std::string& url);

  struct Failure {
    std::string url;
    std::string why;
  };
  // The openers that have ended in failure since the last call.
  std::vector<Failure> take_failures();

 private:
  struct Running {
    pid_t pid;
    std::string url;
  };
  std::string program_;
  std::vector<Running> running_;
};

}  // namespace tp::sdl
