// Child programs through posix_spawn: an exec failure is reported to the
// parent by the spawn itself, so no pipe from the child is needed.
#include "interp/platform/process.h"

#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

extern char** environ;

namespace kai::platform {

namespace {

// Ignores the keyboard's interrupt and quit signals for its lifetime.
class IgnoreKeyboardSignals {
 public:
  IgnoreKeyboardSignals() {
    struct sigaction ignore = {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGINT, &ignore, &old_int_);
    sigaction(SIGQUIT, &ignore, &old_quit_);
  }
  ~IgnoreKeyboardSignals() {
    sigaction(SIGINT, &old_int_, nullptr);
    sigaction(SIGQUIT, &old_quit_, nullptr);
  }
  IgnoreKeyboardSignals(const IgnoreKeyboardSignals&) = delete;
  IgnoreKeyboardSignals& operator=(const IgnoreKeyboardSignals&) = delete;

 private:
  struct sigaction old_int_ = {}, old_quit_ = {};
};

}  // namespace

ChildResult run_child(const std::vector<std::string>& argv) {
  ChildResult result;
  if (argv.empty() || argv[0].empty()) return result;
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);

  std::fflush(nullptr);
  posix_spawnattr_t attr;
  if (posix_spawnattr_init(&attr) != 0) return result;
  sigset_t defaults, empty;
  sigemptyset(&defaults);
  sigaddset(&defaults, SIGINT);
  sigaddset(&defaults, SIGQUIT);
  sigemptyset(&empty);
  posix_spawnattr_setsigdefault(&attr, &defaults);
  posix_spawnattr_setsigmask(&attr, &empty);
  posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);

  IgnoreKeyboardSignals quiet;
  pid_t pid = 0;
  int rc = posix_spawnp(&pid, args[0], nullptr, &attr, args.data(), environ);
  posix_spawnattr_destroy(&attr);
  if (rc != 0) return result;

  int status = 0;
  pid_t w;
  do w = waitpid(pid, &status, 0);
  while (w < 0 && errno == EINTR);
  if (w != pid) {
    // The status is lost (children are reaped unasked when SIGCHLD is
    // ignored): an abnormal end, signal 0, rather than a made-up exit code.
    result.ending = ChildResult::Signalled;
    return result;
  }
  if (WIFEXITED(status)) {
    result.ending = ChildResult::Exited;
    result.code = WEXITSTATUS(status);
  } else if (WIFSIGNALED(status)) {
    result.code = WTERMSIG(status);
    result.ending = result.code == SIGINT ? ChildResult::Interrupted : ChildResult::Signalled;
  } else {
    result.ending = ChildResult::Signalled;
  }
  return result;
}

std::string user_shell() {
  const char* shell = getenv("SHELL");
  return shell && *shell ? std::string(shell) : std::string("/bin/sh");
}

bool stdout_is_terminal() { return isatty(STDOUT_FILENO) == 1; }

}  // namespace kai::platform
