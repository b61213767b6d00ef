// Child programs, and the standard streams the program shares with them.
#pragma once

#include <string>
#include <vector>

namespace kai::platform {

struct ChildResult {
  enum Ending { NotStarted, Exited, Interrupted, Signalled };
  Ending ending = NotStarted;
  // The exit status for Exited; the number of the signal that ended the
  // child for Interrupted (the keyboard's interrupt signal) and Signalled.
  int code = 0;
};

// Runs the program argv[0], looked up along PATH unless it names a path,
// with argv as its arguments, and waits for it to end. The child inherits
// the environment, the working directory and the standard streams, with
// the default handling of the keyboard's interrupt and quit signals. While
// it runs this program ignores those two signals, so that Ctrl-C at the
// terminal ends the child alone; their handling is put back afterwards.
// Pending standard-library output is flushed first. NotStarted when the
// program cannot be run (not found, not executable, no process).
ChildResult run_child(const std::vector<std::string>& argv);

// The user's shell: $SHELL when it is set and not empty, else /bin/sh.
std::string user_shell();

// True when standard output is a terminal.
bool stdout_is_terminal();

}  // namespace kai::platform
