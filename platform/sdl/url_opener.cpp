// The opener as a child process, its exit status polled.
#include "platform/sdl/url_opener.h"

#include <cstring>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

// Starts the opener as a child process and keeps its pid with the address until take_failures
// finds that it has ended. That poll never blocks, and it is also what reaps the children, so
// without regular calls ended ones stay as zombies. The destructor polls one last time and
// discards the result.
extern char** environ;

namespace tp::sdl {

UrlOpener::~UrlOpener() { take_failures(); }

std::optional<std::string> UrlOpener::open(const std::string& url) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The opener's own messages would be a second line for one failure: the game says it.
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  std::string program = program_;
  std::string address = url;
  // argv wants writable strings, hence the copies; no shell is involved, so an & in the address
  // arrives unchanged.
  char* argv[] = {program.data(), address.data(), nullptr};
  pid_t pid = -1;
  const int err = posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  // posix_spawnp returns the error number itself; errno is not used.
  if (err != 0) return program_ + " cannot be started (" + std::strerror(err) + ")";
  running_.push_back({pid, url});
  return std::nullopt;
}

std::vector<UrlOpener::Failure> UrlOpener::take_failures() {
  std::vector<Failure> failed;
  for (auto it = running_.begin(); it != running_.end();) {
    int status = 0;
    const pid_t done = ::waitpid(it->pid, &status, WNOHANG);
    if (done == 0) {
      ++it;
      continue;
    }
    if (done == it->pid && WIFEXITED(status) && WEXITSTATUS(status) != 0)
      failed.push_back({it->url, program_ + " ended with status " + std::to_string(WEXITSTATUS(status))});
    else if (done == it->pid && WIFSIGNALED(status))
      failed.push_back({it->url, program_ + " was ended by signal " + std::to_string(WTERMSIG(status))});
    // A status of 0 or a failed waitpid drops the entry unreported; a reaped pid may be reused, so
    // it must not be polled again.
    it = running_.erase(it);
  }
  return failed;
}

}  // namespace tp::sdl
